// What a Romanian keyboard types reaches every kind of input in the letters the
// tables hold, as the program sets its inputs up.
#include "store/cp1250.h"
#include "store/qt_printers.h"
#include "support/key_typing.h"
#include "widgets/program_setup.h"
#include "widgets/upper_case_input.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace dajdor {
namespace {

// Each test gets a shown, active window holding a plain line edit, an upper-case line edit, an
// editable combo box and a plain text edit. The program is first set up on the cedilla letter
// table, and TearDown sets it up again without the table so later tests start from the default.
struct TypedTextTest : ::testing::Test {
  void SetUp() override {
    setUpProgram(*qApp, "Dajdor 2014", cp1250::cedillaLetters);
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->addWidget(line);
    layout->addWidget(upper);
    keepUpperCase(upper);
    combo->setEditable(true);
    layout->addWidget(combo);
    layout->addWidget(memo);
    window->show();
    window->activateWindow();
    // Typed keys reach only the focused input of an active window, so the test stops here if the
    // window never becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }
  void TearDown() override { setUpProgram(*qApp, "Dajdor 2014"); }

  static void type(QWidget* input, const QString& text) {
    input->setFocus();
    testing::typeKeys(input, text);
  }

  // The inputs are created bare and become children of window when the layout adds them, so
  // resetting window deletes them.
  QLineEdit* line = new QLineEdit;
  QLineEdit* upper = new QLineEdit;
  QComboBox* combo = new QComboBox;
  QPlainTextEdit* memo = new QPlainTextEdit;
  std::unique_ptr<QWidget> window;
};

// ș and ț as typed are held as ş and ţ, while ă and â pass unchanged; the upper-case input both
// raises and maps them.
TEST_F(TypedTextTest, EveryInputShowsTheCedillaLetters) {
  type(line, "Bălan Ștefan, Țară");
  EXPECT_EQ(line->text(), QString("Bălan Ştefan, Ţară"));
  type(upper, "bălan ș");
  EXPECT_EQ(upper->text(), QString("BĂLAN Ş"));
  type(combo->lineEdit(), "Fântâna Ț");
  EXPECT_EQ(combo->currentText(), QString("Fântâna Ţ"));
  type(memo, "vecin cu ș");
  EXPECT_EQ(memo->toPlainText(), QString("vecin cu ş"));

  // Other keys work as before.
  QTest::keyClick(line, Qt::Key_Backspace);
  // Backspace removed the final ă of Ţară, so x lands after Ţar and Ţară becomes Ţarx.
  QTest::keyClicks(line, "x");
  EXPECT_EQ(line->text(), QString("Bălan Ştefan, Ţarx"));
}

TEST_F(TypedTextTest, TextFromAnInputMethodIsHeldSoToo) {
  line->setFocus();
  QInputMethodEvent commit;
  commit.setCommitString(QString("Șiria"));
  QApplication::sendEvent(line, &commit);
  EXPECT_EQ(line->text(), QString("Şiria"));
}

}  // namespace
}  // namespace dajdor
