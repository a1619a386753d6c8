#include "store/staged_directory.h"

#include "store/engine/storage/file_lock.h"
#include "store/files.h"
#include "store/store_error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace dajdor {
namespace {

const QString kStagingSuffix = QStringLiteral(".restaurare-");
const QString kReplacedSuffix = QStringLiteral(".inlocuit-");

// Makes what was written to `path` (a file or a folder's names) last a crash.
void syncToDisk(const QString& path) {
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

QString parentOf(const QString& dataDir) { return QFileInfo(dataDir).absolutePath(); }

// The folders a replacement of `dataDir` leaves beside it with `suffix`, by
// name (the dated ones so oldest first).
QStringList leftovers(const QString& dataDir, const QString& suffix) {
  const QDir parent(parentOf(dataDir));
  QStringList found;
  for (const QString& name :
       parent.entryList({QFileInfo(dataDir).fileName() + suffix + "*"}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    found.append(parent.filePath(name));
  return found;
}

void rename(const QString& from, const QString& to) {
  if (!QDir().rename(from, to))
    throw StoreError(QStringLiteral("Nu pot redenumi %1 in %2; datele actuale au ramas neschimbate.")
                         .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to)));
}

QString replacedFolder(const QString& dataDir) {
  const QString base = dataDir + kReplacedSuffix + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
  QString candidate = base;
  for (int n = 1; QFileInfo::exists(candidate); ++n) candidate = base + "-" + QString::number(n);
  return candidate;
}

// Only files are staged: the subfolders of the replaced data directory move
// into the new one, and the replaced folder goes once they all did.
void dropReplaced(const QString& replaced, const QString& dataDir) {
  const QDir from(replaced);
  bool allMoved = true;
  for (const QString& folder : from.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
    const QString to = QDir(dataDir).filePath(folder);
    allMoved = !QFileInfo::exists(to) && QDir().rename(from.filePath(folder), to) && allMoved;
  }
  if (allMoved) DeleteDirectory(replaced);
}

}  // namespace

StagedDirectory::StagedDirectory(QString dataDir)
    : dataDir_(std::move(dataDir)), staging_(dataDir_ + kStagingSuffix + "XXXXXX") {
  if (!staging_.isValid())
    throw StoreError(QStringLiteral("Nu pot crea directorul de lucru langa %1:\r%2")
                         .arg(QDir::toNativeSeparators(dataDir_), staging_.errorString()));
}

void StagedDirectory::putInPlace() {
  for (const QFileInfo& file : QDir(path()).entryInfoList(QDir::Files | QDir::Hidden))
    syncToDisk(file.absoluteFilePath());
  syncToDisk(path());
  QFile::setPermissions(path(), QFileInfo(dataDir_).permissions());  // not the staging folder's owner-only
  QString replaced;
  {
    engine::DirectoryLock lock(dataDir_.toStdString());
    lock.lock(engine::DirectoryLock::Mode::Exclusive);
    replaced = replacedFolder(dataDir_);
    rename(dataDir_, replaced);
    try {
      rename(path(), dataDir_);
    } catch (...) {
      QDir().rename(replaced, dataDir_);
      throw;
    }
    syncToDisk(parentOf(dataDir_));
  }  // the lock file went with the replaced folder: released before it goes
  staging_.setAutoRemove(false);  // it is the data directory now
  dropReplaced(replaced, dataDir_);
}

void FinishInterruptedRestore(const QString& dataDir) {
  QStringList replaced = leftovers(dataDir, kReplacedSuffix);
  if (!QFileInfo::exists(dataDir) && !replaced.isEmpty()) QDir().rename(replaced.takeLast(), dataDir);
  for (const QString& folder : replaced) dropReplaced(folder, dataDir);
  for (const QString& folder : leftovers(dataDir, kStagingSuffix)) DeleteDirectory(folder);
}

}  // namespace dajdor
