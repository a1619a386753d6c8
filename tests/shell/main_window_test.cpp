/*
 * Drives the main window through login, menus, keys and timers, each test starting on a fresh
 * temporary data directory, redirected native settings and a fixed clock. Credentials are typed as
 * a user types them, and what the window shows or enables is read through its button and action
 * accessors. Dialogs opened modally from a menu are handled by a callback queued with a zero timer
 * before the trigger, so it runs once the dialog is up. The daily import and exit backup hooks are
 * replaced by lambdas, so the tests see when they are called and with what.
 */
#include "shell/ui/main_window.h"

#include "shell/ui/account_dialog.h"
#include "session/app_context.h"
#include "shell/ui/log_view_window.h"
#include "users/users_file.h"
#include "store/clock.h"
#include "store/machine_settings.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/scripted_interaction.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace dajdor {
namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  MainWindowTest() {
    // Native settings for the user scope are given a path under the temporary directory before the
    // window reads any setting.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.filePath("machine"));
    // The clock is fixed, so the date label, the log date and the backup archive names are known
    // in advance.
    context_.clock.setFixed(QDateTime(QDate(2014, 3, 12), QTime(9, 30)));
    context_.paths = Paths::forAppDir(dir_.filePath("Dajdor"));
    QDir().mkpath(context_.paths.dataDir);
    context_.interaction = &interaction_;
    context_.database = std::make_unique<engine::Database>(context_.paths.dataDir.toStdString());
    // The window is built after the context is complete, because it is constructed from that
    // context.
    window_ = std::make_unique<MainWindow>(context_);
    window_->show();
    window_->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }

  // Each call builds a new UsersFile over the data directory, so a read sees what the window wrote
  // last.
  UsersFile users() const { return UsersFile::inDirectory(context_.paths.dataDir); }
  // Three users: the first administrator, then an operator and a cashier with a legitimation;
  // index 2 is the cashier, whose record the account test reads.
  void withUsers() {
    UsersFile file = users();
    file.createWithFirstAdministrator();
    file.append({"OPERATOR", "op", UserLevel::Operator, ""});
    file.append({"CASIER", "ca", UserLevel::Cashier, "CI 7"});
  }
  // Types the credentials and presses Enter twice, as a user does.
  void typeLogin(const QString& name, const QString& password) {
    window_->nameInput()->setFocus();
    window_->nameInput()->setText(name);
    // Enter in the name field must move the focus to the password field; this is checked before
    // the password is typed.
    QTest::keyClick(window_->nameInput(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), window_->passwordInput());
    QTest::keyClicks(window_->passwordInput(), password);
    QTest::keyClick(window_->passwordInput(), Qt::Key_Return);
  }
  bool shown(const QString& id) const {
    // An id is looked up as a button first and as a menu action otherwise; isVisibleTo judges the
    // button against the window rather than the screen.
    if (QAbstractButton* b = window_->button(id)) return b->isVisibleTo(window_.get());
    return window_->action(id)->isVisible();
  }
  bool enabled(const QString& id) const {
    if (QAbstractButton* b = window_->button(id)) return b->isEnabled();
    return window_->action(id)->isEnabled();
  }
  // The window is widened to 1280 pixels so pictures have the same width, and events are processed
  // so the layout is applied before the grab.
  void screenshot(const QString& name) {
    const QString dir = QStringLiteral(DAJDOR_BIN_DIR) + "/../screenshots";
    QDir().mkpath(dir);
    window_->resize(1280, window_->height());
    QApplication::processEvents();
    EXPECT_TRUE(window_->grab().save(dir + "/" + name + ".png"));
  }

  QTemporaryDir dir_;
  ScriptedInteraction interaction_;
  AppContext context_;
  std::unique_ptr<MainWindow> window_;
};

