/*
 * Checks CnpEdit key by key and as a whole. A table of key presses, each applied to a fresh edit
 * with a given text, caret and selection, fixes the resulting text and caret: which digits are
 * taken, where they go, the length and dash limits, deletion, and refusals. A second test checks
 * the answers the edit gives about its text: whether it is correct, with and without an empty
 * value allowed, the sex and the birth date. It also checks that Enter is left unaccepted, so it
 * reaches the window.
 */
#include "register/ui/cnp_edit_widget.h"
#include "store/qt_printers.h"

#include <QTest>

#include <gtest/gtest.h>

namespace dajdor::reg {
namespace {

struct KeyCase {
  const char* before;
  int cursor;
  // For example, {"180", 1, 1, Key_9} selects the "8" and replaces it, giving "190" with the caret
  // at 2.
  int selectionLength;  // selected from the cursor onwards
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* after;
  int cursorAfter;
};

TEST(CnpEdit, TakesDigitsOnlyAndEditsAtTheCaret) {
  const KeyCase cases[] = {
      {"180", 1, 0, Qt::Key_5, Qt::NoModifier, "1580", 2},
      {"180", 3, 0, Qt::Key_7, Qt::KeypadModifier, "1807", 4},  // the numeric keypad
      {"180", 1, 1, Qt::Key_9, Qt::NoModifier, "190", 2},        // replaces the selection
      {"0", 1, 0, Qt::Key_4, Qt::NoModifier, "4", 1},            // a lone zero goes
      {"1800101221144", 5, 0, Qt::Key_1, Qt::NoModifier, "1800101221144", 5},  // full
      {"18-0", 2, 0, Qt::Key_1, Qt::NoModifier, "18-0", 2},      // not before a dash
      {"180", 3, 0, Qt::Key_A, Qt::NoModifier, "180", 3},
      {"180", 3, 0, Qt::Key_V, Qt::ControlModifier, "180", 3},    // no pasting
      {"180", 2, 0, Qt::Key_Backspace, Qt::NoModifier, "10", 1},
      {"180", 0, 0, Qt::Key_Backspace, Qt::NoModifier, "180", 0},
      {"180", 0, 2, Qt::Key_Backspace, Qt::NoModifier, "0", 0},
      {"180", 1, 0, Qt::Key_Delete, Qt::NoModifier, "10", 1},
      {"180", 3, 0, Qt::Key_Delete, Qt::NoModifier, "180", 3},
      {"180", 1, 0, Qt::Key_Left, Qt::NoModifier, "180", 0},
  };
  // A new edit is built for every case, so no text, caret or flag carries over from the case
  // before.
  for (const KeyCase& c : cases) {
    CnpEdit edit;
    edit.setText(c.before);
    edit.setCursorPosition(c.cursor);
    // The selection starts at the caret and covers selectionLength characters.
    if (c.selectionLength > 0) edit.setSelection(c.cursor, c.selectionLength);
    QTest::keyClick(&edit, c.key, c.modifiers);
    EXPECT_EQ(edit.text(), QString(c.after)) << c.before << " key " << c.key;
    EXPECT_EQ(edit.cursorPosition(), c.cursorAfter) << c.before << " key " << c.key;
  }
}

TEST(CnpEdit, AnswersForItsTextAndLeavesEnterToTheWindow) {
  CnpEdit edit;
  // Empty text is incorrect unless setAcceptGol(true) allows it.
  EXPECT_FALSE(edit.Corect());
  edit.setAcceptGol(true);
  EXPECT_TRUE(edit.Corect());
  // The trailing "x" is refused, so the text keeps only the thirteen digits.
  QTest::keyClicks(&edit, "2800101221144x");
  EXPECT_EQ(edit.text(), "2800101221144");
  EXPECT_FALSE(edit.Corect());  // the control digit belongs to a man's code
  // The first digit 2 gives "feminin", and the digits 800101 that follow give a birth date of 1
  // January 1980.
  EXPECT_EQ(edit.Sexul(), "feminin");
  EXPECT_EQ(edit.NascutLa(), QDate(1980, 1, 1));
  edit.setText("1800101221144");
  EXPECT_TRUE(edit.Corect());

  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(&edit, &enter);
  // The edit leaves Return unaccepted, so the event goes on to the enclosing window.
  EXPECT_FALSE(enter.isAccepted());
}

}  // namespace
}  // namespace dajdor::reg
