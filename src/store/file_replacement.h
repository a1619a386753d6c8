// Replacing a small file (Dajdor.set) so that no reader, crash or full disk
// ever leaves it partly written.
//
// The new content goes to a temporary copy "<name>.XXXXXX" in the same folder;
// every write is checked, the copy is flushed to the disk, then renamed over
// the file, and the folder is flushed so the new name lasts. When any step
// before the rename fails, the copy is removed and the old file stays as it
// was. A folder that is not writable while the file is gets the content in
// place, once the disk has granted the room for it.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace dajdor {

struct ReplaceFailure {
  int code = 0;  // errno of the step that failed
  QString text;  // the system's description
  bool diskFull() const;
};

// nullopt when the file now holds `bytes`.
std::optional<ReplaceFailure> replaceFileWhole(const QString& path, const QByteArray& bytes);

// Removes the temporary copies of `path` a replacement left when it was killed
// between creating and renaming them: only names "<name>." followed by six
// letters or digits. The caller holds the lock that serialises replacements.
void removeReplacementLeftovers(const QString& path);

// Test seam: the next replacement fails at `step` with `code`, as the system
// would (ENOSPC on a write to a full disk).
enum class ReplaceStep { Create, Write, Sync, Rename };
void failNextReplacement(ReplaceStep step, int code);

}  // namespace dajdor
