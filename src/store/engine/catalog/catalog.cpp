// The table cache and the unit of work.
//
// Changes stay in memory until the unit ends (a statement outside a transaction,
// or commit): then the journal takes the before-images from disk, and the changed
// records, appended records and headers are written. A failed statement outside a
// transaction, or a rollback, re-reads the touched tables from disk (which still
// hold the state before the unit). Inside a transaction, a failed statement is
// undone from in-memory before-images of the records it touched.
#include "store/engine/catalog/catalog_impl.h"

#include "store/engine/catalog/paths.h"
#include "store/engine/storage/journal_io.h"

#include <algorithm>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {
namespace {

// False for a missing path or a path that is not a regular file. Times are kept in nanoseconds, so
// a same-size rewrite within one second still gives a different stamp.
bool statFile(const std::string& path, FileStamp& out) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  out.device = st.st_dev;
  out.inode = st.st_ino;
  out.size = static_cast<std::uint64_t>(st.st_size);
  out.mtimeNs = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
  out.ctimeNs = st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
  return true;
}

// The 8 counter bytes are placed at their offset in a zero-filled buffer, so dbf::changeCounter
// can read them as if from a whole header. Gives 0 for a closed descriptor or a short read.
std::uint64_t diskCounter(int fd) {
  char bytes[8];
  if (fd < 0 || ::pread(fd, bytes, sizeof bytes, dbf::kCounterOffset) != sizeof bytes) return 0;
  std::string header(dbf::kCounterOffset, '\0');
  header.append(bytes, sizeof bytes);
  return dbf::changeCounter(header);
}

// The header's counters after one more write (see TableState::counter).
std::uint64_t nextCounter(std::uint64_t counter, bool changedExisting) {
  // The low 32 bits count every write, and the high 32 bits count the writes that changed existing
  // records. Both wrap. With 0x2_00000005, a change gives 0x3_00000006, and an append only gives
  // 0x2_00000006.
  const std::uint64_t writes = (counter + 1) & 0xFFFFFFFFULL;
  const std::uint64_t rewrites = ((counter >> 32) + (changedExisting ? 1 : 0)) & 0xFFFFFFFFULL;
  return rewrites << 32 | writes;
}

std::string indexFile(const std::string& tablePath) { return paths::sibling(tablePath, ".dji"); }

// The .dji file beside the table holds one declared index name per line. Empty lines are skipped,
// and a missing file gives no names.
std::vector<std::string> readDeclaredIndexes(const std::string& tablePath) {
  std::vector<std::string> names;
  std::string text;
  if (!io::readFile(indexFile(tablePath), text)) return names;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start) names.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

}  // namespace

// ---- loading and validation -------------------------------------------------

Catalog::Impl::Impl(std::string dir, bool scratchMode)
    : directory(std::move(dir)),
      scratch(scratchMode),
      lock(directory),
      journal(paths::canonical(directory)),
      kept(paths::canonical(directory), Journal::kKeptFileName) {
  // A pending journal, or kept before-images, are put back under the exclusive lock before this
  // catalog serves anything. The lock is released on both success and failure.
  if (!scratch && (journal.pending() || kept.pending())) {
    lock.lock(DirectoryLock::Mode::Exclusive);
    try {
      recoverJournal(true);
    } catch (...) {
      lock.unlock();
      throw;
    }
    lock.unlock();
  }
}

// A mapped image is read only under the directory lock, after this check
// against the disk (see RecordImage): so only where every writer takes it.
bool Catalog::Impl::mayMap(const TableState& s) const { return !scratch && lock.held() && !s.resident; }

