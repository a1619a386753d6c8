// Structural changes: create, drop, restructure, pack, indexes. Each builds the new
// table in memory first (so a value that does not fit changes nothing) and is
// written as a whole file, journaled, when its statement ends.
#include "store/engine/catalog/catalog_impl.h"
#include "store/engine/catalog/structure.h"

#include "store/engine/catalog/paths.h"
#include "store/engine/storage/journal_io.h"

#include <cctype>
#include <fcntl.h>
#include <unistd.h>

namespace engine {
namespace {

// Holds the catalog's exclusive use of one table for the life of the object. The release runs in
// the destructor, so it also happens when the guarded restructuring throws. Copying is deleted so
// each acquire is matched by exactly one release.
struct Exclusive {
  Exclusive(Catalog& catalog, Table& table) : catalog_(catalog), table_(table) { catalog_.acquireExclusive(table_); }
  ~Exclusive() { catalog_.releaseExclusive(table_); }
  Exclusive(const Exclusive&) = delete;
  Exclusive& operator=(const Exclusive&) = delete;
  Catalog& catalog_;
  Table& table_;
};

// Any non-empty damage note stops the change before a new layout or image is built, so the cached
// table stays as it was.
void refuseDamaged(const TableState& s) {
  if (!s.damage.empty())
    throw Error("Tabela " + s.name + " este deteriorată (" + s.damage + "); nu se modifică.");
}

// The records of `s` under a new layout: field i of the new layout takes old field
// sources[i] (-1: blank). Values move by their decoded form when the descriptor
// changes, so a widened field keeps its text and a misfit is refused.
std::string convertRecords(const TableState& s, const dbf::Layout& to, const std::vector<int>& sources) {
  // The new header comes from the target layout, but the production-index byte is copied from the
  // old image so the flag carries over to the restructured file.
  std::string image = dbf::buildHeader(to);
  image[dbf::kProductionIndexOffset] = s.image.data()[dbf::kProductionIndexOffset];
  image.reserve(to.headerLength + std::size_t(s.count) * to.recordLength);
  // One buffer is reused and reset to blanks for each record. Byte 0 keeps the old deletion mark,
  // and field i starts at 1 + offsets[i].
  std::string rec(to.recordLength, ' ');
  for (std::uint32_t r = 0; r < s.count; ++r) {
    const char* old = s.record(r);
    rec.assign(to.recordLength, ' ');
    rec[0] = old[0];
    for (std::size_t i = 0; i < to.fields.size(); ++i) {
      if (sources[i] < 0) continue;
      const auto src = static_cast<std::size_t>(sources[i]);
      const FieldDesc& a = s.layout.fields[src];
      const FieldDesc& b = to.fields[i];
      const std::string_view bytes(old + 1 + s.layout.offsets[src], static_cast<std::size_t>(a.length));
      char* target = rec.data() + 1 + to.offsets[i];
      // Identical descriptors copy the raw bytes. Otherwise the value is decoded and re-encoded,
      // so going from length 5 to length 8 passes through decode/encode. An unreadable type
      // throws; since `image` is local, the table is left untouched.
      if (a.type == b.type && a.length == b.length && a.decimals == b.decimals)
        std::copy(bytes.begin(), bytes.end(), target);
      else if (dbf::understood(a.type))
        dbf::encode(s.name, b, dbf::decode(a, bytes), target);
      else
        throw Error("Câmpul " + a.name + " al tabelei " + s.name + " are tipul „" + std::string(1, a.type) +
                    "”, pe care programul nu îl poate citi; nu se poate transforma.");
    }
    image += rec;
  }
  return image;
}

// The layout and the records are both built before replaceLayout, so a failure in either leaves
// `s` unchanged. The record count stays the same.
void restructure(TableState& s, const std::vector<FieldDesc>& fields, const std::vector<int>& sources) {
  refuseDamaged(s);
  dbf::Layout layout = dbf::makeLayout(s.name, fields);
  std::string image = convertRecords(s, layout, sources);
  s.replaceLayout(std::move(layout), std::move(image), s.count);
}

// Maps each field to itself; for example, identity(3) gives {0, 1, 2}.
std::vector<int> identity(std::size_t n) {
  std::vector<int> v(n);
  for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<int>(i);
  return v;
}

int requireField(const Table& table, std::string_view name) {
  const int index = table.fieldIndex(name);
  if (index < 0) throw Error("Câmpul " + std::string(name) + " nu există în tabela " + table.name() + ".");
  return index;
}

}  // namespace

// Patches the byte straight into the file on disk, outside the journal. The .mdx sibling is
// unlinked only when that one-byte write succeeded, so a failed write leaves the flag and the
// index file matching.
void dropProductionIndexOf(const std::string& file) {
  const int fd = io::openRegular(file, O_WRONLY);
  if (fd < 0) return;  // a file that cannot be opened, or is no file, is left alone
  const char zero = 0;
  const bool written = ::pwrite(fd, &zero, 1, dbf::kProductionIndexOffset) == 1;
  ::close(fd);
  if (!written) return;
  const std::string mdx = paths::sibling(file, ".mdx");
  if (paths::isFile(mdx)) ::unlink(mdx.c_str());
}

void Catalog::create(std::string_view pathText, const std::vector<FieldDesc>& fields) {
  Impl& d = *impl_;
  const std::string path = resolve(pathText);
  const std::string name = paths::fileName(path);
  // The file name is used only for the transaction check, which runs before the statement starts.
  d.requireNoTransaction(name);
  d.asStatement([&] {
    // Before anything is journalled: a name the file system refuses, or a folder
    // or FIFO of that name, fails here and not half-way through the flush.
    paths::requireFreeForTable(path, name);
    // Cached but gone from the disk: another program removed it, so it may be made again.
    d.tables.erase(path);
    // The new state reports its changes to the catalog through `observer`. It holds only a header,
    // has zero records, and is marked created so the flush writes a whole new file.
    auto state = std::make_unique<TableState>();
    state->observer = &d;
    state->path = path;
    state->name = name;
    state->layout = dbf::makeLayout(name, fields);
    state->image.assign(dbf::buildHeader(state->layout));
    state->created = true;
    auto table = std::make_shared<Table>(std::move(state));
    table->state().self = table;
    d.tables[path] = table;
    // Registers the table so the new file is written when the statement ends.
    d.touch(*table);
  });
}

void Catalog::drop(std::string_view pathText) {
  Impl& d = *impl_;
  d.asStatement([&] {
    auto table = d.find(pathText);
    d.requireNoTransaction(table->name());
    // The table is touched before it is marked dropped, so the drop is carried out at the
    // statement's end. Erasing it from the cache keeps later lookups from finding it.
    d.touch(*table);
    table->state().dropped = true;
    d.tables.erase(table->path());
  });
}

void Catalog::addField(std::string_view pathText, const FieldDesc& field) {
  Impl& d = *impl_;
  d.asStatement([&] {
    auto table = d.find(pathText);
    d.requireNoTransaction(table->name());
    std::vector<FieldDesc> fields = table->fields();
    fields.push_back(field);
    std::vector<int> sources = identity(table->fields().size());
    // The extra -1 leaves the new last field blank in every record; with three old fields, sources
    // is {0, 1, 2, -1}.
    sources.push_back(-1);
    restructure(table->state(), fields, sources);
    d.touch(*table);
  });
}

void Catalog::dropField(std::string_view pathText, std::string_view name) {
  Impl& d = *impl_;
  d.asStatement([&] {
    auto table = d.find(pathText);
    d.requireNoTransaction(table->name());
    // For example, dropping field 1 of four gives sources {0, 2, 3}.
    const int gone = requireField(*table, name);
    std::vector<FieldDesc> fields;
    std::vector<int> sources;
    for (std::size_t i = 0; i < table->fields().size(); ++i)
      if (static_cast<int>(i) != gone) {
        fields.push_back(table->fields()[i]);
        sources.push_back(static_cast<int>(i));
      }
    restructure(table->state(), fields, sources);
    d.touch(*table);
  });
}

void Catalog::changeField(std::string_view pathText, std::string_view field, const FieldDesc& desc) {
  Impl& d = *impl_;
  d.asStatement([&] {
    auto table = d.find(pathText);
    d.requireNoTransaction(table->name());
    Exclusive use(*this, *table);
    const int index = requireField(*table, field);
    std::vector<FieldDesc> fields = table->fields();
    FieldDesc& f = fields[static_cast<std::size_t>(index)];
    // An empty name or a zero type, length or decimals keeps the old setting. Only nonzero members
    // of `desc` override.
    if (!desc.name.empty()) f.name = desc.name;
    if (desc.type != 0) f.type = desc.type;
    if (desc.length != 0) f.length = desc.length;
    if (desc.decimals != 0) f.decimals = desc.decimals;
    restructure(table->state(), fields, identity(fields.size()));
    d.touch(*table);
  });
}

void Catalog::pack(std::string_view pathText) {
  Impl& d = *impl_;
  d.asStatement([&] {
    auto table = d.find(pathText);
    d.requireNoTransaction(table->name());
    Exclusive use(*this, *table);
    TableState& s = table->state();
    refuseDamaged(s);
    // This writes the on-disk flag and removes the .mdx before the check below. The in-memory
    // header byte is then cleared separately when a new image is built.
    dropProductionIndexOf(s.path);
    // Nothing deleted and no index flag: rewriting the file would change nothing.
    bool anyDeleted = false;
    for (std::uint32_t r = 0; r < s.count && !anyDeleted; ++r) anyDeleted = s.record(r)[0] == '*';
    // Returns when no record is marked '*' and the cached index byte is already zero.
    if (!anyDeleted && s.image.data()[dbf::kProductionIndexOffset] == 0) return;
    std::string image(s.image.view().substr(0, s.layout.headerLength));
    image[dbf::kProductionIndexOffset] = 0;
    std::uint32_t live = 0;
    // Kept records are copied in order. With five records where 1 and 3 are marked '*', the image
    // holds three records and `live` is 3.
    for (std::uint32_t r = 0; r < s.count; ++r)
      if (s.record(r)[0] != '*') {
        image.append(s.record(r), s.layout.recordLength);
        ++live;
      }
    s.replaceLayout(s.layout, std::move(image), live);
    d.touch(*table);
  });
}

void Catalog::addIndex(std::string_view pathText, std::string_view field) {
  Impl& d = *impl_;
  d.asStatement([&] {
    auto table = d.find(pathText);
    Exclusive use(*this, *table);
    const int index = requireField(*table, field);
    const std::string& name = table->fields()[static_cast<std::size_t>(index)].name;
    TableState& s = table->state();
    bool known = false;
    // A field already in `declared` is not added again, and nothing is written for it.
    for (const auto& n : s.declared) known = known || n == name;
    if (!known) {
      s.declared.push_back(name);
      // The full list, one name per line, is written from offset 0 of the .dji sibling. The write
      // happens immediately, not at the end of the statement.
      std::string text;
      for (const auto& n : s.declared) text += n + "\n";
      const std::string side = paths::sibling(s.path, ".dji");
      const int fd = io::openForWrite(side, true, true);
      try {
        io::writeAt(fd, 0, text, side);
      } catch (...) {
        io::closeFile(fd);
        throw;
      }
      io::closeFile(fd);
    }
    table->lookup(index, Value());  // builds the hash index now
  });
}

}  // namespace engine
