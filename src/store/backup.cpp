#include "store/backup.h"

#include "store/engine/database.h"
#include "store/engine/storage/file_lock.h"
#include "store/files.h"
#include "store/sql_helpers.h"
#include "store/store_error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>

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

// The folders a restore of `dataDir` leaves beside it with `suffix`, by name
// (the dated ones so oldest first).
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

// The archive holds only files: the subfolders of the replaced data directory
// move into the restored one, and the replaced folder goes once they all did.
void dropReplaced(const QString& replaced, const QString& dataDir) {
  const QDir from(replaced);
  bool allMoved = true;
  for (const QString& folder : from.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
    const QString to = QDir(dataDir).filePath(folder);
    allMoved = !QFileInfo::exists(to) && QDir().rename(from.filePath(folder), to) && allMoved;
  }
  if (allMoved) DeleteDirectory(replaced);
}

// The staged files take the place of the data directory's (see the header).
void swapIn(const QString& dataDir, const QString& staged) {
  QString replaced;
  {
    engine::DirectoryLock lock(dataDir.toStdString());
    lock.lock(engine::DirectoryLock::Mode::Exclusive);
    replaced = replacedFolder(dataDir);
    rename(dataDir, replaced);
    try {
      rename(staged, dataDir);
    } catch (...) {
      QDir().rename(replaced, dataDir);
      throw;
    }
    syncToDisk(parentOf(dataDir));
  }  // the lock file went with the replaced folder: released before it goes
  dropReplaced(replaced, dataDir);
}

int entryCount(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return 0;
  try {
    return archive::Reader(in, file).count();
  } catch (const StoreError&) {
    return 0;  // the reading that follows reports it
  }
}

using Step = std::function<void(int)>;

struct Progress {
  QString text;
  int maximum;
};

// Runs `work` with the progress shown, then reports `done` or the failure.
std::optional<QList<archive::Entry>> withProgress(Interaction& ui, const Progress& shown, const QString& done,
                                                  const std::function<QList<archive::Entry>(const Step&)>& work) {
  try {
    std::optional<QList<archive::Entry>> result;
    {
      ProgressScope progress(ui, shown.text, shown.maximum);
      result = work([&](int) { progress.step(); });
    }
    ui.info("Informatie", done);
    return result;
  } catch (const std::exception& e) {
    ui.error("Eroare", sql::message(e));
    return std::nullopt;
  }
}

}  // namespace

QStringList ListFileDir(const QString& dataDir) {
  QStringList files;
  for (const QFileInfo& entry : QDir(dataDir).entryInfoList(QDir::Files, QDir::Name))
    if (entry.size() > 0) files.append(entry.absoluteFilePath());
  return files;
}

QList<archive::Entry> CompressFiles(const QString& file, const QStringList& files,
                                    const std::function<void(int)>& step) {
  QList<archive::Entry> written;
  if (files.isEmpty()) return written;
  // Written beside the target and renamed over it when complete; removed
  // when any step fails.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly))
    throw StoreError(QStringLiteral("Nu pot crea arhiva %1:\r%2").arg(file, out.errorString()));
  archive::Writer writer(out, int(files.size()), file);
  for (int i = 0; i < files.size(); ++i) {
    if (step) step(i);
    written.append(writer.add(files[i]));
  }
  if (!out.commit()) throw StoreError(QStringLiteral("Nu pot scrie arhiva %1:\r%2").arg(file, out.errorString()));
  return written;
}

QList<archive::Entry> DecompressFiles(const QString& file, const std::optional<QString>& dir,
                                      const std::function<void(int)>& step) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly))
    throw StoreError(QStringLiteral("Nu pot citi arhiva %1:\r%2").arg(file, in.errorString()));
  archive::Reader reader(in, file);
  QList<archive::Entry> entries;
  QSet<QString> seen;
  for (int i = 1; i <= reader.count(); ++i) {
    if (step) step(i);
    const archive::Entry entry = reader.next();
    // The names of a Windows folder ignore case: a second entry would overwrite the first.
    if (seen.contains(entry.fileName.toUpper()))
      throw StoreError(QStringLiteral("Arhiva %1 este deteriorata: fisierul %2 apare de doua ori.").arg(file, entry.fileName));
    seen.insert(entry.fileName.toUpper());
    if (!dir) {
      reader.unpack(entry, nullptr);
    } else {
      const QString path = QDir(*dir).filePath(entry.fileName);
      QFile out(path);
      if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw StoreError(QStringLiteral("Nu pot crea fisierul %1:\r%2").arg(path, out.errorString()));
      reader.unpack(entry, &out);
      if (!out.flush() || ::fsync(out.handle()) != 0)
        throw StoreError(QStringLiteral("Nu pot scrie fisierul %1:\r%2").arg(path, out.errorString()));
    }
    entries.append(entry);
  }
  reader.finish();
  return entries;
}

