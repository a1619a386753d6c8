#include "store/file_replacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dajdor {
namespace {

struct Fault {
  ReplaceStep step;
  int code;
};
std::optional<Fault> pendingFault;

// True, with errno set, when the test seam fails this step.
bool faultAt(ReplaceStep step) {
  if (!pendingFault || pendingFault->step != step) return false;
  errno = pendingFault->code;
  pendingFault.reset();
  return true;
}

ReplaceFailure failure(int code) { return {code, QString::fromLocal8Bit(std::strerror(code))}; }

// Every byte written, or the errno of the write that failed (a short write
// is continued: only an error stops it).
int writeAll(int fd, const QByteArray& bytes, off_t at) {
  qsizetype done = 0;
  while (done < bytes.size()) {
    if (faultAt(ReplaceStep::Write)) return errno;
    const ssize_t n = ::pwrite(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done), at + done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return ENOSPC;
    done += n;
  }
  return 0;
}

int syncFile(int fd) {
  if (faultAt(ReplaceStep::Sync)) return errno;
  return ::fsync(fd) == 0 ? 0 : errno;
}

// The mode a new file gets from the process (0666 less the umask).
mode_t newFileMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

// In place, for a folder where only the file is writable: the room is claimed
// first, so a full disk refuses before a byte of the old content changes.
std::optional<ReplaceFailure> writeInPlace(const QByteArray& name, const QByteArray& bytes) {
  const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return failure(errno);
  int error = bytes.isEmpty() ? 0 : ::posix_fallocate(fd, 0, static_cast<off_t>(bytes.size()));
  if (error == 0) error = writeAll(fd, bytes, 0);
  if (error == 0 && ::ftruncate(fd, static_cast<off_t>(bytes.size())) != 0) error = errno;
  if (error == 0) error = syncFile(fd);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error != 0) return failure(error);
  return std::nullopt;
}

void syncFolder(const QByteArray& folder) {
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  // Best effort: the content is whole either way; some file systems cannot
  // flush a folder.
  (void)::fsync(fd);
  ::close(fd);
}

}  // namespace

bool ReplaceFailure::diskFull() const { return code == ENOSPC || code == EDQUOT; }

std::optional<ReplaceFailure> replaceFileWhole(const QString& path, const QByteArray& bytes) {
  const QByteArray name = QFile::encodeName(path);
  const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
  QByteArray temp = name + ".XXXXXX";
  const int fd = faultAt(ReplaceStep::Create) ? -1 : ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    const bool folderClosed = error == EACCES || error == EPERM || error == EROFS;
    if (folderClosed && QFileInfo(path).isWritable()) return writeInPlace(name, bytes);
    return failure(error);
  }
  struct stat old {};
  const mode_t mode = ::stat(name.constData(), &old) == 0 ? (old.st_mode & 07777) : newFileMode();
  int error = ::fchmod(fd, mode) == 0 ? 0 : errno;
  if (error == 0) error = writeAll(fd, bytes, 0);
  if (error == 0) error = syncFile(fd);
  if (::close(fd) != 0 && error == 0) error = errno;
  if (error == 0 && (faultAt(ReplaceStep::Rename) || ::rename(temp.constData(), name.constData()) != 0)) error = errno;
  if (error != 0) {
    ::unlink(temp.constData());
    return failure(error);
  }
  syncFolder(folder);
  return std::nullopt;
}

void removeReplacementLeftovers(const QString& path) {
  const QFileInfo target(path);
  const QRegularExpression copyName(QStringLiteral("^") + QRegularExpression::escape(target.fileName()) +
                                    QStringLiteral("\\.[A-Za-z0-9]{6}$"));
  QDir folder = target.absoluteDir();
  const QStringList candidates =
      folder.entryList({target.fileName() + QStringLiteral(".*")}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& file : candidates)
    if (copyName.match(file).hasMatch()) folder.remove(file);
}

void failNextReplacement(ReplaceStep step, int code) { pendingFault = Fault{step, code}; }

}  // namespace dajdor
