/*
 * Reads and edits a settings file in INI form, one line at a time. IniDocument loads the whole
 * file into Line records through parseLine and finds sections and keys case-insensitively. It
 * edits or inserts lines in place and saves every line from its raw text. Each SettingsFile call
 * loads the file afresh. Writers take FileLock on the ".lock" file beside it before loading and
 * hold it through the save, so each read-modify-write happens entirely under the lock. Counters
 * are stored as text and checked by counterValue before any value is handed out.
 */
#include "store/settings_file.h"

#include "store/cp1250.h"
#include "store/file_lock.h"
#include "store/file_replacement.h"
#include "store/store_error.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace dajdor {
namespace {

// One line of the file as read, with what the parser made of it. Lines are
// written back from `raw`, so whatever is not understood survives a write.
struct Line {
  enum class Kind { Blank, Comment, Section, Pair, Damaged };
  Kind kind = Kind::Blank;
  QString raw;
  QString name;   // section or key
  QString value;  // of a pair
};

// Example: "  Port = 80 " becomes a Pair with name "Port" and value "80". The control-character
// check runs on the raw text first, so a stray CR or NUL marks the whole line Damaged.
Line parseLine(const QString& raw) {
  Line line;
  line.raw = raw;
  const QString text = raw.trimmed();
  for (const QChar c : raw) {
    if (c.unicode() < 0x20 && c != QLatin1Char('\t')) {
      line.kind = Line::Kind::Damaged;
      return line;
    }
  }
  if (text.isEmpty()) return line;
  if (text.startsWith(QLatin1Char(';')) || text.startsWith(QLatin1Char('#'))) {
    line.kind = Line::Kind::Comment;
    return line;
  }
  if (text.startsWith(QLatin1Char('['))) {
    const qsizetype close = text.indexOf(QLatin1Char(']'));
    // "[]", "[ ]" and "[Server" without a closing bracket are Damaged. Text after the ']' is
    // ignored, so "[Server] x" is section Server.
    const QString name = close > 0 ? text.mid(1, close - 1).trimmed() : QString();
    line.kind = name.isEmpty() ? Line::Kind::Damaged : Line::Kind::Section;
    line.name = name;
    return line;
  }
  const qsizetype equals = text.indexOf(QLatin1Char('='));
  // equals > 0 requires a key before the '='. Both "=5" and a line with no '=' are Damaged.
  const QString key = equals > 0 ? text.left(equals).trimmed() : QString();
  if (key.isEmpty()) {
    line.kind = Line::Kind::Damaged;
    return line;
  }
  line.kind = Line::Kind::Pair;
  line.name = key;
  // Only the first '=' splits the line: "A=b=c" has value "b=c", and "K=" is a pair with an empty
  // value.
  line.value = text.mid(equals + 1).trimmed();
  return line;
}

class IniDocument {
 public:
  static IniDocument load(const QString& path) {
    IniDocument doc;
    QFile file(path);
    // A missing file is an empty document rather than an error. Reads then find nothing, and a
    // write creates the file.
    if (!file.exists()) return doc;
    if (!file.open(QIODevice::ReadOnly)) {
      throw StoreError(QStringLiteral("Nu pot citi fisierul de setari %1:\r%2").arg(path, file.errorString()));
    }
    QString text = cp1250::decode(file.readAll());
    // One final line ending is dropped so that it does not become an extra Blank line. Splitting
    // on '\n' and then stripping '\r' reads both LF and CRLF: "a\r\nb\r\n" gives the lines "a" and
    // "b".
    if (text.endsWith(QLatin1Char('\n'))) text.chop(1);
    // An empty file gives no lines at all, instead of one blank line.
    if (text.isEmpty()) return doc;
    for (QString raw : text.split(QLatin1Char('\n'))) {
      if (raw.endsWith(QLatin1Char('\r'))) raw.chop(1);
      doc.lines_.append(parseLine(raw));
    }
    return doc;
  }

  // Only the first matching pair in the first matching section is read. Later duplicates are
  // ignored.
  std::optional<QString> value(const QString& section, const QString& key) const {
    const std::optional<qsizetype> at = find(section, key);
    if (!at) return std::nullopt;
    return lines_[*at].value;
  }