// Logged out, only the login panel shows, the name field is filled with ADMIN, and the daily
// import timer is already running every 60000 ms.
TEST_F(MainWindowTest, LoggedOutShowsTheLoginPanelTheDateAndTheVersionTitle) {
  EXPECT_EQ(window_->objectName(), "TForm3");
  EXPECT_EQ(window_->windowTitle(), "Dajdor 2014 ver.1.38");
  EXPECT_TRUE(window_->loginPanel()->isVisible());
  EXPECT_FALSE(window_->menuPanel()->isVisible());
  EXPECT_TRUE(window_->isUnattended());
  EXPECT_EQ(window_->nameInput()->text(), "ADMIN");
  EXPECT_EQ(window_->passwordInput()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(window_->passwordInput()->maxLength(), 32);
  EXPECT_EQ(window_->startButton()->text(), "START");
  EXPECT_EQ(window_->dateLabel()->text(), "12.03.2014");
  EXPECT_EQ(window_->statusText()->text(), "F1 - Incasari");
  EXPECT_EQ(window_->dailyImportTimer().interval(), 60000);
  EXPECT_TRUE(window_->dailyImportTimer().isActive());
  EXPECT_EQ(window_->width(), window_->screen()->availableGeometry().width());
  screenshot("main_window_logged_out");
}

// With no users file, ADMIN is let in with any password after one "PRIMA PORNIRE" message, and one
// log row records the start with an empty role and the clock's day.
TEST_F(MainWindowTest, FirstStartLogsInAsAdminAndWritesTheLog) {
  typeLogin("ADMIN", "oricare");
  ASSERT_EQ(interaction_.messages.size(), 1);
  EXPECT_EQ(interaction_.messages[0].title, "PRIMA PORNIRE");
  EXPECT_TRUE(window_->isLoggedIn());
  EXPECT_TRUE(window_->menuPanel()->isVisible());
  EXPECT_FALSE(window_->loginPanel()->isVisible());
  EXPECT_EQ(window_->windowTitle(), "Dajdor 2014 ver.1.38  >> ADMIN");

  auto rows = sql::query(*context_.database, "SELECT * FROM " + sql::table(context_.paths.dataFile("Log.dbf")));
  ASSERT_EQ(rows->rowCount(), 1u);
  rows->first();
  EXPECT_EQ(rows->asText("UTILIZATOR"), "ADMIN");
  EXPECT_EQ(rows->asText("ROL"), "");
  EXPECT_EQ(rows->asText("ACTIUNE"), "Pornire program.");
  EXPECT_EQ(rows->asText("DATAA"), "12.03.2014");
  screenshot("main_window_logged_in");
  // Each menu is opened by its button and grabbed while visible, then hidden so the next button
  // opens its own menu.
  for (const QString& id : {MenuId::ListeSiFormulare, MenuId::Utilitare}) {
    window_->button(id)->click();
    QMenu* menu = window_->menu(id);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->grab().save(QStringLiteral(DAJDOR_BIN_DIR) + "/../screenshots/menu_" + id + ".png"));
    menu->hide();
  }
}

// A refused login shows no message at all; the login panel and the plain title stay.
TEST_F(MainWindowTest, WrongCredentialsKeepTheLoginPanelWithoutAMessage) {
  withUsers();
  typeLogin("CASIER", "gresit");
  EXPECT_FALSE(window_->isLoggedIn());
  EXPECT_TRUE(window_->loginPanel()->isVisible());
  EXPECT_TRUE(interaction_.messages.isEmpty());
  EXPECT_EQ(window_->windowTitle(), "Dajdor 2014 ver.1.38");
}

