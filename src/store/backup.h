// Saving the data directory into one archive and restoring it, so that neither
// ever leaves the town hall without its data.
//
// A backup is a copy taken under the directory's read lock (after a leftover
// journal was rolled back) into the system's temporary folder, so a
// transaction of another program is in it whole or not at all; the archive is
// written from it beside the target and renamed over it only complete.
//
// A restore unpacks and checks the whole archive into a staging folder beside
// the data directory first, then puts it in place in one step a crash cannot
// split (store/staged_directory.h).
#pragma once

#include "store/archive_format.h"
#include "store/interaction.h"
#include "store/paths.h"
#include "store/staged_directory.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace dajdor {

// The files of `dataDir` an archive holds, as full paths, by name: plain
// files that are neither hidden nor empty.
QStringList ListFileDir(const QString& dataDir);

// Copies files of `dataDir` (ListFileDir) under the directory's read lock, so
// a transaction of another program is in the copies whole or not at all:
// each to the path `destination` gives for its name (replaced when it
// exists), none when it gives "". Returns the copies; throws StoreError when
// a copy fails.
QStringList CopyUnderReadLock(const QString& dataDir, const std::function<QString(const QString& name)>& destination);

// Writes the archive `file` of `files`; throws StoreError, and leaves an
// existing `file` as it was, when any step fails. `step` is called before
// each file with its index.
QList<archive::Entry> CompressFiles(const QString& file, const QStringList& files,
                                    const std::function<void(int)>& step = {});

// Reads the whole archive `file`, checking every stream, and writes its files
// into the folder `dir` (nullopt: writes nothing). Throws StoreError on the
// first fault; files already written stay.
QList<archive::Entry> DecompressFiles(const QString& file, const std::optional<QString>& dir,
                                      const std::function<void(int)>& step = {});

// A consistent archive of `dataDir` into `file` (see above); throws
// StoreError, with nothing written, when there is nothing to save or a step fails.
QList<archive::Entry> SaveDataDirectory(const QString& dataDir, const QString& file,
                                        const std::function<void(int)>& step = {});
// Replaces the files of `dataDir` by the archive's (see above); throws
// StoreError, with the data directory untouched, when the archive is damaged,
// truncated or foreign or the swap cannot be made.
QList<archive::Entry> RestoreDataDirectory(const QString& dataDir, const QString& file,
                                           const std::function<void(int)>& step = {});
// The "Salveaza baza de date" flow after the file was chosen: the question
// before replacing an existing archive, the progress, the result message.
// The archived files, nullopt when nothing was saved.
std::optional<QList<archive::Entry>> SaveArchive(const QString& file, const Paths& paths, Interaction& ui);
// The "Restaureaza baza de date" flow: refused on a network client, the
// warning, the archive asked of `chooseArchive` ("" when cancelled: nothing
// more), the missing file, the progress, the result.
std::optional<QList<archive::Entry>> RestoreArchive(const std::function<QString()>& chooseArchive,
                                                    const Paths& paths, Interaction& ui);
// The same with the archive already chosen.
std::optional<QList<archive::Entry>> RestoreArchive(const QString& file, const Paths& paths, Interaction& ui);

}  // namespace dajdor
