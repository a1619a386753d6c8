// The zip container of an XLSX file, held in memory: parts by name, in the order
// they were found (the content-types part stays first, as readers expect).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace sheet {

class ZipPackage {
 public:
  // Throws sheet::Error naming the file when it is missing or not a zip archive.
  static ZipPackage read(const std::string& path);

  bool has(std::string_view name) const;
  // The part's bytes; throws sheet::Error when the part is missing.
  const std::string& part(std::string_view name) const;
  void setPart(std::string_view name, std::string bytes);
  void removePart(std::string_view name);

  // Produces a part a piece at a time: appends piece number `piece` (from 0) to `out`
  // and returns whether more follow. Any piece may be asked for again: the part is
  // produced once to learn its size, as the archive's headers need it, then written.
  using PartWriter = std::function<bool(std::size_t piece, std::string& out)>;
  using StreamedParts = std::map<std::string, PartWriter, std::less<>>;

  // Writes the archive; the file is replaced only once it is complete. The parts in
  // `streamed` (replacing stored parts of the same name, in their place) are
  // produced while they are compressed, so a large one is never held whole.
  void write(const std::string& path, const StreamedParts& streamed = {}) const;

 private:
  struct Entry {
    std::string name;
    std::string bytes;
  };
  const Entry* find(std::string_view name) const;

  std::string path_;
  std::vector<Entry> entries_;
};

}  // namespace sheet
