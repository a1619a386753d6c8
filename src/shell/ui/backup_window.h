// "Salvare - Restaurare": the data directory saved into an archive, or restored
// from one by an administrator. After a restore the program must start again,
// so the window asks for its end.
#pragma once

#include <QDialog>

#include <functional>

class QPushButton;

namespace dajdor {

struct AppContext;
class MainWindow;

class BackupWindow : public QDialog {
  Q_OBJECT
 public:
  explicit BackupWindow(AppContext& context, QWidget* parent = nullptr);

  // Shows the window modally; the restore is enabled for administrators only.
  void showBackup();
  // Opens from the main window's "Utilitare" menu, makes its backup at exit,
  // and ends the program after a restore.
  void attachTo(MainWindow& main);

  // The file choosers ("" when cancelled); the file dialogs unless replaced.
  std::function<QString()> chooseArchiveToWrite;
  std::function<QString()> chooseArchiveToRead;

  QPushButton* saveButton() const { return save_; }
  QPushButton* restoreButton() const { return restore_; }

 signals:
  // A restore replaced the data: the program ends without the backup at exit.
  void endProgramRequested();

 private:
  void saveDataDirectory();
  void restoreDataDirectory();

  AppContext& context_;
  QPushButton* save_;
  QPushButton* restore_;
};

}  // namespace dajdor