  void set(const QString& section, const QString& key, const QString& value) {
    const QString raw = key + QLatin1Char('=') + value;
    if (const std::optional<qsizetype> at = find(section, key)) {
      // The key keeps the spelling it already has in the file.
      lines_[*at] = parseLine(lines_[*at].name + QLatin1Char('=') + value);
      return;
    }
    const std::optional<qsizetype> header = findSection(section);
    if (!header) {
      // A new section is appended at the end of the file, with no blank line before it.
      lines_.append(parseLine(QLatin1Char('[') + section + QLatin1Char(']')));
      lines_.append(parseLine(raw));
      return;
    }
    // After the section's last non-blank line, before the blanks that part it
    // from the next section.
    qsizetype insertAt = *header + 1;
    // Example: with the header at index 3, a pair at 4, a blank at 5 and the next section at 6,
    // insertAt moves from 4 to 5. The new pair lands after the pair and before the blank.
    for (qsizetype i = *header + 1; i < lines_.size() && lines_[i].kind != Line::Kind::Section; ++i) {
      if (lines_[i].kind != Line::Kind::Blank) insertAt = i + 1;
    }
    lines_.insert(insertAt, parseLine(raw));
  }

  void save(const QString& path) const {
    QByteArray bytes;
    for (const Line& line : lines_) {
      QString bad;
      // Every line is encoded before anything is written, so a character that cp1250 cannot hold
      // throws and leaves the file untouched.
      if (!cp1250::encode(line.raw, bytes, bad)) {
        throw StoreError(QStringLiteral("Caracterul \"%1\" nu poate fi scris in fisierul de setari %2.").arg(bad, path));
      }
      // Every line ends in CRLF, including the last one, which load then drops again.
      bytes += "\r\n";
    }
    // The failure value separates a full disk, which gets its own message, from any other write
    // error.
    if (const auto failed = replaceFileWhole(path, bytes)) {
      if (failed->diskFull()) {
        throw StoreError(QStringLiteral("Discul este plin: fisierul de setari %1 nu a putut fi scris.\r"
                                        "Eliberati spatiu si reluati operatia.")
                             .arg(path));
      }
      throw StoreError(QStringLiteral("Nu pot scrie fisierul de setari %1:\r%2").arg(path, failed->text));
    }
  }

  QList<int> damagedLines() const {
    QList<int> numbers;
    // Load drops only the final line ending, so index i is line i + 1 of the file.
    for (qsizetype i = 0; i < lines_.size(); ++i) {
      if (lines_[i].kind == Line::Kind::Damaged) numbers.append(static_cast<int>(i + 1));
    }
    return numbers;
  }

 private:
  // The first section of that name, as the Windows INI functions read it.
  std::optional<qsizetype> findSection(const QString& section) const {
    // A later section of the same name is never read or written.
    for (qsizetype i = 0; i < lines_.size(); ++i) {
      if (lines_[i].kind == Line::Kind::Section && lines_[i].name.compare(section, Qt::CaseInsensitive) == 0) return i;
    }
    return std::nullopt;
  }

  std::optional<qsizetype> find(const QString& section, const QString& key) const {
    const std::optional<qsizetype> header = findSection(section);
    if (!header) return std::nullopt;
    // The scan ends at the next section header. Damaged, blank and comment lines inside a section
    // are skipped without ending it.
    for (qsizetype i = *header + 1; i < lines_.size() && lines_[i].kind != Line::Kind::Section; ++i) {
      if (lines_[i].kind == Line::Kind::Pair && lines_[i].name.compare(key, Qt::CaseInsensitive) == 0) return i;
    }
    return std::nullopt;
  }

  QList<Line> lines_;
};

void checkWritable(const QString& section, const QString& key, const QString& value) {
  const auto breaksLine = [](const QString& text) {
    return text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'));
  };
  const QString name = key.trimmed();
  // Each rejected form would read back as something else. A ']' ends the header early, a key with
  // '=' splits wrongly, and a key starting with '[' or ';' parses as a section or a comment. A
  // line break would split the line in two.
  if (section.trimmed().isEmpty() || section.contains(QLatin1Char(']')) || breaksLine(section) ||
      name.isEmpty() || name.contains(QLatin1Char('=')) || name.startsWith(QLatin1Char('[')) ||
      name.startsWith(QLatin1Char(';')) || breaksLine(key) || breaksLine(value)) {
    throw StoreError(QStringLiteral("Valoarea \"%1\" din sectiunea \"%2\" nu poate fi scrisa in fisierul de setari:\r"
                                    "numele sau valoarea contine caractere nepermise.")
                         .arg(key, section));
  }
}

QString lockPath(const QString& path) { return path + QStringLiteral(".lock"); }

// A stored counter as a number; empty or missing counts as 1. Anything but a
// whole number of at least 1 stops the caller before it hands out a value.
qint64 counterValue(const QString& path, const QString& section, const QString& key, const QString& text) {
  if (text.isEmpty()) return 1;
  bool ok = false;
  // Text such as "12x" or "1.5" fails to convert, and "0" and "-3" fail the lower bound. Both
  // cases throw before any value is used.
  const qint64 value = text.toLongLong(&ok);
  if (!ok || value < 1) {
    throw StoreError(QStringLiteral("Contorul %1 din sectiunea %2 a fisierului %3 are valoarea \"%4\",\r"
                                    "care nu este un numar intreg pozitiv. Corectati valoarea in fisier.")
                         .arg(key, section, path, text));
  }
  return value;
}

}  // namespace