QList<archive::Entry> SaveDataDirectory(const QString& dataDir, const QString& file,
                                        const std::function<void(int)>& step) {
  engine::Database rollsBackLeftoverJournal(dataDir.toStdString());
  // Copies taken under the read lock, compressed after it: other programs wait
  // for the copy only, not for the much slower compression.
  QTemporaryDir snapshot(QDir::temp().filePath("dajdor-salvare-XXXXXX"));
  if (!snapshot.isValid())
    throw StoreError(QStringLiteral("Nu pot crea un director temporar pentru salvare:\r%1").arg(snapshot.errorString()));
  QStringList files;
  {
    engine::DirectoryLock lock(dataDir.toStdString());
    lock.lock(engine::DirectoryLock::Mode::Shared);
    for (const QString& path : ListFileDir(dataDir)) {
      const QString copy = QDir(snapshot.path()).filePath(QFileInfo(path).fileName());
      if (!QFile::copy(path, copy))
        throw StoreError(QStringLiteral("Nu pot copia fisierul %1 in directorul temporar %2.").arg(path, snapshot.path()));
      files.append(copy);
    }
  }
  if (files.isEmpty())
    throw StoreError(QStringLiteral("Directorul de date %1 nu contine fisiere de salvat.").arg(QDir::toNativeSeparators(dataDir)));
  return CompressFiles(file, files, step);
}

QList<archive::Entry> RestoreDataDirectory(const QString& dataDir, const QString& file,
                                           const std::function<void(int)>& step) {
  FinishInterruptedRestore(dataDir);
  QTemporaryDir staging(dataDir + kStagingSuffix + "XXXXXX");
  if (!staging.isValid())
    throw StoreError(QStringLiteral("Nu pot crea directorul de restaurare langa %1:\r%2")
                         .arg(QDir::toNativeSeparators(dataDir), staging.errorString()));
  QList<archive::Entry> entries;
  try {
    entries = DecompressFiles(file, staging.path(), step);
  } catch (const StoreError& e) {
    throw StoreError(e.message() + QStringLiteral("\rDatele actuale au ramas neschimbate."));
  }
  syncToDisk(staging.path());
  QFile::setPermissions(staging.path(), QFileInfo(dataDir).permissions());  // not the staging folder's owner-only
  swapIn(dataDir, staging.path());
  staging.setAutoRemove(false);  // it is the data directory now
  return entries;
}

void FinishInterruptedRestore(const QString& dataDir) {
  QStringList replaced = leftovers(dataDir, kReplacedSuffix);
  if (!QFileInfo::exists(dataDir) && !replaced.isEmpty()) QDir().rename(replaced.takeLast(), dataDir);
  for (const QString& folder : replaced) dropReplaced(folder, dataDir);
  for (const QString& folder : leftovers(dataDir, kStagingSuffix)) DeleteDirectory(folder);
}

std::optional<QList<archive::Entry>> SaveArchive(const QString& file, const Paths& paths, Interaction& ui) {
  if (QFileInfo::exists(file) &&
      ui.message("Atentionare", "Vreti sa inlocuiti salvarea " + file + "?", Button::Da | Button::Nu,
                 MessageKind::Warning) != Answer::Da)
    return std::nullopt;
  return withProgress(ui, {"Salvez datele actuale...", int(ListFileDir(paths.localDataDir).size())},
                      "Salvare incheiata cu succes !",
                      [&](const Step& step) { return SaveDataDirectory(paths.localDataDir, file, step); });
}

std::optional<QList<archive::Entry>> RestoreArchive(const std::function<QString()>& chooseArchive,
                                                    const Paths& paths, Interaction& ui) {
  if (!paths.isLocal()) {
    ui.error("Restaurare baza de date", "Utilizati o baza de date din retea!\rNu puteti face restaurarea!");
    return std::nullopt;
  }
  if (ui.message("Restaurare date", "ATENTIE!\rPrin restaurare se pierd datele existente! Continuam?",
                 Button::Da | Button::Nu, MessageKind::Warning) != Answer::Da)
    return std::nullopt;
  const QString file = chooseArchive();
  if (file.isEmpty()) return std::nullopt;
  if (!QFileInfo::exists(file)) {
    ui.error("Eroare", "Salvarea " + file + " nu exista !");
    return std::nullopt;
  }
  return withProgress(ui, {"Restaurez baza de date...", entryCount(file)},
                      "Restaurare incheiata cu succes !\r\nVa rog sa porniti programul din nou !",
                      [&](const Step& step) { return RestoreDataDirectory(paths.localDataDir, file, step); });
}

std::optional<QList<archive::Entry>> RestoreArchive(const QString& file, const Paths& paths, Interaction& ui) {
  return RestoreArchive([&file] { return file; }, paths, ui);
}

}  // namespace dajdor
