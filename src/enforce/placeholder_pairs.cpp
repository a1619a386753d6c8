#include "enforce/placeholder_pairs.h"

namespace dajdor::enforce {
namespace {

// Keys are found ignoring the case of ASCII letters, as the models' authors
// type them: a line is searched in small letters (the same length, as only
// ASCII letters change), kept alongside it as values go in.
QByteArray folded(const QByteArray& text) { return text.toLower(); }

// "[NUMEP]" asks for capitals, "[dl]" for small letters, "[NumeP]" for the
// value as stored; a short placeholder such as "[D]" keeps the value as stored.
LetterCase caseAskedBy(const QByteArray& matched) {
  if (matched.size() <= 3) return LetterCase::AsStored;
  if (matched == matched.toUpper()) return LetterCase::Upper;
  if (matched == matched.toLower()) return LetterCase::Lower;
  return LetterCase::AsStored;
}

const QByteArray kEmptyValueDots = "..........";

}  // namespace

void PlaceholderPairs::add(const QByteArray& key, const RtfValue& value) {
  keys_.append(key);
  foldedKeys_.append(folded(key));
  values_.append(value);
}

void PlaceholderPairs::clear() {
  keys_.clear();
  foldedKeys_.clear();
  values_.clear();
  repeatCursor_ = -1;
}

int PlaceholderPairs::equalKeysAfter(int n) const {
  int count = 0;
  while (n + count + 1 < keys_.size() && keys_[n + count + 1] == keys_[n]) ++count;
  return count;
}

bool PlaceholderPairs::cursorHoldsKey(int n) const {
  return repeatCursor_ >= 0 && keys_[repeatCursor_] == keys_[n];
}

QByteArray PlaceholderPairs::replaceBodyLine(QByteArray line) {
  bool anyFound = false;
  QByteArray foldedLine = folded(line);
  for (int n = 0; n < keys_.size(); ++n) {
    if (keys_[n].isEmpty()) continue;
    qsizetype at = foldedLine.indexOf(foldedKeys_[n]);
    while (at >= 0) {
      anyFound = true;
      if (cursorHoldsKey(n)) n = repeatCursor_;  // the next pending value of a repeated placeholder
      QByteArray value = values_[n].rtf(caseAskedBy(line.mid(at, keys_[n].size())));
      if (value.isEmpty()) value = kEmptyValueDots;
      line.replace(at, keys_[n].size(), value);
      foldedLine.replace(at, keys_[n].size(), folded(value));
      const int run = 1 + equalKeysAfter(n);
      if (run > 1) {
        repeatCursor_ = n + 1;
        n += run - 1;
      } else if (cursorHoldsKey(n)) {
        repeatCursor_ = -1;  // the last value of the repeated placeholder was used
      }
      // Past the value, so a value that holds its own placeholder is not taken again.
      at = foldedLine.indexOf(foldedKeys_[n], at + value.size());
    }
  }
  if (!anyFound) repeatCursor_ = -1;
  return line;
}

QList<QByteArray> PlaceholderPairs::bodyLineCopies(const QByteArray& line) {
  QList<QByteArray> copies{replaceBodyLine(line)};
  while (repeatCursor_ >= 0) {
    const int before = repeatCursor_;
    copies.append(replaceBodyLine(line));
    if (repeatCursor_ >= 0 && repeatCursor_ <= before) {
      repeatCursor_ = -1;  // two repeated placeholders on one line would take turns for ever
      break;
    }
  }
  return copies;
}

QByteArray PlaceholderPairs::replaceWholeFileLine(const QByteArray& line) const {
  struct Piece {
    QByteArray bytes;
    bool inserted;
  };
  QList<Piece> pieces{{line, false}};
  for (int n = 0; n < keys_.size(); ++n) {
    if (keys_[n].isEmpty()) continue;
    const QByteArray value = values_[n].rtf();
    QList<Piece> next;
    for (const Piece& piece : pieces) {
      if (piece.inserted) {
        next.append(piece);
        continue;
      }
      qsizetype from = 0;
      const QByteArray foldedPiece = folded(piece.bytes);
      for (qsizetype at = foldedPiece.indexOf(foldedKeys_[n]); at >= 0; at = foldedPiece.indexOf(foldedKeys_[n], from)) {
        next.append({piece.bytes.mid(from, at - from), false});
        next.append({value, true});
        from = at + keys_[n].size();
      }
      next.append({piece.bytes.mid(from), false});
    }
    pieces = next;
  }
  QByteArray out;
  for (const Piece& piece : pieces) out += piece.bytes;
  return out;
}

}  // namespace dajdor::enforce