SettingsFile::SettingsFile(QString path) : path_(std::move(path)) {}

QString SettingsFile::ReadSetting(const QString& section, const QString& key) const {
  return IniDocument::load(path_).value(section, key).value_or(QString());
}

void SettingsFile::WriteSetting(const QString& section, const QString& key, const QString& value) {
  // Input is checked before locking, so bad input never holds the lock.
  checkWritable(section, key, value);
  FileLock lock(lockPath(path_));
  IniDocument doc = IniDocument::load(path_);
  // Key and value are trimmed because parseLine trims them on every read.
  doc.set(section, key.trimmed(), value.trimmed());
  doc.save(path_);
}

QString SettingsFile::ReadCounter(const QString& section, const QString& key) const {
  const QString value = ReadSetting(section, key);
  // The stored text is returned without the whole-number check that counterNumber applies.
  return value.isEmpty() ? QStringLiteral("1") : value;
}

qint64 SettingsFile::counterNumber(const QString& section, const QString& key) const {
  return counterValue(path_, section, key, ReadSetting(section, key));
}

QString SettingsFile::NextCounter(const QString& section, const QString& key) {
  return QString::number(reserveCounter(section, key, 1));
}

qint64 SettingsFile::reserveCounter(const QString& section, const QString& key, qint64 count,
                                   const std::function<qint64()>& atLeast) {
  checkWritable(section, key, QString());
  FileLock lock(lockPath(path_));
  IniDocument doc = IniDocument::load(path_);
  // Example: stored "41", count 5 and atLeast returning 50 give value 50. The call stores "55" and
  // returns 50, handing out 50 through 54. atLeast runs under the lock, so no other writer moves
  // the counter in between.
  qint64 value = counterValue(path_, section, key, doc.value(section, key).value_or(QString()));
  if (atLeast) value = std::max(value, atLeast());
  doc.set(section, key.trimmed(), QString::number(value + count));
  doc.save(path_);
  return value;
}

void SettingsFile::raiseCounters(const QList<CounterFloor>& floors) {
  // Every key is checked before the lock is taken, so one bad name throws before any counter
  // changes.
  for (const CounterFloor& f : floors) checkWritable(f.section, f.key, QString());
  FileLock lock(lockPath(path_));
  IniDocument doc = IniDocument::load(path_);
  bool changed = false;
  for (const CounterFloor& f : floors) {
    const qint64 value = counterValue(path_, f.section, f.key, doc.value(f.section, f.key).value_or(QString()));
    // Counters are only raised. A stored 120 with floor 100 stays 120, while an empty counter,
    // which counts as 1, with floor 100 becomes "100".
    if (value >= f.atLeast) continue;
    doc.set(f.section, f.key.trimmed(), QString::number(f.atLeast));
    changed = true;
  }
  // The file is rewritten only when some counter actually rose.
  if (changed) doc.save(path_);
}

void SettingsFile::WriteCounter(const QString& section, const QString& key, const QString& value) {
  // A counter is written as a plain setting, with no whole-number check.
  WriteSetting(section, key, value);
}

void SettingsFile::removeLeftoverCopies() {
  // Cleanup runs under the same lock as the writers, so it does not touch the temporary copy of a
  // write still in progress.
  FileLock lock(lockPath(path_));
  removeReplacementLeftovers(path_);
}

QList<int> SettingsFile::damagedLines() const { return IniDocument::load(path_).damagedLines(); }

QString SettingsFile::damageReport() const {
  const QList<int> lines = damagedLines();
  if (lines.isEmpty()) return QString();
  QStringList numbers;
  for (const int line : lines) numbers.append(QString::number(line));
  return QStringLiteral("Fisierul de setari %1 are randuri deteriorate (%2).\r"
                        "Au fost folosite doar valorile intacte; randurile deteriorate au ramas neschimbate.")
      .arg(path_, numbers.join(QStringLiteral(", ")));
}

}  // namespace dajdor
