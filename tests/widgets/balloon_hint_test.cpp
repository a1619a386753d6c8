/*
 * Checks the balloon that ShowProblem raises beside an input: its texts, where its tip points,
 * that it hides after five seconds without blocking, and when it is not shown or goes away.
 * BalloonHint::current() gives the open balloon, which every test reads. The fixture closes it at
 * the end so the next test starts with none.
 */
#include "widgets/balloon_hint_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

#include <functional>
#include <utility>

namespace dajdor {
namespace {

struct BalloonFixture : ::testing::Test {
  // The window holds two inputs: edit, which the balloons point at, and other, used for a second
  // balloon or a hidden control.
  BalloonFixture() {
    window.setGeometry(100, 100, 500, 300);
    edit = new QLineEdit(&window);
    edit->setObjectName("ROL");
    edit->setGeometry(40, 60, 120, 24);
    other = new QLineEdit(&window);
    other->setGeometry(40, 120, 120, 24);
    window.show();
  }
  ~BalloonFixture() override {
    // Processing events after close lets the balloon finish closing before the next test builds
    // its window.
    if (BalloonHint* b = BalloonHint::current()) b->close();
    QCoreApplication::processEvents();
  }
  QWidget window;
  QLineEdit* edit = nullptr;
  QLineEdit* other = nullptr;
};

TEST_F(BalloonFixture, ProblemBalloonPointsAtTheControlForFiveSecondsWithoutBlocking) {
  ShowProblem("Numarul de rol lipseste.", edit);
  BalloonHint* balloon = BalloonHint::current();
  ASSERT_NE(balloon, nullptr);
  EXPECT_TRUE(balloon->isVisible());
  EXPECT_EQ(balloon->title(), "Problema !");
  EXPECT_EQ(balloon->message(), "Numarul de rol lipseste.");

  // This is the control's rectangle in screen coordinates. The tip must sit at its horizontal
  // middle and within its height, and the balloon's own geometry must contain the tip.
  const QRect control(edit->mapToGlobal(QPoint(0, 0)), edit->size());
  EXPECT_EQ(balloon->tip().x(), control.center().x());
  EXPECT_GE(balloon->tip().y(), control.top());
  EXPECT_LE(balloon->tip().y(), control.bottom());
  EXPECT_FALSE(balloon->pointsDown());
  EXPECT_TRUE(balloon->geometry().contains(balloon->tip()));

  // The picture is only for looking at and checks nothing.
  const QString folder = QString(DAJDOR_BIN_DIR) + "/../screenshots";
  QDir().mkpath(folder);
  balloon->grab().save(folder + "/balloon_hint.png");

  EXPECT_TRUE(balloon->hideTimer().isActive());
  EXPECT_TRUE(balloon->hideTimer().isSingleShot());
  EXPECT_EQ(balloon->hideTimer().interval(), 5000);
  // No modal widget may be active, so the clerk's keys keep reaching the window while the balloon
  // shows.
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_FALSE(balloon->testAttribute(Qt::WA_ShowModal) || balloon->isModal());
}

TEST_F(BalloonFixture, ANewBalloonReplacesTheOldAndAClickDismisses) {
  ShowProblem("Primul", edit);
  // A QPointer turns null if the balloon is deleted, so these checks hold whether a replaced or
  // clicked balloon is deleted or only hidden.
  QPointer<BalloonHint> first = BalloonHint::current();
  ShowProblem("Al doilea", other);
  QCoreApplication::processEvents();
  EXPECT_TRUE(first.isNull() || !first->isVisible());
  QPointer<BalloonHint> second = BalloonHint::current();
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->message(), "Al doilea");

  // The click lands 20 px from the balloon's left edge, halfway down, inside the balloon.
  QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(20, second->height() / 2));
  QCoreApplication::processEvents();
  EXPECT_TRUE(second.isNull() || !second->isVisible());
  EXPECT_EQ(BalloonHint::current(), nullptr);
}

TEST_F(BalloonFixture, AtTheBottomOfTheScreenTheBalloonStandsAbove) {
  const QRect screen = window.screen()->availableGeometry();
  // The window's frame now ends on the screen's last available row and the input sits 2 px above
  // the window's bottom, leaving no room below the control. The balloon must point down and end
  // above the control's top, with 2 px of slack.
  window.move(screen.left() + 50, screen.bottom() - window.frameGeometry().height() + 1);
  edit->move(40, window.height() - edit->height() - 2);
  QCoreApplication::processEvents();

  ShowProblem("Jos", edit);
  BalloonHint* balloon = BalloonHint::current();
  ASSERT_NE(balloon, nullptr);
  const QRect control(edit->mapToGlobal(QPoint(0, 0)), edit->size());
  EXPECT_TRUE(balloon->pointsDown());
  EXPECT_LE(balloon->geometry().bottom(), control.top() + 2);
  EXPECT_LE(balloon->geometry().bottom(), screen.bottom());
  EXPECT_EQ(balloon->tip().x(), control.center().x());
}

TEST_F(BalloonFixture, NoControlOnScreenNoBalloon) {
  // Three ways to have no control on screen: none given, an input in a window never shown, and a
  // hidden input. None of them may leave a balloon.
  ShowProblem("Nimic", nullptr);
  EXPECT_EQ(BalloonHint::current(), nullptr);

  // The program's windows are made at start and filled before they are shown.
  QWidget hiddenWindow;
  auto* hiddenInput = new QLineEdit(&hiddenWindow);
  ShowProblem("Introduceti numai cifre.", hiddenInput);
  EXPECT_EQ(BalloonHint::current(), nullptr);

  other->hide();
  ShowProblem("Ascuns", other);
  EXPECT_EQ(BalloonHint::current(), nullptr);
}

TEST_F(BalloonFixture, TheBalloonGoesWithItsInputAndItsWindow) {
  // Each round shows the window and input and raises a fresh balloon, then takes one of them away.
  // delete std::exchange leaves edit null, and the check at the start of the loop would make a new
  // input for any later round.
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"window hidden", [&] { window.hide(); }},
      {"window closed", [&] { window.close(); }},
      {"input hidden", [&] { edit->hide(); }},
      {"input destroyed", [&] { delete std::exchange(edit, nullptr); }},
  };
  for (const auto& [what, act] : cases) {
    SCOPED_TRACE(what);
    window.show();
    if (!edit) {
      edit = new QLineEdit(&window);
      edit->setGeometry(40, 60, 120, 24);
    }
    edit->show();
    ShowProblem("Numarul de rol lipseste.", edit);
    QPointer<BalloonHint> balloon = BalloonHint::current();
    ASSERT_NE(balloon, nullptr);
    act();
    QCoreApplication::processEvents();
    EXPECT_TRUE(balloon.isNull() || !balloon->isVisible());
    EXPECT_EQ(BalloonHint::current(), nullptr);
  }
}

}  // namespace
}  // namespace dajdor
