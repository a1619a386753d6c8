/*
 * Holds a zip package in memory as a list of named entries, read whole by read() and kept in
 * archive order; setPart replaces an entry in place or appends a new one at the end. write()
 * builds a new archive from those entries plus streamed parts, where a streamed part with the name
 * of an existing entry takes that entry's place and new streamed names follow at the end.
 * PartStream turns a PartWriter into a libzip source, and libzip pulls from it only during
 * zip_close. Buffers and streams must therefore stay alive until then.
 */
#include "sheet/zip_package.h"

#include "sheet/sheet_error.h"

#include <zip.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace sheet {
namespace {

// An archive that is not closed is discarded without writing anything. This covers every error
// path, including a failed zip_close.
struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

// Turns a libzip error code from zip_open into libzip's own message.
std::string libzipMessage(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string message = zip_error_strerror(&error);
  zip_error_fini(&error);
  return message;
}

// The pieces of a streamed part handed to libzip as it reads them.
class PartStream {
 public:
  explicit PartStream(const ZipPackage::PartWriter& writer) : writer_(writer) { zip_error_init(&error_); }
  ~PartStream() { zip_error_fini(&error_); }
  PartStream(const PartStream&) = delete;
  PartStream& operator=(const PartStream&) = delete;

  // libzip calls this with the PartStream pointer given to zip_source_function as `state`.
  static zip_int64_t callback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    return static_cast<PartStream*>(state)->answer(static_cast<char*>(data), length, command);
  }

 private:
  zip_int64_t answer(char* data, zip_uint64_t length, zip_source_cmd_t command) {
    switch (command) {
      // Opening resets the position, so a reopened source produces the part again from piece 0.
      case ZIP_SOURCE_OPEN:
        piece_.clear();
        offset_ = 0;
        next_ = 0;
        more_ = true;
        return 0;
      case ZIP_SOURCE_CLOSE:
      case ZIP_SOURCE_FREE:
        return 0;
      case ZIP_SOURCE_STAT:
        return stat(static_cast<zip_stat_t*>(static_cast<void*>(data)));
      case ZIP_SOURCE_READ:
        return read(data, length);
      case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&error_, data, length);
      case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
      default:
        zip_error_set(&error_, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
  }

  // Without the size libzip would mark the part as possibly over 4 GB (ZIP64), which
  // not every spreadsheet program reads. Learnt once, by producing the part.
  zip_int64_t stat(zip_stat_t* stat) {
    zip_stat_init(stat);
    try {
      // The size comes from calling the writer for every piece once and adding up their sizes.
      // read then calls it again for the bytes, so the writer must give the same bytes on each
      // run.
      if (!size_) {
        std::string piece;
        zip_uint64_t size = 0;
        for (std::size_t at = 0, more = 1; more; ++at) {
          piece.clear();
          more = writer_(at, piece);
          size += piece.size();
        }
        size_ = size;
      }
    } catch (const std::exception&) {  // out of memory: libzip reports the failure
      zip_error_set(&error_, ZIP_ER_MEMORY, 0);
      return -1;
    }
    stat->size = *size_;
    stat->valid |= ZIP_STAT_SIZE;
    return sizeof(zip_stat_t);
  }

  // Empty pieces are skipped. Once the writer reports no more pieces and the last piece is used
  // up, 0 is returned, which tells libzip the part has ended.
  zip_int64_t read(char* data, zip_uint64_t length) {
    try {
      while (offset_ == piece_.size() && more_) {
        piece_.clear();
        offset_ = 0;
        more_ = writer_(next_++, piece_);
      }
    } catch (const std::exception&) {
      zip_error_set(&error_, ZIP_ER_MEMORY, 0);
      return -1;
    }
    const std::size_t count = std::min(static_cast<std::size_t>(length), piece_.size() - offset_);
    std::copy_n(piece_.data() + offset_, count, data);
    offset_ += count;
    return static_cast<zip_int64_t>(count);
  }

  // A reference into the caller's map of streamed parts, valid for as long as write() runs.
  const ZipPackage::PartWriter& writer_;
  zip_error_t error_;
  std::string piece_;
  std::size_t offset_ = 0;
  std::size_t next_ = 0;
  bool more_ = true;
  std::optional<zip_uint64_t> size_;
};

}  // namespace