// Re-reads the whole table. The file is mapped only when mayMap allows it, otherwise it is read
// into memory. Indexes, pending changes and the drop flag are reset, and all three versions are
// bumped so every view notices.
void Catalog::Impl::readInto(TableState& s) {
  FileStamp stamp;
  RecordImage image;
  const bool found = statFile(s.path, stamp);
  if (!found || !((mayMap(s) && image.mapWhole(s.path)) || image.readWhole(s.path)))
    throw Error("Tabela " + s.name + " nu poate fi citită (" + s.path + ").");
  dbf::Parsed parsed = dbf::parse(s.name, image.view());
  // The image is cut to the header and the counted records, so the end marker and anything after
  // it are not held.
  image.truncate(parsed.layout.headerLength + std::size_t(parsed.count) * parsed.layout.recordLength);
  // The file lock is re-attached only when the file's identity changed, meaning the file was
  // replaced on disk.
  if (!s.fileLock.attached() || stamp.inode != s.stamp.inode || stamp.device != s.stamp.device)
    s.fileLock.attach(s.path, s.name);
  s.diskHeader = image.view().substr(0, parsed.layout.headerLength);
  s.counter = dbf::changeCounter(s.diskHeader);
  s.image = std::move(image);
  s.layout = std::move(parsed.layout);
  s.count = s.diskCount = parsed.count;
  s.damage = std::move(parsed.damage);
  s.stamp = stamp;
  s.dropIndexes();
  s.clearChanges();
  s.dropped = false;
  s.declared = readDeclaredIndexes(s.path);
  ++s.rowsVersion;
  ++s.contentVersion;
  ++s.reshapeVersion;
}

std::shared_ptr<Table> Catalog::Impl::load(const std::string& path) {
  auto state = std::make_unique<TableState>();
  state->observer = this;
  state->path = path;
  state->name = paths::fileName(path);
  readInto(*state);
  auto table = std::make_shared<Table>(std::move(state));
  // The weak self pointer lets touch and the undo notes obtain a shared_ptr from the state alone.
  table->state().self = table;
  tables[path] = table;
  return table;
}

void Catalog::Impl::validate(Table& table) {
  TableState& s = table.state();
  // Created tables and tables with unflushed changes are never checked against the disk. Other
  // tables are checked once per statement serial.
  if (s.created || s.hasChanges() || s.validatedIn == serial) return;
  FileStamp now;
  if (!statFile(s.path, now)) {
    // Erasing may destroy the table, `s` with it.
    const std::string path = s.path;
    const std::string message = "Tabela " + s.name + " nu mai există (" + path + ").";
    tables.erase(path);
    throw Error(message);
  }
  const std::uint64_t counter = diskCounter(s.fileLock.fd());
  // A different stamp, or a different header counter read through the open descriptor, means
  // another program wrote the file.
  if (!(now == s.stamp) || counter != s.counter) {
    // Only appends happened when the rewrite half of the counter is unchanged, the file has the
    // same identity, and it has not shrunk. Otherwise, or when readAppended gives up, the whole
    // table is re-read.
    const bool onlyAppended = counter != s.counter && (counter >> 32) == (s.counter >> 32) &&
                              now.device == s.stamp.device && now.inode == s.stamp.inode && now.size >= s.stamp.size;
    if (!onlyAppended || !readAppended(s, now)) readInto(s);
  }
  s.validatedIn = serial;
}

