/*
 * Turns a value's parts into RTF bytes. Each text part first gets the requested letter case and is
 * then escaped one character at a time. Each control word is written as a backslash, the word and
 * the space that ends it.
 */
#include "enforce/rtf_value.h"

#include "store/cp1250.h"

namespace dajdor::enforce {
namespace {

// Romanian letters change case too: a name in capitals with "â" left small
// ("VâRDENI") is no name at all. A letter whose other case Windows-1250 lacks
// (µ) stays as it is.
bool inCodePage(QChar c) {
  // ASCII passes without the codec; a character past ASCII counts only when it encodes to exactly
  // one Windows-1250 byte.
  if (c.unicode() < 128) return true;
  QByteArray byte;
  QString bad;
  return cp1250::encode(QString(c), byte, bad) && byte.size() == 1;
}

QString withCase(const QString& text, LetterCase letterCase) {
  if (letterCase == LetterCase::AsStored) return text;
  QString out = text;
  for (QChar& c : out) {
    const QChar changed = letterCase == LetterCase::Upper ? c.toUpper() : c.toLower();
    // A case change is kept only when its result is in the code page; otherwise the letter stays
    // as stored.
    if (inCodePage(changed)) c = changed;
  }
  return out;
}

void appendEscaped(const QString& text, QByteArray& out) {
  for (QChar c : text) {
    if (c == u'\\') {
      out += "\\\\";
    } else if (c == u'{') {
      out += '(';
    } else if (c == u'}') {
      out += ')';
    } else if (c.unicode() < 128) {
      out += static_cast<char>(c.unicode());
    } else {
      QByteArray byte;
      QString bad;
      // A character that fails to encode, or encodes to more than one byte, becomes "?". A single
      // byte 0xE2 is written as "\'e2", because toHex gives lowercase digits.
      if (!cp1250::encode(QString(c), byte, bad) || byte.size() != 1) {
        out += '?';
        continue;
      }
      out += "\\'" + byte.toHex();
    }
  }
}

}  // namespace

RtfValue::RtfValue(const QString& text) { this->text(text); }

RtfValue::RtfValue(const char* utf8) : RtfValue(QString::fromUtf8(utf8)) {}

RtfValue& RtfValue::text(const QString& text) {
  if (!text.isEmpty()) parts_.append({text, {}});
  return *this;
}

RtfValue& RtfValue::control(const QByteArray& word) {
  parts_.append({{}, word});
  return *this;
}

bool RtfValue::isEmpty() const { return parts_.isEmpty(); }

QByteArray RtfValue::rtf(LetterCase letterCase) const {
  QByteArray out;
  for (const Part& part : parts_) {
    if (part.controlWord.isEmpty())
      appendEscaped(withCase(part.text, letterCase), out);
    else
      out += '\\' + part.controlWord + ' ';
  }
  return out;
}

}  // namespace dajdor::enforce