// Directory entries and entries whose stat fails are skipped. Every other entry is read whole, and
// a short or failed read throws.
ZipPackage ZipPackage::read(const std::string& path) {
  int code = 0;
  Archive archive(zip_open(path.c_str(), ZIP_RDONLY, &code));
  if (!archive) {
    if (code == ZIP_ER_NOENT) throw Error("Fisierul " + path + " nu exista.");
    throw Error("Fisierul " + path + " nu este un registru de calcul XLSX (" + libzipMessage(code) + ").");
  }
  ZipPackage package;
  package.path_ = path;
  const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(i), 0, &stat) != 0) continue;
    Entry entry;
    entry.name = stat.name;
    if (!entry.name.empty() && entry.name.back() == '/') continue;
    entry.bytes.resize(static_cast<std::size_t>(stat.size));
    zip_file_t* file = zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(i), 0);
    const zip_int64_t got = file ? zip_fread(file, entry.bytes.data(), stat.size) : -1;
    if (file) zip_fclose(file);
    if (got < 0 || static_cast<zip_uint64_t>(got) != stat.size)
      throw Error("Fisierul " + path + " este deteriorat: nu pot citi " + entry.name + ".");
    package.entries_.push_back(std::move(entry));
  }
  return package;
}

// A linear search by exact name. With duplicate names, the first entry wins.
const ZipPackage::Entry* ZipPackage::find(std::string_view name) const {
  for (const Entry& entry : entries_)
    if (entry.name == name) return &entry;
  return nullptr;
}

bool ZipPackage::has(std::string_view name) const { return find(name) != nullptr; }

const std::string& ZipPackage::part(std::string_view name) const {
  const Entry* entry = find(name);
  if (!entry) throw Error("Fisierul " + path_ + " este deteriorat: lipseste " + std::string(name) + ".");
  return entry->bytes;
}

// An existing entry keeps its place in the archive order, and a new one goes at the end.
void ZipPackage::setPart(std::string_view name, std::string bytes) {
  for (Entry& entry : entries_) {
    if (entry.name == name) {
      entry.bytes = std::move(bytes);
      return;
    }
  }
  entries_.push_back(Entry{std::string(name), std::move(bytes)});
}

void ZipPackage::removePart(std::string_view name) {
  // Removes every entry with that name; a missing name changes nothing.
  std::erase_if(entries_, [&](const Entry& entry) { return entry.name == name; });
}

void ZipPackage::write(const std::string& path, const StreamedParts& streamed) const {
  std::vector<std::string> names;
  for (const Entry& entry : entries_) names.push_back(entry.name);
  for (const auto& [name, writer] : streamed)
    if (!find(name)) names.push_back(name);
  // libzip reads the sources only when the archive is closed: they live until then.
  std::vector<std::unique_ptr<PartStream>> streams;
  int code = 0;
  Archive archive(zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
  if (!archive) throw Error("Nu pot scrie fisierul " + path + " (" + libzipMessage(code) + ").");
  for (const std::string& name : names) {
    zip_source_t* source = nullptr;
    // A streamed writer wins over stored bytes of the same name.
    if (const auto writer = streamed.find(name); writer != streamed.end()) {
      streams.push_back(std::make_unique<PartStream>(writer->second));
      source = zip_source_function(archive.get(), &PartStream::callback, streams.back().get());
    } else {
      const std::string& bytes = find(name)->bytes;
      // With freep 0, libzip uses the entry's bytes without taking ownership, so they must stay
      // unchanged until zip_close.
      source = zip_source_buffer(archive.get(), bytes.data(), bytes.size(), 0);
    }
    const zip_int64_t index =
        source ? zip_file_add(archive.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
    // A source that was not added to the archive is still owned here and is freed before throwing.
    if (index < 0) {
      if (source) zip_source_free(source);
      throw Error("Nu pot scrie fisierul " + path + " (" + zip_strerror(archive.get()) + ").");
    }
    // Sheet XML is repetitive: the fastest deflate level already shrinks it about
    // eightfold, at a fraction of the default level's time.
    zip_set_file_compression(archive.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 1);
  }
  // libzip writes a temporary file and renames it over `path` only when complete.
  if (zip_close(archive.get()) != 0)
    throw Error("Nu pot scrie fisierul " + path + " (" + zip_strerror(archive.get()) + ").");
  // After a successful close, the handle is already freed, so the closer must not discard it
  // again.
  archive.release();
}

}  // namespace sheet
