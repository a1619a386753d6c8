// Which village a typed village is. Villages are kept as the town hall wrote
// them (mixed case, with or without diacritics); a village typed again in
// another case or without its diacritics is the same village, never a new one.
#pragma once

#include <QString>
#include <QStringList>

namespace dajdor::reg {

// The village `typed` names among the `known` ones, spelled as known; the
// typed text, its blanks cleaned, when it names none of them (a new village).
//
// Two spellings name one village when they are equal letter for letter after
// blanks are cleaned, case is ignored and the marks of the letters are dropped:
// ş and ș are s, ţ and ț are t, ă and â are a, î is i ("VALEA SEACA" is "Valea
// Seacă"). When several known villages fit, the first that fits more closely
// wins: the very same text, then the same letters with the same diacritics
// (ş and ș as one), then one that differs only in diacritics.
QString villageSpelling(const QString& typed, const QStringList& known);

}  // namespace dajdor::reg
