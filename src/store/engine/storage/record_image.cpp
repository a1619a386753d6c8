#include "store/engine/storage/record_image.h"

#include "store/engine/database.h"
#include "store/engine/storage/journal_io.h"
#include "store/engine/storage/memory_advice.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <linux/magic.h>
#include <sys/vfs.h>
#endif

namespace engine {
namespace {

std::size_t pageSize() {
  static const auto size = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  return size;
}

std::size_t roundUp(std::size_t n, std::size_t unit) { return (n + unit - 1) / unit * unit; }

// Where a mapping stays coherent with every other program's writes and a file
// is never cut or swapped behind the lock holder's back: local disks. A network
// file system caches pages on its own terms, and an unknown one may too.
bool localFileSystem(int fd) {
#ifdef __linux__
  constexpr unsigned long kZfs = 0x2FC12FC1;
  struct statfs fs {};
  if (::fstatfs(fd, &fs) != 0) return false;
  switch (static_cast<unsigned long>(fs.f_type)) {
    case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
    case kZfs:
      return true;
    default:
      return false;
  }
#else
  (void)fd;
  return false;
#endif
}

// Appends to a mapped table go into the anonymous rest of its region: this much
// room (plus the table's own size) before the image is copied into bytes of its
// own. Untouched, it costs address space only.
constexpr std::size_t kAppendRoom = std::size_t(16) << 20;

}  // namespace

RecordImage::~RecordImage() { release(); }

RecordImage::RecordImage(RecordImage&& other) noexcept { *this = std::move(other); }

RecordImage& RecordImage::operator=(RecordImage&& other) noexcept {
  if (this == &other) return *this;
  release();
  owned_ = std::move(other.owned_);
  size_ = other.size_;
  region_ = other.region_;
  reserved_ = other.reserved_;
  filePages_ = other.filePages_;
  base_ = region_ ? other.base_ : owned_.data();
  other.region_ = nullptr;
  other.owned_.clear();
  other.base_ = other.owned_.data();
  other.size_ = other.reserved_ = other.filePages_ = 0;
  return *this;
}

void RecordImage::release() noexcept {
  if (region_) ::munmap(region_, reserved_);
  region_ = nullptr;
  reserved_ = filePages_ = 0;
}

void RecordImage::assign(std::string bytes) {
  release();
  owned_ = std::move(bytes);
  base_ = owned_.data();
  size_ = owned_.size();
}

// Room for appends too, since growing past the capacity copies all of it (the
// untouched spare pages cost no memory). Huge pages: first-touch page faults
// dominated loading a big table, up to twenty times the cost of the read itself.
bool RecordImage::readWhole(const std::string& path) {
  struct stat st {};
  std::string bytes;
  if (::stat(path.c_str(), &st) == 0 && st.st_size > 0) {
    const auto size = static_cast<std::size_t>(st.st_size);
    bytes.reserve(size + size / 4);
    memory::preferHugePages(bytes.data(), bytes.capacity());
  }
  if (!io::readFile(path, bytes)) return false;
  assign(std::move(bytes));
  return true;
}

bool RecordImage::mapWhole(const std::string& path) {
  const int fd = io::openRegular(path, O_RDONLY);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && st.st_size > 0 && localFileSystem(fd);
  const auto size = static_cast<std::size_t>(ok ? st.st_size : 0);
  const std::size_t filePages = roundUp(size, pageSize());
  const std::size_t reserved = roundUp(2 * size + kAppendRoom, pageSize());
  void* region = MAP_FAILED;
  if (ok) region = ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  ok = region != MAP_FAILED;
  if (ok && ::mmap(region, filePages, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_FIXED, fd, 0) == MAP_FAILED) {
    ::munmap(region, reserved);
    ok = false;
  }
  ::close(fd);  // the mapping keeps the file
  if (!ok) return false;
  release();
  owned_.clear();
  owned_.shrink_to_fit();
  region_ = base_ = static_cast<char*>(region);
  size_ = size;
  reserved_ = reserved;
  filePages_ = filePages;
  return true;
}

// File pages at or past `size` become anonymous memory holding the same bytes:
// then a file cut back to `size` bytes (a rollback of rows appended later) never
// leaves a page of the image past its end.
void RecordImage::limitFilePages(std::size_t size) {
  const std::size_t keep = size / pageSize() * pageSize();
  if (!region_ || filePages_ <= keep) return;
  const std::string tail(base_ + keep, std::min(size, filePages_) - keep);
  if (::mmap(region_ + keep, filePages_ - keep, PROT_READ | PROT_WRITE,
             MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED | MAP_NORESERVE, -1, 0) == MAP_FAILED) {
    release();
    assign({});
    throw Error("Memoria nu ajunge pentru a citi tabela.");
  }
  std::memcpy(region_ + keep, tail.data(), tail.size());
  filePages_ = keep;
}

void RecordImage::append(std::string_view bytes) {
  if (region_ && size_ + bytes.size() > reserved_) own(size_ + bytes.size());
  if (region_) {
    std::memcpy(base_ + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
    return;
  }
  owned_.append(bytes);
  base_ = owned_.data();
  size_ = owned_.size();
}

void RecordImage::truncate(std::size_t size) {
  if (size > size_) return;
  if (region_) {
    size_ = size;
    limitFilePages(size);
    return;
  }
  owned_.resize(size);
  base_ = owned_.data();
  size_ = size;
}

void RecordImage::reserve(std::size_t size) {
  if (region_) {
    if (size > reserved_) own(size);
    return;
  }
  if (size <= owned_.capacity()) return;
  owned_.reserve(size);
  base_ = owned_.data();
}

void RecordImage::own(std::size_t capacity) {
  if (!region_) return;
  std::string bytes;
  bytes.reserve(std::max(capacity, size_ + size_ / 4));
  memory::preferHugePages(bytes.data(), bytes.capacity());
  bytes.append(base_, size_);
  assign(std::move(bytes));
}

}  // namespace engine
