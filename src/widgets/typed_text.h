// A rule every typed text of the program passes through before any input sees
// it: keys and input-method text alike, in line edits, combos and memos.
#pragma once

#include <QString>

#include <functional>

class QApplication;

namespace dajdor {

using TypedTextRule = std::function<QString(const QString&)>;

// From now on, the text of every key press and input-method commit is `rule`'s
// result; keys whose text the rule keeps reach their input untouched. A later
// call replaces the rule; an empty rule keeps every text.
void rewriteTypedText(QApplication& app, TypedTextRule rule);

}  // namespace dajdor
