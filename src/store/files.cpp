/*
 * Finds files in a folder whatever the case of their names, and picks numbered scratch or result
 * file names, reusing a leftover by deleting it unless an office lock file beside it or this run's
 * own handout protects it. TempFileName and ResultFileName share firstFreeName and differ only in
 * the set of names it must pass over, and OutputFileName falls back to ResultFileName when the
 * path asked for is held open. The remaining functions remove leftover work tables and copy, empty
 * or delete folders.
 */
#include "store/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace dajdor {

QString fileInDir(const QString& dir, const QString& name) {
  const QDir folder(dir);
  // The exact name is tried first, so the usual case needs no folder listing.
  if (QFileInfo::exists(folder.filePath(name))) return folder.filePath(name);
  const QStringList found = folder.entryList({name}, QDir::Files | QDir::Hidden | QDir::System);
  for (const QString& entry : found) {
    // The name also acts as a filter pattern, so the comparison keeps only entries equal to it
    // apart from case.
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder.filePath(entry);
  }
  return folder.filePath(name);
}

namespace {

// An office program's lock file beside a file says it is still in use (deleting
// or replacing it is allowed here even while a program has it open).
bool heldOpen(const QFileInfo& info) {
  return QFileInfo::exists(info.dir().filePath(".~lock." + info.fileName() + "#"));
}

// The first free name, `kept` names passed over while their file exists.
QString firstFreeName(const QString& dir, const QString& prefix, const QString& ext, const QSet<QString>& kept) {
  // n runs from 0 to 100 inclusive: 101 candidate names.
  for (int n = 0; n <= 100; ++n) {
    const QString name = QDir(dir).filePath(prefix + QString::number(n) + ext);
    const QFileInfo info(name);
    // A broken symbolic link does not exist but is still a link, so it is never taken as free; it
    // fails the isFile test below as well.
    if (!info.exists() && !info.isSymLink()) return name;
    // Reached only for a name whose file exists, so a kept name is passed over only while its file
    // is there.
    if (kept.contains(name)) continue;
    if (heldOpen(info)) continue;
    // A folder of that name is never taken for a scratch file.
    if (info.isFile() && QFile::remove(name)) return name;
  }
  // Empty when every one of the 101 names is kept, held open, not a plain file, or could not be
  // removed.
  return QString();
}

}  // namespace

QString TempFileName(const QString& dir, const QString& prefix, const QString& ext) {
  return firstFreeName(dir, prefix, ext, {});
}

QString ResultFileName(const QString& dir, const QString& prefix, const QString& ext) {
  // The set lasts for the process and only grows: every result name this run handed out is
  // remembered.
  static QSet<QString> givenOut;
  const QString name = firstFreeName(dir, prefix, ext, givenOut);
  if (!name.isEmpty()) givenOut.insert(name);
  return name;
}

QString OutputFileName(const QString& path) {
  const QFileInfo info(path);
  if (!heldOpen(info)) return path;
  // For "Raport.xlsx" held open this asks for "Raport<n>.xlsx" beside it; a name with no suffix
  // gets no dot.
  const QString suffix = info.suffix().isEmpty() ? QString() : "." + info.suffix();
  return ResultFileName(info.absolutePath(), info.completeBaseName(), suffix);
}

const QStringList& scratchTablePrefixes() {
  static const QStringList prefixes = {"Impozite", "Taxe", "Debite", "Gospo", "BordSel"};
  return prefixes;
}

void removeLeftoverScratchTables(const QString& programFolder) {
  const QDir folder(programFolder);
  const QString alternatives = scratchTablePrefixes().join('|');
  // "Taxe12.dbf" matches, "TAXE7.DBF" matches too since case is ignored, but "Taxe1234.dbf" does
  // not because at most three digits are allowed.
  const QRegularExpression leftover("^((" + alternatives + ")\\d{1,3}|Detalii)\\.dbf$",
                                    QRegularExpression::CaseInsensitiveOption);
  // Without QDir::Hidden, hidden files are not listed and so never removed.
  for (const QString& name : folder.entryList(QDir::Files)) {
    if (leftover.match(name).hasMatch()) QFile::remove(folder.filePath(name));
  }
}

bool DeleteDirectory(const QString& path) {
  // An empty path is refused, so it is never taken as the current folder.
  if (path.isEmpty()) return false;
  QDir dir(path);
  if (!dir.exists()) return true;
  return dir.removeRecursively();
}

bool CopyDirectory(const QString& from, const QString& to) {
  const QDir source(from);
  const QDir target(to);
  if (from.isEmpty() || to.isEmpty() || !source.exists() || !target.exists()) return false;
  const QStringList files = source.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& file : files) {
    const QString destination = target.filePath(file);
    // QFile::copy does not overwrite an existing file, so the old one is removed first.
    if (QFileInfo::exists(destination) && !QFile::remove(destination)) return false;
    if (!QFile::copy(source.filePath(file), destination)) return false;
  }
  return true;
}

void GolesteDir(const QString& dir) {
  if (dir.isEmpty()) return;
  const QDir folder(dir);
  // A file that cannot be removed is skipped silently.
  for (const QString& file : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) QFile::remove(folder.filePath(file));
}

}  // namespace dajdor
