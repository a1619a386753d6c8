// "Salvare - Restaurare": the order of its questions and dialogs, the level
// rule, and the end of the program after a restore.
#include "shell/ui/backup_window.h"

#include "session/app_context.h"
#include "shell/main_menu.h"
#include "shell/ui/main_window.h"
#include "store/backup.h"
#include "store/machine_settings.h"
#include "store/scripted_interaction.h"
#include "store/sql_helpers.h"
#include "support/file_bytes.h"
#include "support/modal_dialogs.h"
#include "support/screenshots.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace dajdor {
namespace {

// Sets up an admin user with two data files. It replaces the archive file dialogs with hooks that
// return archive_. The read hook also records how many messages came before the file was asked
// for.
class BackupWindowTest : public ::testing::Test {
 protected:
  BackupWindowTest() {
    context_.paths = Paths::forAppDir(dir_.filePath("Dajdor"));
    QDir().mkpath(context_.paths.localDataDir);
    context_.interaction = &interaction_;
    context_.user.level = UserLevel::Admin;
    testing::writeBytes(dataFile("Gospodar.dbf"), "taxpayers of the commune");
    testing::writeBytes(dataFile("Pag1.dbf"), "land of the commune");
    window_ = std::make_unique<BackupWindow>(context_);
    window_->chooseArchiveToWrite = [this] { return archive_; };
    window_->chooseArchiveToRead = [this] {
      questionsBeforeTheFile_ = int(interaction_.messages.size());
      return archive_;
    };
  }

  QString dataFile(const QString& name) const { return context_.paths.localDataDir + "/" + name; }
  QStringList messageTexts() const {
    QStringList texts;
    for (const auto& m : interaction_.messages) texts << m.text;
    return texts;
  }

