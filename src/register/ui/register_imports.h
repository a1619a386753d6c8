// The agricultural register import as the main window starts it: the menu item
// "Preluare date din Registru Agricol 2010-2014" and the daily update of the
// minute timer. The rules are in register_import_flow.h; here only the file
// dialog, TRA2010Sel, the safety copy and the register window afterwards.
#pragma once

#include <QObject>

#include <functional>

class QWidget;

namespace dajdor {
struct AppContext;
class SettingsFile;
}  // namespace dajdor

namespace dajdor::reg {

class RegisterImportDialog;
class RegisterWindow;

class RegisterImports : public QObject {
  Q_OBJECT
 public:
  RegisterImports(AppContext& context, SettingsFile& settings, RegisterWindow& registerWindow, QWidget* parent);

  // ImportRegisterBackup: the backup chosen, TRA2010Sel, the import, the closing message.
  void importBackup();
  // The daily update: the register's folder configured under "Cale DATA din
  // RA2010" copied and imported with both ticks, after a safety copy of the
  // data directory into AppDir/DataOld and `unattended` (the login panel);
  // then every taxpayer is sent to payment by the register window. True when
  // it got to the end.
  bool dailyUpdate(const std::function<void()>& unattended);

  RegisterImportDialog* dialog() const { return dialog_; }

 private:
  AppContext& context_;
  SettingsFile& settings_;
  RegisterWindow& registerWindow_;
  QWidget* parent_;
  RegisterImportDialog* dialog_;
};

}  // namespace dajdor::reg
