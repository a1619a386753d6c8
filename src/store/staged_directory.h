// Replacing every file of the data directory at once, so that a failure or a
// crash leaves either the old files or the new ones, never a mixture (a
// restore, the new year's takeover).
//
// The new files are built in a staging folder beside the data directory
// ("<dir>.restaurare-XXXXXX"). Only when all are there and flushed to the disk,
// under the directory's write lock, the data directory is renamed to a dated
// folder ("<dir>.inlocuit-<date>") and the staging folder renamed in its place;
// the replaced folder's subfolders move into it and the dated folder is removed
// at the end. A replacement killed between the two renames is finished
// backwards by FinishInterruptedRestore: the old data come back.
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace dajdor {

class StagedDirectory {
 public:
  // Throws StoreError when the folder cannot be made beside `dataDir`.
  explicit StagedDirectory(QString dataDir);
  // The staging folder; removed with this object unless it was put in place.
  QString path() const { return staging_.path(); }
  // The staged files take the data directory's place (see above); throws
  // StoreError, with the data directory untouched, when the swap cannot be made.
  void putInPlace();

 private:
  QString dataDir_;
  QTemporaryDir staging_;
};

// Puts back the data directory a killed replacement left renamed, and removes
// the staging and dated folders a replacement left. Called at start-up.
void FinishInterruptedRestore(const QString& dataDir);

}  // namespace dajdor
