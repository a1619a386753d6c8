/*
 * Starts the two ways of bringing in the agricultural register: a backup file the user picks, and
 * the daily update from the path stored in the rates. Both reload context_.villages only when
 * their import succeeds. One selection dialog is made in the constructor and used by every backup
 * import, so its ticks persist between imports.
 */
#include "register/ui/register_imports.h"

#include "register/register_import_flow.h"
#include "register/ui/register_import_dialog.h"
#include "register/ui/register_window.h"
#include "session/app_context.h"
#include "store/lists.h"
#include "store/version.h"

#include <QFileDialog>

namespace dajdor::reg {

RegisterImports::RegisterImports(AppContext& context, SettingsFile& settings, RegisterWindow& registerWindow,
                                 QWidget* parent)
    : QObject(parent),
      context_(context),
      settings_(settings),
      registerWindow_(registerWindow),
      parent_(parent),
      dialog_(new RegisterImportDialog(parent)) {}

void RegisterImports::importBackup() {
  const QString file = QFileDialog::getOpenFileName(parent_, "Incarcare din Registrul Agricol 2010", {},
                                                    "Salvare Registru Agricol 2010 (*.rg1)");
  // Cancelling the file dialog gives an empty name and ends here.
  if (file.isEmpty()) return;
  // The second member lets the import ask which parts to take through the shared dialog; the third
  // is left empty.
  const RegisterImportRequest request{
      {*context_.database, context_.paths.dataDir, settings_, context_.rates, kWorkYear},
      [this](int year, std::int64_t positions) { return dialog_->ask(year, positions); },
      {}};
  // On failure the village list is not reloaded and no message of success is shown.
  if (!ImportRegisterBackup(file, request, *context_.interaction)) return;
  context_.villages = FillVillageList(*context_.database, context_.paths.dataDir);
  context_.interaction->info(kImportTitle, kImportDone);
}

bool RegisterImports::dailyUpdate(const std::function<void()>& unattended) {
  // The source path is the "CALEAUTORA" text of the rates with surrounding spaces removed.
  if (!RunDailyRegisterUpdate(context_.rates.text("CALEAUTORA").trimmed(), context_.paths.appFile("DataOld"),
                              {*context_.database, context_.paths.dataDir, settings_, context_.rates, kWorkYear},
                              unattended, *context_.interaction))
    return false;
  context_.villages = FillVillageList(*context_.database, context_.paths.dataDir);
  // The timer is started and the register shown only after a successful update; a failed one
  // returns false with nothing changed here.
  registerWindow_.StartAutoAddTimer();
  registerWindow_.ShowRegister();
  return true;
}

}  // namespace dajdor::reg