// Each case's letter string lines up with ids by position; for CASIER the third letter '-' hides
// GospodariiRoluri, while the fourth, 'E', shows and enables ListeSiFormulare.
TEST_F(MainWindowTest, EachLevelSeesItsButtonsAndItems) {
  withUsers();
  const QStringList ids = {"Incasari", "RegistruDeCasa", "GospodariiRoluri", "ListeSiFormulare", "Administrare",
                           "Utilitare", "Iesire", "SalvareRestaurareBazaDeDate",
                           "PreluareDateDinRegistruAgricol20102014", "VerificareBaze", "ContulMeu",
                           "IstoricModificari", "ModeleListareRetusare", "InstiintariDePlata", "ListareDirecta"};
  // Per id: shown, enabled. No window of another subsystem is registered yet, so
  // the entries they open are disabled; the administration refusal stays clickable.
  struct Case {
    QString name, password;
    QString visible;  // one letter per id: 'E' shown and enabled, 'D' shown but disabled, '-' hidden
  };
  const Case cases[] = {
      {"ADMIN", "482", "DDDEDEEDDDEEEDD"},
      {"OPERATOR", "op", "DDDEEEED--EEEDD"},
      {"CASIER", "ca", "DD-E-EE---EEEDD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name.toStdString());
    typeLogin(c.name, c.password);
    ASSERT_TRUE(window_->isLoggedIn());
    for (int i = 0; i < ids.size(); ++i) {
      SCOPED_TRACE(ids[i].toStdString());
      EXPECT_EQ(shown(ids[i]), c.visible[i] != '-');
      EXPECT_EQ(enabled(ids[i]), c.visible[i] == 'E');
    }
    // Leaving through Iesire between cases means the next case logs in from the login panel.
    window_->button("Iesire")->click();
    EXPECT_FALSE(window_->isLoggedIn());
  }
  // The same checks hold inside the domain: an operator choosing "Administrare".
  typeLogin("OPERATOR", "op");
  window_->button("Administrare")->click();
  ASSERT_EQ(interaction_.problems.size(), 1);
  EXPECT_EQ(interaction_.problems[0].text, "Nu aveti treaba aici.");
  EXPECT_EQ(interaction_.problems[0].field, "Administrare");
}

// Registering a command for Incasari enables its entry; F1 runs it and F2 opens the lists menu
// from any control, and after logout F1 runs nothing.
TEST_F(MainWindowTest, RegisteredWindowsEnableTheirEntriesAndF1F2WorkFromAnyControl) {
  withUsers();
  int collections = 0;
  window_->setCommand(MenuId::Incasari, [&] { ++collections; });
  typeLogin("CASIER", "ca");
  EXPECT_TRUE(enabled("Incasari"));

  // F1 is sent once to a child button and once to the window itself, so the command runs twice.
  QTest::keyClick(window_->button("Utilitare"), Qt::Key_F1);
  QTest::keyClick(window_.get(), Qt::Key_F1);
  EXPECT_EQ(collections, 2);

  QMenu* lists = window_->menu(MenuId::ListeSiFormulare);
  QTest::keyClick(window_->button("Iesire"), Qt::Key_F2);
  EXPECT_TRUE(lists->isVisible());
  lists->hide();

  // Logged out, the keys open nothing.
  window_->logOut();
  QTest::keyClick(window_->passwordInput(), Qt::Key_F1);
  EXPECT_EQ(collections, 2);
}

// The loggedIn signal carries the user name, and the events must arrive in, then out; the
// context's level drops to Nobody and the password field is emptied.
TEST_F(MainWindowTest, IesireLogsOutAndClearsThePassword) {
  withUsers();
  QStringList events;
  QObject::connect(window_.get(), &MainWindow::loggedIn, [&](const QString& name) { events << "in " + name; });
  QObject::connect(window_.get(), &MainWindow::loggedOut, [&] { events << "out"; });
  typeLogin("CASIER", "ca");
  EXPECT_EQ(context_.user.legitimation, "CI 7");
  window_->button("Iesire")->click();
  EXPECT_EQ(context_.user.level, UserLevel::Nobody);
  EXPECT_EQ(window_->passwordInput()->text(), "");
  EXPECT_EQ(window_->windowTitle(), "Dajdor 2014 ver.1.38");
  EXPECT_TRUE(window_->loginPanel()->isVisible());
  EXPECT_FALSE(window_->menuPanel()->isVisible());
  EXPECT_EQ(events, (QStringList{"in CASIER", "out"}));
}

// The account dialog starts with the current password and legitimation in its fields. After
// Memoreaza, a dialog that is still visible is rejected, so the trigger returns in the refused
// case too.
TEST_F(MainWindowTest, OwnAccountChangesTwiceInOneRun) {
  withUsers();
  typeLogin("CASIER", "ca");
  const auto changePassword = [&](const QString& first, const QString& second) {
    QTimer::singleShot(0, [&, first, second] {
      AccountDialog* dialog = window_->accountDialog();
      EXPECT_EQ(dialog->newPasswordInput()->text(), context_.user.password);
      EXPECT_EQ(dialog->legitimationInput()->text(), context_.user.legitimation);
      dialog->newPasswordInput()->setText(first);
      dialog->checkPasswordInput()->setText(second);
      dialog->legitimationInput()->setText("CI 8");
      dialog->findChild<QPushButton*>("Memoreaza")->click();
      if (dialog->isVisible()) dialog->reject();
    });
    window_->action("ContulMeu")->trigger();
  };

  changePassword("unu", "doi");  // not alike: refused, nothing stored
  ASSERT_EQ(interaction_.problems.size(), 1);
  EXPECT_EQ(interaction_.problems[0].text, "Parola nesetata sau nu este identica in cele doua casute!");
  EXPECT_EQ(interaction_.problems[0].field, "ParolaNoua");
  // Record 2 is the cashier, still holding the password it had before.
  EXPECT_EQ(users().read()[2].password, "ca");

  changePassword("nou1", "nou1");
  changePassword("nou2", "nou2");  // finds the record by the password changed just before
  ASSERT_EQ(interaction_.messages.size(), 2);
  for (const auto& message : interaction_.messages) {
    EXPECT_EQ(message.title, "Schimbare cont");
    EXPECT_EQ(message.text, "Modificarile au fost memorate cu succes!");
  }
  // After two accepted changes the cashier holds the second password and the new legitimation.
  EXPECT_EQ(users().read()[2], (UserRecord{"CASIER", "nou2", UserLevel::Cashier, "CI 8"}));
}

// Two logins leave two log rows; the read-only grid makes the newer one, row 1, current, and its
// operator column reads CASIER.
TEST_F(MainWindowTest, TheLogViewerShowsEveryEntryWithTheNewestSelected) {
  withUsers();
  typeLogin("ADMIN", "482");
  window_->logOut();
  typeLogin("CASIER", "ca");
  QTimer::singleShot(0, [&] {
    LogViewWindow* viewer = window_->logViewer();
    EXPECT_EQ(viewer->objectName(), "TLogView");
    EXPECT_EQ(viewer->windowTitle(), "Istoric actiuni");
    QTableView* grid = viewer->grid();
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    ASSERT_EQ(grid->model()->rowCount(), 2);
    QStringList headers;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
      headers << grid->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(headers, (QStringList{"Data", "Ora", "Nume operator", "Rol", "Actiune"}));
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(grid->model()->index(1, 2).data().toString(), "CASIER");
    viewer->findChild<QPushButton*>("Inchide")->click();
  });
  window_->action("IstoricModificari")->trigger();
  // Inchide closed the viewer, so the trigger returned and the viewer is hidden.
  EXPECT_FALSE(window_->logViewer()->isVisible());
}

// AUTORA set to DA turns the import on, and ORAAUTORA sets the time it waits for; the fake import
// returns the window to the login panel and reports success.
TEST_F(MainWindowTest, TheDailyImportRunsOnceADayAndRecordsTheDay) {
  context_.rates.setText("AUTORA", "DA");
  context_.rates.setText("ORAAUTORA", "09:00");
  int runs = 0;
  window_->dailyImport = [&] {
    ++runs;
    window_->showLoginPanel();
    return true;
  };
  SettingsFile settings(context_.paths.dataFile("Dajdor.set"));
  window_->dailyImportTick();
  EXPECT_EQ(runs, 1);
  // After a run the day's number is stored under Server/AutoRADate, which the next tick compares
  // against.
  EXPECT_EQ(settings.ReadSetting("Server", "AutoRADate"), QString::number(context_.clock.todayNumber()));
  EXPECT_TRUE(window_->dailyImportTimer().isActive());
  EXPECT_TRUE(window_->isUnattended());

  window_->dailyImportTick();  // same day: nothing more, the timer stays stopped
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(window_->dailyImportTimer().isActive());

  // The next day: too early first, then a failing import, which is not retried that day.
  context_.clock.setFixed(QDateTime(QDate(2014, 3, 13), QTime(8, 0)));
  window_->dailyImportTick();  // too early: wait
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(window_->dailyImportTimer().isActive());
  context_.clock.setFixed(QDateTime(QDate(2014, 3, 13), QTime(9, 1)));
  // The tick catches the throwing import: the day is still recorded, an error message is shown and
  // the timer stops.
  window_->dailyImport = [&]() -> bool { throw std::runtime_error("Baza RA lipseste"); };
  window_->dailyImportTick();
  EXPECT_EQ(settings.ReadSetting("Server", "AutoRADate"), QString::number(context_.clock.todayNumber()));
  ASSERT_FALSE(interaction_.messages.isEmpty());
  EXPECT_EQ(interaction_.messages.last().kind, MessageKind::Error);
  EXPECT_FALSE(window_->dailyImportTimer().isActive());
}

// An archive numbered 0 already exists for the clock's day in the folder named by CALESALVARI, so
// after Da the hook receives number 1.
TEST_F(MainWindowTest, ClosingOffersTheBackupOfTheDayUnderTheNextFreeNumber) {
  const QString backups = dir_.filePath("Salvari");
  QDir().mkpath(backups);
  QFile(backups + "/12.03.2014_0.d14").open(QIODevice::WriteOnly);
  MachineSettings().WriteRegistry("CALESALVARI", backups);
  QStringList archives;
  window_->backupAtExit = [&](const QString& archive) { archives << QFileInfo(archive).fileName(); };
  interaction_.queueAnswer(Answer::Da);
  window_->close();
  ASSERT_EQ(interaction_.messages.size(), 1);
  EXPECT_EQ(interaction_.messages[0].title, "Salvare Automata");
  EXPECT_EQ(archives, QStringList{"12.03.2014_1.d14"});
}

// A click on the date label closes the main window.
TEST_F(MainWindowTest, ClickingTheDateClosesTheWindow) {
  QTest::mouseClick(window_->dateLabel(), Qt::LeftButton);
  EXPECT_FALSE(window_->isVisible());
}

}  // namespace
}  // namespace dajdor
