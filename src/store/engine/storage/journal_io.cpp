/*
 * Wraps the POSIX calls that write tables and journals. Files are opened only if they are regular.
 * They are written with positional writes that retry interrupted and partial writes, then
 * truncated, flushed with fdatasync and unlinked. Each failure throws Error naming the call, the
 * path and the errno text. Every write-side call first passes step(), a countdown armed by
 * killAtStep(n) that raises SIGKILL at the nth such call, so a test can stop the process at each
 * point of a write sequence.
 */
#include "store/engine/storage/journal_io.h"

#include "store/engine/database.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace engine::io {
namespace {

// Zero leaves step() inert; the counter is shared by every call in the process.
int stepsToKill = 0;

void step() {
  if (stepsToKill > 0 && --stepsToKill == 0) raise(SIGKILL);
}

[[noreturn]] void fail(const std::string& what, const std::string& path) {
  // openRegular reports a non-regular file as EINVAL, and opening a directory for writing gives
  // EISDIR; both get the not-a-regular-file reason.
  const bool notAFile = what == "open" && (errno == EINVAL || errno == EISDIR);
  const std::string reason = notAFile ? "nu este un fișier obișnuit" : std::strerror(errno);
  throw Error("Scrierea fișierului " + path + " a eșuat (" + what + ": " + reason + ").");
}

}  // namespace

void killAtStep(int n) { stepsToKill = n; }

int openRegular(const std::string& path, int flags, unsigned mode) {
  // O_NONBLOCK keeps the open of a FIFO from waiting for a writer; the fstat below then rejects
  // it.
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, static_cast<mode_t>(mode));
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  return fd;
}

bool readFile(const std::string& path, std::string& out) {
  const int fd = openRegular(path, O_RDONLY);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = fstat(fd, &st) == 0;
  if (ok) {
    // Read in blocks appended to `out`: sizing it first would fill a table's
    // whole image with zeros only for the read to overwrite them.
    constexpr std::size_t kBlock = 256 * 1024;
    // Reads at most the size fstat saw; bytes appended after that are left out.
    const auto size = static_cast<std::size_t>(st.st_size);
    out.clear();
    out.reserve(size);
    const std::unique_ptr<char[]> block(new char[kBlock]);
    while (out.size() < size) {
      const ssize_t n = ::read(fd, block.get(), std::min(kBlock, size - out.size()));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;  // shrank while reading: what was read is the file
      out.append(block.get(), static_cast<std::size_t>(n));
    }
  }
  ::close(fd);
  return ok;
}

void writeAt(int fd, std::uint64_t offset, std::string_view bytes, const std::string& path) {
  step();
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) fail("write", path);
    done += static_cast<std::size_t>(n);
  }
}

void truncateTo(int fd, std::uint64_t size, const std::string& path) {
  step();
  if (::ftruncate(fd, static_cast<off_t>(size)) != 0) fail("truncate", path);
}

void syncFile(int fd, const std::string& path) {
  step();
  if (::fdatasync(fd) != 0) fail("fdatasync", path);
}

void syncFiles(const std::vector<std::string>& paths) {
  step();
  std::vector<int> errors(paths.size(), 0);
  // Each thread writes only its own slot of errors, so no lock is needed.
  auto syncOne = [&](std::size_t i) {
    const int fd = openRegular(paths[i], O_RDONLY);
    if (fd < 0 || ::fdatasync(fd) != 0) errors[i] = errno;
    if (fd >= 0) ::close(fd);
  };
  std::vector<std::thread> threads;
  // Starts one thread per extra path while the caller syncs the first. Errors are reported only
  // after all threads have joined, naming the first failing path in list order.
  for (std::size_t i = 1; i < paths.size(); ++i) threads.emplace_back(syncOne, i);
  if (!paths.empty()) syncOne(0);
  for (std::thread& t : threads) t.join();
  for (std::size_t i = 0; i < paths.size(); ++i)
    if (errors[i] != 0) {
      errno = errors[i];
      fail("fdatasync", paths[i]);
    }
}

void syncDirectory(const std::string& directory) {
  step();
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Syncing the directory makes created or removed entries survive a crash. A directory that
  // cannot be opened is skipped without error.
  if (fd < 0) return;
  ::fsync(fd);  // some file systems refuse fsync on directories; nothing more to do then
  ::close(fd);
}

int openForWrite(const std::string& path, bool create, bool truncate) {
  step();
  // Checked before truncating: a folder or FIFO named like a table is never touched.
  const int fd = openRegular(path, O_WRONLY | (create ? O_CREAT : 0));
  if (fd < 0) fail("open", path);
  if (truncate && ::ftruncate(fd, 0) != 0) {
    // errno is saved because close may change it before fail reads it.
    const int error = errno;
    ::close(fd);
    errno = error;
    fail("truncate", path);
  }
  return fd;
}

void closeFile(int fd) { ::close(fd); }

void removeFile(const std::string& path) {
  step();
  // A file that is already gone counts as removed.
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail("unlink", path);
}

}  // namespace engine::io

namespace engine::io {

bool fileExists(const std::string& path) {
  struct stat st {};
  // Any kind of entry counts, and symbolic links are followed.
  return ::stat(path.c_str(), &st) == 0;
}

}  // namespace engine::io
