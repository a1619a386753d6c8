/*
 * A modal window with one save button and one restore button for the data directory. Each button
 * asks for a .d14 archive through a replaceable chooser and hands it to `SaveArchive` or
 * `RestoreArchive`. The window closes accepted only when that call reports success. `attachTo`
 * wires the window to the main window: its menu command, the backup made at exit, and the
 * program's end after a restore.
 */
#include "shell/ui/backup_window.h"

#include "session/app_context.h"
#include "shell/ui/main_window.h"
#include "store/backup.h"
#include "store/version.h"
#include "widgets/bold_label.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace dajdor {
namespace {

// Existing archives are not refused by the dialog: the save asks before it
// replaces one, and the restore reports a missing one itself.
QString askArchive(QWidget* parent, const QString& title, QFileDialog::AcceptMode mode) {
  QFileDialog dialog(parent, title);
  // `AnyFile` lets a name be typed that does not exist yet. `DontConfirmOverwrite` leaves the
  // overwrite question to the save. With the default suffix, typing "copie" gives "copie.d14".
  dialog.setAcceptMode(mode);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilter(QStringLiteral("Arhiva %1 (*.d14)").arg(kApplicationTitle));
  dialog.setDefaultSuffix(QStringLiteral("d14"));
  // A cancel, or no selection, gives an empty string, which both callers treat as cancelled.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

QPushButton* wideButton(const QString& name, const QString& caption, QWidget* parent) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  // With auto-default off, neither button becomes the default one that Enter presses when it has
  // the focus.
  button->setAutoDefault(false);
  button->setMinimumHeight(44);
  QFont bold = button->font();
  bold.setBold(true);
  button->setFont(bold);
  return button;
}

}  // namespace

BackupWindow::BackupWindow(AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName("TForm21");
  setWindowTitle("Salvare - Restaurare");
  setModal(true);
  // The choosers are public members, so they can be replaced; these defaults open file dialogs
  // parented to this window.
  chooseArchiveToWrite = [this] {
    return askArchive(this, QStringLiteral("Unde salvam arhiva ?"), QFileDialog::AcceptSave);
  };
  chooseArchiveToRead = [this] {
    return askArchive(this, QStringLiteral("Indicati salvarea precedenta %1").arg(kApplicationTitle),
                      QFileDialog::AcceptOpen);
  };

  auto* title = boldLabel("Salvarea si restaurarea bazei de date", 3, this);
  title->setAlignment(Qt::AlignCenter);
  auto* note = new QLabel(
      "Salvarea pune toate tabelele intr-o singura arhiva (.d14).\n"
      "Restaurarea inlocuieste datele actuale cu cele din arhiva;\n"
      "programul trebuie apoi pornit din nou.",
      this);
  note->setAlignment(Qt::AlignCenter);
  save_ = wideButton("Salveaza", "Salveaza baza de date", this);
  restore_ = wideButton("Restaureaza", "Restaureaza baza de date", this);
  connect(save_, &QPushButton::clicked, this, &BackupWindow::saveDataDirectory);
  connect(restore_, &QPushButton::clicked, this, &BackupWindow::restoreDataDirectory);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 18, 24, 24);
  layout->setSpacing(12);
  layout->addWidget(title);
  layout->addWidget(note);
  layout->addWidget(save_);
  layout->addWidget(restore_);
  setMinimumWidth(420);
}

void BackupWindow::showBackup() {
  // The restore right is checked again at each showing, since the logged-in user may change
  // between showings.
  restore_->setEnabled(context_.user.level == UserLevel::Admin);
  save_->setFocus();
  exec();
}

void BackupWindow::attachTo(MainWindow& main) {
  main.setCommand(MenuId::SalvareRestaurare, [this] { showBackup(); });
  // The main window supplies the archive path; the save uses the same paths and interaction as the
  // button.
  main.backupAtExit = [this](const QString& archive) {
    SaveArchive(archive, context_.paths, *context_.interaction);
  };
  // The restored data is read by the next start: no backup at exit, nothing more written.
  connect(this, &BackupWindow::endProgramRequested, &QCoreApplication::quit);
}

void BackupWindow::saveDataDirectory() {
  // An empty choice returns at once, and a failed save keeps the window open.
  const QString file = chooseArchiveToWrite();
  if (file.isEmpty()) return;
  if (SaveArchive(file, context_.paths, *context_.interaction)) accept();
}

void BackupWindow::restoreDataDirectory() {
  // The restore receives the chooser itself rather than a file name.
  if (!RestoreArchive(chooseArchiveToRead, context_.paths, *context_.interaction)) return;
  // The dialog is accepted first, so its `exec` returns. The signal then ends the program through
  // the `quit` connection made in `attachTo`.
  accept();
  emit endProgramRequested();
}

}  // namespace dajdor