// Another program only added rows: read the header and the new records, not the
// whole file again. false when the file says otherwise (then it is re-read).
bool Catalog::Impl::readAppended(TableState& s, const FileStamp& now) {
  const int fd = s.fileLock.fd();
  std::string header(s.layout.headerLength, '\0');
  if (fd < 0 || ::pread(fd, header.data(), header.size(), 0) != static_cast<ssize_t>(header.size())) return false;
  // Same header and record lengths, same field descriptors: the same layout.
  if (header.compare(8, 4, s.diskHeader, 8, 4) != 0 ||
      header.compare(dbf::kPrefixSize, std::string::npos, s.diskHeader, dbf::kPrefixSize, std::string::npos) != 0)
    return false;
  // The record count, little-endian, from header bytes 4 to 7.
  const std::uint32_t declared = static_cast<std::uint32_t>(static_cast<unsigned char>(header[4]) |
                                                             static_cast<unsigned char>(header[5]) << 8 |
                                                             static_cast<unsigned char>(header[6]) << 16 |
                                                             static_cast<std::uint32_t>(static_cast<unsigned char>(header[7])) << 24);
  // Whole records the file can hold. With header 97, record length 50 and size 598, that is 10;
  // the end-marker byte is lost in the division.
  const std::uint64_t available = (now.size - s.layout.headerLength) / s.layout.recordLength;
  // A count below what is held, or beyond what the file holds, is not a plain append.
  if (declared < s.diskCount || declared > available) return false;
  const std::size_t from = s.layout.headerLength + std::size_t(s.diskCount) * s.layout.recordLength;
  std::string added(std::size_t(declared - s.diskCount) * s.layout.recordLength, '\0');
  if (!added.empty() && ::pread(fd, added.data(), added.size(), static_cast<off_t>(from)) != static_cast<ssize_t>(added.size()))
    return false;
  // The new header overwrites the image's header in place, then the new records are added.
  // reshapeVersion stays, since the layout is the same.
  std::copy(header.begin(), header.end(), s.image.data());
  s.image.append(added);
  const std::uint32_t before = s.diskCount;
  s.count = s.diskCount = declared;
  s.diskHeader = header;
  s.counter = dbf::changeCounter(header);
  s.stamp = now;
  // Only the new records are added to the existing indexes.
  for (std::uint32_t rec = before; rec < declared; ++rec) s.indexRecord(rec);
  ++s.rowsVersion;
  ++s.contentVersion;
  return true;
}

std::string Catalog::Impl::resolveCached(std::string_view text) {
  const std::string key(text);
  const auto it = resolvedPaths.find(key);
  // A cached path is reused only while it still names a loaded table or an existing file. Only
  // paths that name files are cached.
  if (it != resolvedPaths.end() && (tables.count(it->second) || paths::isFile(it->second))) return it->second;
  std::string path = paths::resolve(directory, text);
  if (paths::isFile(path)) resolvedPaths[key] = path;
  return path;
}

std::shared_ptr<Table> Catalog::Impl::find(std::string_view text) {
  const std::string path = resolveCached(text);
  // A table whose recovery failed is refused by path until a later retry puts it back.
  if (const auto failed = unrecovered.find(path); failed != unrecovered.end())
    throw Error("Tabela " + paths::fileName(path) + " nu a putut fi adusă înapoi la starea de dinaintea unei scrieri "
                "întrerupte (" + failed->second.reason + "). Până atunci nu se folosește; copia ei rămâne în " +
                Journal::kKeptFileName + ", iar celelalte tabele se pot folosi.");
  auto it = tables.find(path);
  if (it == tables.end())  // created in this unit, not on disk yet: match without regard to case
    it = std::find_if(tables.begin(), tables.end(),
                      [&](const auto& entry) { return strcasecmp(entry.first.c_str(), path.c_str()) == 0; });
  if (it != tables.end()) {
    validate(*it->second);
    return it->second;
  }
  // A fresh load counts as validated for this serial, so a second find in the same statement does
  // not check the disk again.
  if (!paths::isFile(path)) throw Error("Tabela „" + std::string(text) + "” nu există (" + path + ").");
  auto table = load(path);
  table->state().validatedIn = serial;
  return table;
}

std::shared_ptr<Table> Catalog::Impl::openTable(std::string_view text, bool resident) {
  const auto found = [&] {
    auto table = find(text);
    TableState& s = table->state();
    if (resident && !s.resident) {
      s.resident = true;
      // A resident table keeps its own copy, so later writes by other programs after the unlock do
      // not show through a mapping.
      s.image.own();  // copied while the lock still holds the file steady
    }
    return table;
  };
  // A running statement or transaction already holds the lock.
  if (statementDepth > 0 || transaction) return found();
  // Outside a statement (a cursor moving): read under the shared lock.
  beginStatement(false);
  try {
    auto table = found();
    endStatement();
    return table;
  } catch (...) {
    abortStatement();
    throw;
  }
}

