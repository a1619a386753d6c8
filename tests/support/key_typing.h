// Typing any text into a widget as a keyboard does, key by key with each key's
// text. QTest::keyClicks only carries Latin-1, so letters such as ș or ă go so.
#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

namespace dajdor::testing {

inline void typeKeys(QWidget* input, const QString& text) {
  for (const QChar c : text) {
    QTest::sendKeyEvent(QTest::Press, input, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, input, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
}

}  // namespace dajdor::testing
