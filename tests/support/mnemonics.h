// Alt+letter must reach one control: the buttons, check boxes and labels of
// one window never underline the same letter (Qt would otherwise move between
// them on each press instead of pressing one).
#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QStringList>
#include <QWidget>

namespace dajdor::testing {

// The letters that more than one control of `window` underlines, each with the
// captions that share it ("I: &Istoric chitante | &Inchide"); empty when each
// letter is its control's own. Controls of other windows inside it (dialogs it
// owns) are left to their own check.
inline QStringList sharedMnemonics(const QWidget* window) {
  QMap<QString, QStringList> captionsByLetter;
  const auto note = [&](const QWidget* control, const QString& caption) {
    if (control->window() != window) return;
    const QKeySequence letter = QKeySequence::mnemonic(caption);
    if (!letter.isEmpty()) captionsByLetter[letter.toString()].append(caption);
  };
  for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) note(button, button->text());
  for (const QGroupBox* box : window->findChildren<QGroupBox*>()) note(box, box->title());
  for (const QLabel* label : window->findChildren<QLabel*>())
    if (label->buddy()) note(label, label->text());
  QStringList shared;
  for (auto it = captionsByLetter.cbegin(); it != captionsByLetter.cend(); ++it)
    if (it.value().size() > 1) shared.append(it.key() + ": " + it.value().join(" | "));
  return shared;
}

}  // namespace dajdor::testing