  QTemporaryDir dir_;
  AppContext context_;
  ScriptedInteraction interaction_;
  std::unique_ptr<BackupWindow> window_;
  QString archive_ = dir_.filePath("seara.d14");
  int questionsBeforeTheFile_ = -1;  // -1: the file was never asked for
};

TEST_F(BackupWindowTest, OnlyAnAdministratorMayRestore) {
  for (const int level : {UserLevel::Admin, UserLevel::Operator}) {
    context_.user.level = level;
    bool restoreEnabled = false;
    // showBackup shows the window modally. The handler reads the button states and then closes the
    // window, so showBackup can return.
    testing::whenModal(window_.get(), [&](QWidget* shown) {
      restoreEnabled = window_->restoreButton()->isEnabled();
      EXPECT_TRUE(window_->saveButton()->isEnabled());
      testing::screenshot(*shown, QString("backup_window_level%1.png").arg(level));
      shown->close();
    });
    window_->showBackup();
    // Restore is enabled only for Admin. Save is enabled for both levels.
    EXPECT_EQ(restoreEnabled, level == UserLevel::Admin) << level;
  }
}

TEST_F(BackupWindowTest, SavingWritesTheChosenArchiveAndClosesTheWindow) {
  window_->show();
  // An empty path stands for a cancelled dialog: no message appears and the window stays open.
  archive_.clear();  // the dialog cancelled: nothing
  window_->saveButton()->click();
  EXPECT_TRUE(interaction_.messages.isEmpty());
  EXPECT_TRUE(window_->isVisible());

  archive_ = dir_.filePath("seara.d14");
  window_->saveButton()->click();
  EXPECT_EQ(messageTexts(), QStringList{"Salvare incheiata cu succes !"});
  EXPECT_FALSE(window_->isVisible());
  // The archive holds the two data files from the fixture.
  const auto entries = DecompressFiles(archive_, std::nullopt);
  ASSERT_EQ(entries.size(), 2);
}

TEST_F(BackupWindowTest, AnsweringNuKeepsTheOldArchiveAndTheWindow) {
  // An existing archive makes save ask before replacing it. The Nu answer leaves the old bytes
  // unchanged.
  testing::writeBytes(archive_, "yesterday's archive");
  window_->show();
  interaction_.queueAnswer(Answer::Nu);
  window_->saveButton()->click();
  EXPECT_EQ(messageTexts(), QStringList{"Vreti sa inlocuiti salvarea " + archive_ + "?"});
  EXPECT_EQ(testing::readBytes(archive_), "yesterday's archive");
  EXPECT_TRUE(window_->isVisible());
}

TEST_F(BackupWindowTest, ARestoreWarnsBeforeTheFileDialogAndThenEndsTheProgram) {
  // The archive is saved first. After that, one file is changed, one is added and a table is
  // created. The restore must bring back exactly the saved set of files.
  SaveDataDirectory(context_.paths.localDataDir, archive_);
  const auto saved = testing::dataFiles(context_.paths.localDataDir);
  testing::writeBytes(dataFile("Gospodar.dbf"), "changed after the backup");
  testing::writeBytes(dataFile("Pag2.dbf"), "made after the backup");
  // The run's own engine has the directory open, as in the program.
  context_.database = std::make_unique<engine::Database>(context_.paths.dataDir.toStdString());
  sql::execute(*context_.database, "CREATE TABLE " + sql::table(context_.paths.dataDir, "Pag3.dbf") + " (A CHAR(1))");
  QSignalSpy ended(window_.get(), &BackupWindow::endProgramRequested);
  window_->show();
  window_->restoreButton()->click();
  // The engine is released only after the restore has run.
  context_.database.reset();  // the program's end writes nothing into the restored data

  // Exactly one message, the warning, appears before the file dialog.
  EXPECT_EQ(questionsBeforeTheFile_, 1);
  EXPECT_EQ(messageTexts(), (QStringList{"ATENTIE!\rPrin restaurare se pierd datele existente! Continuam?",
                                         "Restaurare incheiata cu succes !\r\nVa rog sa porniti programul din nou !"}));
  EXPECT_EQ(testing::dataFiles(context_.paths.localDataDir), saved);
  EXPECT_EQ(ended.count(), 1);
  EXPECT_FALSE(window_->isVisible());
}

TEST_F(BackupWindowTest, ARestoreStoppedOrFailedLeavesTheDataAndTheProgramRunning) {
  struct Case {
    const char* name;
    bool networkClient;
    int answer;
    QByteArray archive;  // empty: no archive at the chosen path
    bool fileAsked;
  };
  // A network client and a Nu answer both stop before the file dialog. A missing or damaged
  // archive gets as far as the file dialog. In every case the data stays as it was and the program
  // keeps running.
  const QList<Case> cases = {
      {"network client", true, Answer::Da, "x", false},
      {"answered NU", false, Answer::Nu, "x", false},
      {"missing archive", false, Answer::Da, {}, true},
      {"damaged archive", false, Answer::Da, QByteArray("\x02\x00\x00\x00garbage", 11), true},
  };
  const auto before = testing::dataFiles(context_.paths.localDataDir);
  QSignalSpy ended(window_.get(), &BackupWindow::endProgramRequested);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(archive_);
    if (!c.archive.isEmpty()) testing::writeBytes(archive_, c.archive);
    // A network client has a dataDir that differs from localDataDir.
    context_.paths.dataDir = c.networkClient ? dir_.filePath("server/Data") : context_.paths.localDataDir;
    questionsBeforeTheFile_ = -1;
    interaction_.messages.clear();
    interaction_.queueAnswer(c.answer);
    window_->show();
    window_->restoreButton()->click();
    EXPECT_EQ(questionsBeforeTheFile_ >= 0, c.fileAsked);
    EXPECT_EQ(testing::dataFiles(context_.paths.localDataDir), before);
    EXPECT_TRUE(window_->isVisible());
  }
  EXPECT_EQ(ended.count(), 0);
}

TEST_F(BackupWindowTest, TheMainWindowOpensItAndItsCloseWritesTheArchiveOfTheDay) {
  // Settings are redirected into the temporary folder, so the registry write stays inside the
  // test.
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.filePath("machine"));
  const QString backups = dir_.filePath("Salvari");
  QDir().mkpath(backups);
  MachineSettings().WriteRegistry("CALESALVARI", backups);
  // The fixed clock's day gives the archive its name, 12.03.2014_0.d14, in the backups folder.
  context_.clock.setFixed(QDateTime(QDate(2014, 3, 12), QTime(18, 0)));
  MainWindow main(context_);
  window_->attachTo(main);
  main.applyRights();
  EXPECT_TRUE(main.action(MenuId::SalvareRestaurare)->isEnabled());

  // Da answers the question asked on closing, so the day's archive is written with both data
  // files.
  interaction_.queueAnswer(Answer::Da);
  main.close();
  EXPECT_EQ(messageTexts(), (QStringList{"Doriti sa facem o copie la datele de azi?", "Salvare incheiata cu succes !"}));
  EXPECT_EQ(DecompressFiles(backups + "/12.03.2014_0.d14", std::nullopt).size(), 2);
}

}  // namespace
}  // namespace dajdor
