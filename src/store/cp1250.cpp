/*
 * Converts between Windows-1250 bytes and QString through the engine's UTF-8 codec. It also maps
 * the Romanian comma-below letters to the cedilla forms the code page has.
 */
#include "store/cp1250.h"

#include "store/engine/codepage.h"

#include <string>

namespace dajdor::cp1250 {

QString decode(const QByteArray& bytes) {
  return QString::fromStdString(engine::codepage::toUtf8(std::string_view(bytes.constData(), bytes.size())));
}

// `out` is appended to only on success. On failure it stays as it was, and `bad` holds the
// character that could not be converted.
bool encode(const QString& text, QByteArray& out, QString& bad) {
  std::string bytes;
  std::string badChar;
  if (!engine::codepage::fromUtf8(text.toStdString(), bytes, badChar)) {
    bad = QString::fromStdString(badChar);
    return false;
  }
  out.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
  return true;
}

QString cedillaLetters(const QString& text) {
  // Pairs ș→ş, ț→ţ, Ș→Ş and Ț→Ţ. All other characters pass through unchanged.
  static constexpr struct {
    char16_t comma;
    char16_t cedilla;
  } kLetters[] = {{u'\u0219', u'\u015F'}, {u'\u021B', u'\u0163'}, {u'\u0218', u'\u015E'}, {u'\u021A', u'\u0162'}};
  QString result = text;
  for (const auto& letter : kLetters) result.replace(QChar(letter.comma), QChar(letter.cedilla));
  return result;
}

// Cedilla forms first, then upper case, so both spellings end up with the same key.
QString searchKey(const QString& text) { return cedillaLetters(text).toUpper(); }

}  // namespace dajdor::cp1250
