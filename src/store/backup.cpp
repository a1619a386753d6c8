/*
 * Backs up the data directory and restores it. For a backup, its non-empty files are copied under
 * a shared directory lock into a temporary folder, then streamed into an archive through
 * archive::Writer and a QSaveFile. For a restore, any interrupted restore is finished first, the
 * archive is checked and unpacked through archive::Reader into a staging folder, and only then is
 * that folder put in place. SaveArchive and RestoreArchive add the questions before the work, a
 * progress sized by file or entry count, and the final message. withProgress turns any
 * std::exception into an error message and a nullopt result.
 */
#include "store/backup.h"

#include "store/engine/database.h"
#include "store/engine/storage/file_lock.h"
#include "store/files.h"
#include "store/sql_helpers.h"
#include "store/staged_directory.h"
#include "store/store_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace dajdor {
namespace {

// Used only to size the progress bar. Any failure to open the file or read its count gives 0, and
// the real reading in RestoreDataDirectory reports the fault. Only the count is read here, not the
// entries.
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

// What the progress shows while work runs. The maximum is the number of files for a save and the
// number of archive entries for a restore.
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
      // The scope lives in its own block, so it ends before ui.info shows the success message.
      ProgressScope progress(ui, shown.text, shown.maximum);
      // The index is ignored: each call advances the progress by one. CompressFiles passes 0-based
      // indexes and DecompressFiles 1-based ones, but either way there is one call per file.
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

// Sorted by name. Zero-size files are skipped, so an empty file is neither archived nor counted in
// the progress maximum.
QStringList ListFileDir(const QString& dataDir) {
  QStringList files;
  for (const QFileInfo& entry : QDir(dataDir).entryInfoList(QDir::Files, QDir::Name))
    if (entry.size() > 0) files.append(entry.absoluteFilePath());
  return files;
}

QList<archive::Entry> CompressFiles(const QString& file, const QStringList& files,
                                    const std::function<void(int)>& step) {
  QList<archive::Entry> written;
  // An empty list returns at once: `file` is neither created nor touched, so no empty archive is
  // ever written.
  if (files.isEmpty()) return written;
  // Written beside the target and renamed over it when complete; removed
  // when any step fails.
  QSaveFile out(file);
  if (!out.open(QIODevice::WriteOnly))
    throw StoreError(QStringLiteral("Nu pot crea arhiva %1:\r%2").arg(file, out.errorString()));
  // The Writer writes the count first, so every one of the files.size() add calls must succeed. A
  // throw from add leaves the QSaveFile uncommitted, and the target is then discarded unchanged.
  archive::Writer writer(out, int(files.size()), file);
  for (int i = 0; i < files.size(); ++i) {
    if (step) step(i);
    written.append(writer.add(files[i]));
  }
  // Only a successful commit replaces an existing `file`. A failure here still leaves the old
  // archive as it was.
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
  // The step index starts at 1 here, unlike the 0-based index in CompressFiles.
  for (int i = 1; i <= reader.count(); ++i) {
    if (step) step(i);
    // next and unpack must alternate for every entry. The archive is read as one stream, so each
    // entry is inflated, even when nothing is written, to reach the next header.
    const archive::Entry entry = reader.next();
    // The names of a Windows folder ignore case: a second entry would overwrite the first.
    if (seen.contains(entry.fileName.toUpper()))
      throw StoreError(QStringLiteral("Arhiva %1 este deteriorata: fisierul %2 apare de doua ori.").arg(file, entry.fileName));
    // Upper-cased, so "a.dbf" and "A.DBF" count as the same file.
    seen.insert(entry.fileName.toUpper());
    if (!dir) {
      reader.unpack(entry, nullptr);
    } else {
      const QString path = QDir(*dir).filePath(entry.fileName);
      QFile out(path);
      // Truncate: a file left in the folder under the same name is overwritten, not appended to.
      if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw StoreError(QStringLiteral("Nu pot crea fisierul %1:\r%2").arg(path, out.errorString()));
      reader.unpack(entry, &out);
      // The data is flushed and fsync'ed, so that it is on disk before a restore swaps the folder
      // in.
      if (!out.flush() || ::fsync(out.handle()) != 0)
        throw StoreError(QStringLiteral("Nu pot scrie fisierul %1:\r%2").arg(path, out.errorString()));
    }
    entries.append(entry);
  }
  // Checked after every entry has been written: trailing bytes still fail the whole archive.
  reader.finish();
  return entries;
}

QStringList CopyUnderReadLock(const QString& dataDir, const std::function<QString(const QString&)>& destination) {
  QStringList copies;
  // The shared mode lets other readers go on, while writers, which take the directory exclusively,
  // wait until the copies are done.
  engine::DirectoryLock lock(dataDir.toStdString());
  lock.lock(engine::DirectoryLock::Mode::Shared);
  for (const QString& path : ListFileDir(dataDir)) {
    const QString copy = destination(QFileInfo(path).fileName());
    if (copy.isEmpty()) continue;
    // The old copy is removed first, because QFile::copy does not overwrite an existing
    // destination.
    QFile::remove(copy);
    if (!QFile::copy(path, copy))
      throw StoreError(QStringLiteral("Nu pot copia fisierul %1 in %2.").arg(path, copy));
    copies.append(copy);
  }
  return copies;
}

QList<archive::Entry> SaveDataDirectory(const QString& dataDir, const QString& file,
                                        const std::function<void(int)>& step) {
  // Constructed only for what opening does to the directory. Its name says that a leftover journal
  // is rolled back before the copy, so the copies never hold half of an interrupted write.
  engine::Database rollsBackLeftoverJournal(dataDir.toStdString());
  // Copies taken under the read lock, compressed after it: other programs wait
  // for the copy only, not for the much slower compression.
  QTemporaryDir snapshot(QDir::temp().filePath("dajdor-salvare-XXXXXX"));
  if (!snapshot.isValid())
    throw StoreError(QStringLiteral("Nu pot crea un director temporar pentru salvare:\r%1").arg(snapshot.errorString()));
  const QStringList files =
      CopyUnderReadLock(dataDir, [&](const QString& name) { return QDir(snapshot.path()).filePath(name); });
  // Unlike CompressFiles, which returns quietly on an empty list, a save with nothing to copy is
  // an error.
  if (files.isEmpty())
    throw StoreError(QStringLiteral("Directorul de date %1 nu contine fisiere de salvat.").arg(QDir::toNativeSeparators(dataDir)));
  return CompressFiles(file, files, step);
}

QList<archive::Entry> RestoreDataDirectory(const QString& dataDir, const QString& file,
                                           const std::function<void(int)>& step) {
  // An interrupted earlier restore is completed before a new staging folder is made.
  FinishInterruptedRestore(dataDir);
  StagedDirectory staging(dataDir);
  QList<archive::Entry> entries;
  try {
    // Only a StoreError is reworded, with the note that the current data is untouched. Any other
    // exception passes up unchanged.
    entries = DecompressFiles(file, staging.path(), step);
  } catch (const StoreError& e) {
    throw StoreError(e.message() + QStringLiteral("\rDatele actuale au ramas neschimbate."));
  }
  // Reached only after every stream and the archive's end were checked, so a damaged archive never
  // replaces the data.
  staging.putInPlace();
  return entries;
}

std::optional<QList<archive::Entry>> SaveArchive(const QString& file, const Paths& paths, Interaction& ui) {
  // The question is asked only when the target already exists. Any answer other than Da cancels,
  // with no further message.
  if (QFileInfo::exists(file) &&
      ui.message("Atentionare", "Vreti sa inlocuiti salvarea " + file + "?", Button::Da | Button::Nu,
                 MessageKind::Warning) != Answer::Da)
    return std::nullopt;
  // The maximum is the file count at this moment. The snapshot is taken later, so its count may
  // differ.
  return withProgress(ui, {"Salvez datele actuale...", int(ListFileDir(paths.localDataDir).size())},
                      "Salvare incheiata cu succes !",
                      [&](const Step& step) { return SaveDataDirectory(paths.localDataDir, file, step); });
}

std::optional<QList<archive::Entry>> RestoreArchive(const std::function<QString()>& chooseArchive,
                                                    const Paths& paths, Interaction& ui) {
  // A restore is refused when the data directory is not local.
  if (!paths.isLocal()) {
    ui.error("Restaurare baza de date", "Utilizati o baza de date din retea!\rNu puteti face restaurarea!");
    return std::nullopt;
  }
  if (ui.message("Restaurare date", "ATENTIE!\rPrin restaurare se pierd datele existente! Continuam?",
                 Button::Da | Button::Nu, MessageKind::Warning) != Answer::Da)
    return std::nullopt;
  // The archive is asked for only after the warning was accepted.
  const QString file = chooseArchive();
  if (file.isEmpty()) return std::nullopt;
  if (!QFileInfo::exists(file)) {
    ui.error("Eroare", "Salvarea " + file + " nu exista !");
    return std::nullopt;
  }
  // entryCount gives 0 for an unreadable file. The restore then fails inside withProgress with the
  // reader's message.
  return withProgress(ui, {"Restaurez baza de date...", entryCount(file)},
                      "Restaurare incheiata cu succes !\r\nVa rog sa porniti programul din nou !",
                      [&](const Step& step) { return RestoreDataDirectory(paths.localDataDir, file, step); });
}

// Wraps the given file as a chooser, so every check of the main flow still applies.
std::optional<QList<archive::Entry>> RestoreArchive(const QString& file, const Paths& paths, Interaction& ui) {
  return RestoreArchive([&file] { return file; }, paths, ui);
}

}  // namespace dajdor