// ---- unit of work -------------------------------------------------------------

// What is at a path now (kind, identity, size, times), to notice that an
// obstacle to putting a table back has gone.
std::string pathLook(const std::string& path) {
  struct stat st {};
  // "-" when nothing is there. lstat describes a symbolic link itself, not its target.
  if (::lstat(path.c_str(), &st) != 0) return "-";
  return std::to_string(st.st_mode) + ":" + std::to_string(st.st_ino) + ":" + std::to_string(st.st_size) + ":" +
         std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

// Puts a leftover journal back; what cannot be put back yet waits in `kept`, and
// its tables are refused while every other table is served.
void Catalog::Impl::recoverJournal(bool retryKept) {
  // A retry first clears the refusals and tries the kept images. The journal's own recovery then
  // moves whatever cannot be put back into `kept`, and every failure is recorded with the path's
  // current look.
  if (retryKept) {
    unrecovered.clear();
    keptTried = std::chrono::steady_clock::now();
    for (const RecoveryFailure& f : kept.recover()) unrecovered[f.path] = {f.reason, pathLook(f.path)};
  }
  for (const RecoveryFailure& f : journal.recover(&kept)) unrecovered[f.path] = {f.reason, pathLook(f.path)};
}

// Trying the kept before-images again takes the directory exclusively: done when
// this catalog has not tried yet, when a path that stood in the way changed, and
// otherwise every half minute.
bool Catalog::Impl::keptWorthRetrying() const {
  // True when nothing is refused yet or more than 30 seconds have passed since the last try.
  if (unrecovered.empty() || std::chrono::steady_clock::now() - keptTried > std::chrono::seconds(30)) return true;
  for (const auto& [path, failure] : unrecovered)
    if (pathLook(path) != failure.seen) return true;
  return false;
}

void Catalog::Impl::lockFor(bool writes) {
  if (scratch) return;
  lock.lock(writes ? DirectoryLock::Mode::Exclusive : DirectoryLock::Mode::Shared);
  const bool keptPending = kept.pending();
  // With nothing kept, no table stays refused.
  if (!keptPending) unrecovered.clear();
  const bool retryKept = keptPending && keptWorthRetrying();
  if (!journal.pending() && !retryKept) return;
  // A writer died mid-flush: put its before-images back before anybody reads.
  try {
    // Recovery writes, so a shared lock is given up and retaken exclusively, and others may go
    // first in between. The reader then keeps the exclusive lock until its statement ends.
    if (!writes) {
      lock.unlock();
      lock.lock(DirectoryLock::Mode::Exclusive);
    }
    recoverJournal(retryKept);
  } catch (...) {
    lock.unlock();
    throw;
  }
}

void Catalog::Impl::requireWriting(const Table& table) const {
  // Changes are allowed only inside a transaction or a writing statement.
  if (!transaction && !(statementDepth > 0 && statementWrites))
    throw Error("Tabela " + table.name() + " se poate schimba numai într-o instrucțiune de scriere.");
}

void Catalog::Impl::touch(Table& table) {
  auto self = table.state().self.lock();
  // Recorded in order of first touch and without duplicates. flush and discardChanges walk this
  // list.
  if (std::find(touched.begin(), touched.end(), self) == touched.end()) touched.push_back(self);
}

void Catalog::Impl::beforeRecordChange(Table& table, std::uint32_t rec) {
  requireWriting(table);
  touch(table);
  // Outside a transaction, the disk still holds the old state, and a failure re-reads it. A
  // created table has no old state to restore.
  if (!transaction || table.state().created) return;
  // Only the first change of a record in a statement is saved, so undo returns it to its state at
  // the start of the statement.
  if (!notedRecords[&table].insert(rec).second) return;
  const TableState& s = table.state();
  undo.push_back({table.state().self.lock(), false, rec, std::string(s.record(rec), s.layout.recordLength)});
}

void Catalog::Impl::beforeAppend(Table& table) {
  requireWriting(table);
  touch(table);
  if (!transaction || table.state().created) return;
  // One note per table per statement, holding the record count before the first append.
  if (!notedAppends.insert(&table).second) return;
  undo.push_back({table.state().self.lock(), true, table.recordCount(), {}});
}

void Catalog::Impl::undoStatement() {
  // Walked newest first. Indexes are dropped rather than repaired, and all versions are bumped.
  for (auto it = undo.rbegin(); it != undo.rend(); ++it) {
    TableState& s = it->table->state();
    if (it->append) {
      s.count = it->rec;
      s.image.truncate(s.layout.headerLength + std::size_t(s.count) * s.layout.recordLength);
    } else {
      std::copy(it->bytes.begin(), it->bytes.end(), s.record(it->rec));
    }
    s.dropIndexes();
    ++s.rowsVersion;
    ++s.contentVersion;
    ++s.reshapeVersion;
  }
  forgetStatement();
}

void Catalog::Impl::forgetStatement() {
  undo.clear();
  notedRecords.clear();
  notedAppends.clear();
}

void Catalog::Impl::discardChanges() {
  for (auto& table : touched) {
    TableState& s = table->state();
    if (s.created) {
      // A created table leaves the cache, but only if that path still maps to this same object.
      if (tables.count(s.path) && tables[s.path] == table) tables.erase(s.path);
      continue;
    }
    tables[s.path] = table;  // a dropped table comes back
    try {
      readInto(s);
    } catch (const Error&) {
      // The table is left out of the cache, so the next open reports the problem.
      tables.erase(s.path);  // gone or damaged meanwhile: the next open reports it
    }
  }
  touched.clear();
  forgetStatement();
}

JournalEntry Catalog::Impl::beforeImage(TableState& s) {
  JournalEntry e;
  e.path = s.path;
  if (s.created) {
    // A new table's path must be free. Its before-image is recorded as absent.
    paths::requireFreeForTable(s.path, s.name);
    e.kind = JournalEntry::Kind::Absent;
    return e;
  }
  const std::size_t dataEnd = s.diskHeader.size() + std::size_t(s.diskCount) * s.layout.recordLength;
  FileStamp now;
  if (!statFile(s.path, now)) throw Error("Tabela " + s.name + " nu poate fi citită (" + s.path + ").");
  e.originalSize = now.size;
  // A whole copy is chosen when the dirty records exceed a quarter of the file. For a 1 MiB file
  // with 100-byte records, that means more than 2621 of them.
  const bool manyRecords = s.dirtyList.size() * s.layout.recordLength > now.size / 4;
  if (s.rewrite || s.dropped || manyRecords || s.diskHeader.size() != s.layout.headerLength) {
    e.kind = JournalEntry::Kind::Whole;
    e.fromDisk = true;  // copied into the journal as it is written
    return e;
  }
  e.kind = JournalEntry::Kind::Patch;
  const int fd = s.fileLock.fd();
  auto readChunk = [&](std::uint64_t offset, std::size_t length) {
    std::string bytes(length, '\0');
    const ssize_t n = ::pread(fd, bytes.data(), length, static_cast<off_t>(offset));
    if (n < 0) throw Error("Tabela " + s.name + " nu poate fi citită (" + s.path + ").");
    // A short read is kept as it is, for a record that lies past the file's end.
    bytes.resize(static_cast<std::size_t>(n));
    e.chunks.emplace_back(offset, std::move(bytes));
  };
  readChunk(0, dbf::kPrefixSize);
  for (std::uint32_t rec : s.dirtyList)
    readChunk(s.layout.headerLength + std::uint64_t(rec) * s.layout.recordLength, s.layout.recordLength);
  // Everything past the old records, the end marker included, is saved, so a rewrite that moves
  // the end can be undone.
  if (now.size > dataEnd) readChunk(dataEnd, now.size - dataEnd);
  return e;
}

void Catalog::Impl::apply(TableState& s, std::vector<std::string>* unsynced) {
  const std::string folder = s.path.substr(0, s.path.rfind('/'));
  if (s.dropped) {
    io::removeFile(s.path);
    const std::string side = indexFile(s.path);
    if (paths::isFile(side)) io::removeFile(side);
    // Removing files changes the directory, so the directory is synced too, except for scratch
    // catalogs.
    if (!scratch) io::syncDirectory(folder);
    return;
  }
  // The count and counter are stamped into the image's header. The rewrite half is advanced when
  // existing records changed or the table is rewritten whole.
  dbf::stamp(s.image.data(), s.count, nextCounter(s.counter, !s.dirtyList.empty() || s.rewrite));
  const std::size_t recordsEnd = s.layout.headerLength + std::size_t(s.count) * s.layout.recordLength;
  const std::string marker(1, dbf::kEndOfFile);
  const bool whole = s.created || s.rewrite || s.diskHeader.size() != s.layout.headerLength;
  const int fd = io::openForWrite(s.path, s.created, whole);
  try {
    if (whole) {
      io::writeAt(fd, 0, std::string_view(s.image.data(), recordsEnd), s.path);
      io::writeAt(fd, recordsEnd, marker, s.path);
    } else {
      // Sorted so the writes go forward through the file. The header prefix is written last, so
      // the new count lands after the records it counts.
      std::sort(s.dirtyList.begin(), s.dirtyList.end());
      for (std::uint32_t rec : s.dirtyList)
        io::writeAt(fd, s.layout.headerLength + std::uint64_t(rec) * s.layout.recordLength,
                    std::string_view(s.record(rec), s.layout.recordLength), s.path);
      const std::size_t oldEnd = s.layout.headerLength + std::size_t(s.diskCount) * s.layout.recordLength;
      if (s.count > s.diskCount)
        io::writeAt(fd, oldEnd, std::string_view(s.image.data() + oldEnd, recordsEnd - oldEnd), s.path);
      io::writeAt(fd, recordsEnd, marker, s.path);
      io::writeAt(fd, 0, std::string_view(s.image.data(), dbf::kPrefixSize), s.path);
    }
    // The file is cut to one byte past the records, which is the end marker.
    io::truncateTo(fd, recordsEnd + 1, s.path);
    // With a list given, syncing is left to one batch after all tables are written. Scratch
    // catalogs never sync.
    if (unsynced) unsynced->push_back(s.path);
    else if (!scratch) io::syncFile(fd, s.path);
  } catch (...) {
    io::closeFile(fd);
    throw;
  }
  io::closeFile(fd);
  // A new file's directory entry is synced, so the file survives a crash.
  if (s.created && !scratch) io::syncDirectory(folder);
}

// Rows added to one table: the records go first, the header with the new count
// last. The journal notes the old header and size, so an append cut short is
// undone from it; a count that disagrees with the file is otherwise damage.
bool Catalog::Impl::appendsOnly(const TableState& s) {
  return !s.created && !s.rewrite && !s.dropped && s.dirtyList.empty() && s.count > s.diskCount &&
         s.diskHeader.size() == s.layout.headerLength;
}

void Catalog::Impl::appendInPlace(TableState& s) {
  FileStamp now;
  if (!statFile(s.path, now)) throw Error("Tabela " + s.name + " nu poate fi citită (" + s.path + ").");
  JournalEntry e;
  e.kind = JournalEntry::Kind::Append;
  e.path = s.path;
  e.originalSize = now.size;
  e.appendedCount = s.count;
  e.chunks.emplace_back(0, s.diskHeader.substr(0, dbf::kPrefixSize));
  const std::size_t oldEnd = s.layout.headerLength + std::size_t(s.diskCount) * s.layout.recordLength;
  // The end marker (and whatever followed the records) is overwritten too.
  std::string tail(now.size > oldEnd ? now.size - oldEnd : 0, '\0');
  if (!tail.empty() && ::pread(s.fileLock.fd(), tail.data(), tail.size(), static_cast<off_t>(oldEnd)) !=
                           static_cast<ssize_t>(tail.size()))
    throw Error("Tabela " + s.name + " nu poate fi citită (" + s.path + ").");
  e.chunks.emplace_back(oldEnd, std::move(tail));
  // The old header prefix, the old size and the old tail are journaled before anything is written.
  journal.write({e});
  dbf::stamp(s.image.data(), s.count, nextCounter(s.counter, false));
  const std::size_t recordsEnd = s.layout.headerLength + std::size_t(s.count) * s.layout.recordLength;
  const int fd = io::openForWrite(s.path, false, false);
  try {
    io::writeAt(fd, oldEnd, std::string_view(s.image.data() + oldEnd, recordsEnd - oldEnd), s.path);
    io::writeAt(fd, recordsEnd, std::string_view(&dbf::kEndOfFile, 1), s.path);
    io::truncateTo(fd, recordsEnd + 1, s.path);
    // Records and marker are synced before the header count is written and synced again. A crash
    // in between leaves the old count, which the journal entry covers.
    io::syncFile(fd, s.path);
    io::writeAt(fd, 0, std::string_view(s.image.data(), dbf::kPrefixSize), s.path);
    io::syncFile(fd, s.path);
  } catch (...) {
    io::closeFile(fd);
    throw;
  }
  io::closeFile(fd);
  journal.clear(false);
}

void Catalog::Impl::flush() {
  std::vector<std::shared_ptr<Table>> changed;
  for (auto& table : touched) {
    const TableState& s = table->state();
    // Skipped are tables created and dropped in the same unit, which never reached the disk, and
    // tables with nothing to write.
    if ((s.created && s.dropped) || !(s.hasChanges() || s.dropped)) continue;
    changed.push_back(table);
  }
  if (changed.empty()) {
    touched.clear();
    forgetStatement();
    return;
  }
  try {
    if (scratch) {
      for (auto& table : changed) apply(table->state());
    } else if (changed.size() == 1 && appendsOnly(changed.front()->state())) {
      appendInPlace(changed.front()->state());
    } else {
      std::vector<JournalEntry> entries;
      for (auto& table : changed) entries.push_back(beforeImage(table->state()));
      // Every before-image is on disk in the journal before any table is changed. The journal is
      // cleared only after every write is synced.
      journal.write(entries);
      std::vector<std::string> unsynced;
      for (auto& table : changed) apply(table->state(), &unsynced);
      io::syncFiles(unsynced);
      journal.clear();
    }
  } catch (...) {
    // Put every table back as it was; the caller re-reads them.
    try {
      // Recovery is only attempted. The original exception is rethrown either way.
      if (!scratch) recoverJournal(false);
    } catch (...) {
    }
    throw;
  }
  for (auto& table : changed) {
    TableState& s = table->state();
    if (s.dropped) continue;
    const bool wasCreated = s.created;
    s.clearChanges();
    s.diskCount = s.count;
    s.diskHeader = s.image.view().substr(0, s.layout.headerLength);
    s.counter = dbf::changeCounter(s.diskHeader);
    // Restamped after the write, so the next validate does not take this catalog's own write for a
    // foreign change.
    statFile(s.path, s.stamp);
    if (wasCreated) s.fileLock.attach(s.path, s.name);
  }
  touched.clear();
  forgetStatement();
}

void Catalog::Impl::beginStatement(bool writes) {
  if (statementDepth++ > 0) {
    // A nested statement only counts depth. A write nested in a read outside a transaction is
    // refused, because the lock held is only shared.
    if (writes && !statementWrites && !transaction)
      throw Error("O instrucțiune de scriere nu poate începe în timpul unei citiri.");
    return;
  }
  // A new serial makes every table validate once more in this outer statement.
  ++serial;
  statementWrites = writes;
  if (!transaction) {
    try {
      lockFor(writes);
    } catch (...) {
      // Depth goes back to 0 when the lock cannot be taken, so no statement counts as open.
      statementDepth = 0;
      throw;
    }
  }
}

void Catalog::Impl::endStatement() {
  if (statementDepth == 0 || --statementDepth > 0) return;
  if (transaction) {
    // Inside a transaction, changes stay in memory until commit. Only this statement's undo notes
    // are dropped.
    forgetStatement();
    return;
  }
  try {
    // Only a writing statement flushes. On failure, everything is discarded and re-read, and the
    // lock is released.
    if (statementWrites) flush();
  } catch (...) {
    discardChanges();
    lock.unlock();
    throw;
  }
  lock.unlock();
}

void Catalog::Impl::abortStatement() {
  if (statementDepth == 0) return;
  // Aborts at any depth. Inside a transaction, only this statement is undone, and the transaction
  // goes on.
  statementDepth = 0;
  if (transaction) {
    undoStatement();
    return;
  }
  discardChanges();
  lock.unlock();
}

void Catalog::Impl::requireNoTransaction(const std::string& table) const {
  if (transaction)
    throw Error("Structura tabelei " + table + " nu se poate schimba în timpul unei tranzacții.");
}

// ---- Catalog -------------------------------------------------------------------

Catalog::Catalog(std::string directory, bool scratch)
    : impl_(std::make_unique<Impl>(std::move(directory), scratch)) {}
Catalog::~Catalog() = default;

const std::string& Catalog::directory() const { return impl_->directory; }
std::string Catalog::resolve(std::string_view pathText) const { return paths::resolve(impl_->directory, pathText); }
bool Catalog::exists(std::string_view pathText) const { return paths::isFile(resolve(pathText)); }

std::shared_ptr<Table> Catalog::open(std::string_view pathText) { return impl_->openTable(pathText, false); }
std::shared_ptr<Table> Catalog::openResident(std::string_view pathText) { return impl_->openTable(pathText, true); }

void Catalog::beginStatement(bool writes) { impl_->beginStatement(writes); }
void Catalog::endStatement() { impl_->endStatement(); }
void Catalog::abortStatement() { impl_->abortStatement(); }

void Catalog::begin() {
  if (impl_->transaction) throw Error("O tranzacție este deja deschisă.");
  if (impl_->statementDepth > 0) throw Error("O tranzacție nu poate începe în timpul unei instrucțiuni.");
  // The exclusive lock is held for the whole transaction, and any pending recovery runs first.
  impl_->lockFor(true);
  impl_->transaction = true;
}

void Catalog::commit() {
  if (!impl_->transaction) throw Error("Nu există o tranzacție deschisă.");
  // Depth is zeroed, so a statement left open does not outlive the commit.
  impl_->statementDepth = 0;
  try {
    impl_->flush();
  } catch (...) {
    // A failed commit discards every change, ends the transaction and releases the lock before
    // rethrowing.
    impl_->discardChanges();
    impl_->transaction = false;
    impl_->lock.unlock();
    throw;
  }
  impl_->transaction = false;
  impl_->lock.unlock();
}

void Catalog::rollback() {
  // Without a transaction there is nothing to do.
  if (!impl_->transaction) return;
  impl_->statementDepth = 0;
  impl_->discardChanges();
  impl_->transaction = false;
  impl_->lock.unlock();
}

bool Catalog::inTransaction() const { return impl_->transaction; }

// The table's own file lock, separate from the directory lock.
void Catalog::acquireExclusive(Table& table) { table.state().fileLock.acquireExclusive(table.name()); }
void Catalog::releaseExclusive(Table& table) { table.state().fileLock.releaseExclusive(); }

}  // namespace engine
