// Windows-1250, the code page of the tables and of every text file the program
// shares with the town hall's other tools (settings file, village list), over
// the engine's codec; and the one rule for the Romanian letters it lacks.
#pragma once

#include <QByteArray>
#include <QString>

namespace dajdor::cp1250 {

QString decode(const QByteArray& bytes);
// Appends the code-page form of `text` to `out`; false, with the first
// character that has no such form in `bad`, when it cannot be written. The
// Romanian comma-below letters become their cedilla forms.
bool encode(const QString& text, QByteArray& out, QString& bad);

// A Romanian keyboard types ș ț Ș Ț (comma below); the code page, and so every
// stored text, has only ş ţ Ş Ţ (cedilla). The text with the comma-below
// letters written in their cedilla forms, every other character unchanged.
// Typed text goes through it, and both sides of every text comparison.
QString cedillaLetters(const QString& text);
// How a search compares a typed text with a stored one: cedilla letters, upper
// case, so "bălan ș" and "BĂLAN Ş" are one text.
QString searchKey(const QString& text);

}  // namespace dajdor::cp1250
