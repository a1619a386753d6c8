// A table's header and records in memory: either bytes of its own, or the file
// mapped copy-on-write (MAP_PRIVATE), so a first statement touches only the pages
// it reads and a write changes only the pages of the records it changes.
//
// A mapping shows what other programs write to the file, and a page past the
// file's end faults (SIGBUS). So a mapped image is read only while the directory
// lock is held and after the table was checked against the disk under that lock
// (the catalog re-maps a file that changed), its file pages never reach past the
// records the header declared (what lies after them is copied), and it is used
// only where every writer keeps the lock: never for a scratch catalog, an
// unlocked directory, a network or unknown file system, or a table a cursor
// reads between statements (those hold bytes of their own).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class RecordImage {
 public:
  RecordImage() = default;
  ~RecordImage();
  RecordImage(RecordImage&& other) noexcept;
  RecordImage& operator=(RecordImage&& other) noexcept;
  RecordImage(const RecordImage&) = delete;
  RecordImage& operator=(const RecordImage&) = delete;

  // Bytes of its own.
  void assign(std::string bytes);
  // The whole file read into bytes of its own; false when it cannot be read.
  bool readWhole(const std::string& path);
  // The whole file mapped; false (nothing changed) where a mapping is not
  // possible or not safe: the caller reads the file instead.
  bool mapWhole(const std::string& path);

  bool mapped() const { return region_ != nullptr; }
  char* data() { return base_; }
  const char* data() const { return base_; }
  std::size_t size() const { return size_; }
  std::string_view view() const { return {base_, size_}; }

  void append(std::string_view bytes);
  // Shortens to `size` bytes; a mapping keeps file pages only below it.
  void truncate(std::size_t size);
  // Room for `size` bytes, so appends up to it never copy the image.
  void reserve(std::size_t size);
  // A mapped image becomes bytes of its own (room for `capacity` bytes).
  void own(std::size_t capacity = 0);

 private:
  void release() noexcept;
  void limitFilePages(std::size_t size);

  std::string owned_;
  char* base_ = owned_.data();
  std::size_t size_ = 0;
  // The mapping: the whole reserved region, its file-backed prefix.
  char* region_ = nullptr;
  std::size_t reserved_ = 0, filePages_ = 0;
};

}  // namespace engine
