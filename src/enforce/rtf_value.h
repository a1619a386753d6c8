// A value for a placeholder of an RTF model: text from the data, which reaches
// the document exactly as it is, and the control words the program itself puts
// between its parts (the tab stops of a tax or debit line).
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace dajdor::enforce {

// How the placeholder was written in the model decides the case of the value.
enum class LetterCase { AsStored, Upper, Lower };

class RtfValue {
 public:
  RtfValue() = default;
  // Plain text is the usual value, so it converts.
  RtfValue(const QString& text);  // NOLINT(google-explicit-constructor)
  RtfValue(const char* utf8);     // NOLINT(google-explicit-constructor)

  RtfValue& text(const QString& text);
  // A control word such as "tab", written "\tab " with the space that ends it.
  RtfValue& control(const QByteArray& word);

  bool isEmpty() const;
  // The RTF form: in the text, "\" becomes "\\", braces become parentheses (a
  // value never opens or closes a group), every character past ASCII becomes
  // "\'xx" of its Windows-1250 byte ("?" when the code page lacks it); the
  // case change touches the text's letters, never a control word.
  QByteArray rtf(LetterCase letterCase = LetterCase::AsStored) const;

 private:
  struct Part {
    QString text;
    QByteArray controlWord;  // set for a control word, the text is then empty
  };
  QList<Part> parts_;
};

}  // namespace dajdor::enforce
