// The program: one copy per machine, the start-up window, then the main window.
#include "admin/ui/administration_window.h"
#include "admin/settings_catalogue.h"
#include "collect/ui/cancelled_receipts_window.h"
#include "collect/ui/notices_of_payment.h"
#include "collect/ui/taxpayer_search_window.h"
#include "newyear/ui/import_exec_window.h"
#include "enforce/ui/collections_enforcement.h"
#include "enforce/ui/confirmation_register_window.h"
#include "enforce/ui/summons_register_window.h"
#include "cash/ui/cash_register_window.h"
#include "cash/ui/centraliser_run.h"
#include "cash/ui/period_dialog.h"
#include "register/ui/register_imports.h"
#include "register/ui/register_window.h"
#include "reports/ui/patrimven_dialog.h"
#include "report/ui/report_preview_dialog.h"
#include "reports/ui/listing_runner.h"
#include "reports/ui/rol_register_printing.h"
#include "session/app_context.h"
#include "shell/ui/backup_window.h"
#include "shell/ui/inspection_window.h"
#include "shell/ui/interaction_window.h"
#include "shell/ui/main_window.h"
#include "shell/ui/progress_window.h"
#include "shell/single_instance.h"
#include "shell/ui/startup_window.h"
#include "store/cp1250.h"
#include "store/lists.h"
#include "store/machine_settings.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/version.h"
#include "widgets/bring_to_front.h"
#include "widgets/desktop_open.h"
#include "widgets/program_setup.h"

#include <QApplication>

#include <memory>

namespace {

using namespace dajdor;

// The windows that work on the data directory; made once start-up has chosen it.
struct WorkWindows {
  // Declared first, so it is destroyed last, after `main` and every window `main` owns. Those
  // windows are handed `*settings`. It is created only when a database is open.
  std::unique_ptr<SettingsFile> settings;
  // Held by value and passed to the administration services; it lives as long as these windows.
  MachineSettings machine;
  std::unique_ptr<MainWindow> main;
  admin::AdministrationWindow* administration = nullptr;  // owned by the main window
  reg::RegisterWindow* taxpayers = nullptr;               // owned by the main window
  reg::RegisterImports* registerImports = nullptr;        // owned by the main window
  reports::PatrimVenDialog* patrimVen = nullptr;          // owned by the main window
  cash::PeriodDialog* period = nullptr;                   // owned by the main window; one for every caller
  cash::CashRegisterWindow* cashRegister = nullptr;       // owned by the main window
  // Owned here rather than by the main window; `cancelledReceipts` and the ledger page preview are
  // given `*reports`.
  std::unique_ptr<report::DesktopReportPresenter> reports;
  collect::CancelledReceiptsWindow* cancelledReceipts = nullptr;  // owned by the main window
  BackupWindow* backup = nullptr;                                   // owned by the main window
  InspectionWindow* inspection = nullptr;                           // owned by the main window
  enforce::SummonsRegisterWindow* summonses = nullptr;            // owned by the main window
  enforce::ConfirmationRegisterWindow* confirmations = nullptr;   // owned by the main window
  reports::ListingRunner* listings = nullptr;                     // owned by the main window

  // Runs when start-up hands over. The lambdas below capture `this` and `context` by reference;
  // both are locals of `main` that outlive the event loop.
  void build(AppContext& context, ProgressWindow& progress) {
    // A takeover killed once the new year was in place still owes the old year its closing mark.
    if (const QString closing = newyear::FinishInterruptedTakeover(context.paths.dataDir); !closing.isEmpty())
      context.interaction->error(QStringLiteral("Import date %1").arg(kWorkYear - 1), closing);
    // The main window and the backup window are made whether or not there is a database, so saving
    // and restoring stay reachable.
    main = std::make_unique<MainWindow>(context);
    progress.setMainWindow(main.get());
    backup = new BackupWindow(context, main.get());
    backup->attachTo(*main);
    // Without a database every other pointer stays null and none of the commands below are
    // registered.
    if (context.database) {
      settings = std::make_unique<SettingsFile>(context.paths.dataFile(SettingsFile::kFileName));
      administration = new admin::AdministrationWindow(
          admin::AdministrationServices{context.paths, *context.database, *settings, machine,
                                        *context.interaction, context.rates, kWorkYear, &context.user},
          main.get());
      taxpayers = new reg::RegisterWindow(context, main.get());
      main->setCommand(MenuId::GospodariiRoluri, [this] { taxpayers->ShowRegister(); });
      registerImports = new reg::RegisterImports(context, *settings, *taxpayers, main.get());
      main->setCommand(MenuId::PreluareRegistruAgricol, [this] { registerImports->importBackup(); });
      // The daily update is given a callback that brings the main window back to its login panel.
      main->dailyImport = [this] { return registerImports->dailyUpdate([this] { main->showLoginPanel(); }); };
      patrimVen = new reports::PatrimVenDialog(*context.interaction, main.get());
      main->setCommand(menuId("XML PatrimVen - ANAF"), [this, &context] {
        reports::ShowPatrimVenExport(context, *settings, *patrimVen, main.get());
      });
      main->setCommand(MenuId::Incasari,
                       [this, &context] { collect::TaxpayerSearchWindow::runCollections(context, main.get()); });
      // The period dialog starts from today's date on `context.clock`. The cash register, the
      // compensations centraliser and the listing runner share this one dialog.
      period = new cash::PeriodDialog(context.clock.today(), *context.interaction, main.get());
      cashRegister = new cash::CashRegisterWindow(context, *settings, *period, openWithDesktop, main.get());
      main->setCommand(MenuId::RegistruDeCasa, [this] { cashRegister->showRegister(); });
      main->setCommand(MenuId::CentralizatorCompensari, [this, &context] {
        cash::runCentraliser(context, *period, cash::Centraliser::Compensations, cash::kAnyCashier, openWithDesktop);
      });
      reports = std::make_unique<report::DesktopReportPresenter>(main.get());
      // This must come after `reports`, which it is given.
      cancelledReceipts = new collect::CancelledReceiptsWindow(context, *reports, main.get());
      main->previousYearImport = [this, &context](const QString& previousDataDir) {
        return newyear::takeOverPreviousYear(previousDataDir, context.paths.dataDir, kWorkYear, *context.interaction,
                                             main.get());
      };
      main->setCommand(MenuId::ChitanteAnulate, [this] { cancelledReceipts->showCancelled(); });
      inspection = new InspectionWindow(context, main.get());
      main->setCommand(MenuId::VerificareBaze, [this] { inspection->openInspection(); });
      main->setCommand(menuId("Instiintari de plata"),
                       [this, &context] { collect::runNoticesOfPayment(context, main.get(), openWithDesktop); });
      // The enforcement actions from the enforce side are completed with a ledger page preview
      // built on `reports`, then handed over as a whole.
      collect::EnforcementActions collectionActions = enforce::collectionsEnforcement(context);
      collectionActions.ledgerPage = reports::ledgerPagePreview(context, *reports);
      collect::setEnforcementActions(std::move(collectionActions));
      summonses = new enforce::SummonsRegisterWindow(context, main.get());
      main->setCommand(MenuId::CentralizatorSomatii, [this] { summonses->showRegister(); });
      confirmations = new enforce::ConfirmationRegisterWindow(context, main.get());
      main->setCommand(MenuId::ConfirmareDebite, [this] { confirmations->showRegister(); });
      listings = new reports::ListingRunner(
          context, openWithDesktop,
          [this]() -> std::optional<std::pair<QDate, QDate>> {
            // A cancelled dialog gives `std::nullopt`; otherwise the chosen first and last dates
            // become the pair the runner receives.
            const auto chosen = period->ask(false);
            if (!chosen) return std::nullopt;
            return std::pair{chosen->first, chosen->last};
          },
          main.get());
      // Each catalogue listing gets a command whose id is `menuId` of the last item of its menu
      // path.
      for (const reports::Listing& listing : reports::listingCatalogue())
        main->setCommand(menuId(listing.menu.last()), [this, &listing] { listings->run(listing); });
      main->setCommand(menuId("Listare directa"),
                       [this, &context] { reports::printRolRegister(context, *listings, *reports); });
      main->setCommand(MenuId::Administrare, [this, &context] {
        // The current user's name is set just before showing, so the window always shows who is
        // logged in now.
        administration->setUserName(context.user.name);
        administration->showAdministration();
      });
      // The user's own options (the PDF receipt among them) apply from the login on.
      QObject::connect(main.get(), &MainWindow::loggedIn, administration,
                       &admin::AdministrationWindow::setUserName);
      // A new connection takes effect at the next start.
      QObject::connect(administration, &admin::AdministrationWindow::endProgramRequested, main.get(),
                       &QWidget::close);
      // The village list ends with the localities, which the administration may have changed.
      QObject::connect(administration, &admin::AdministrationWindow::settingsSaved, main.get(), [&context] {
        try {
          // If `FillVillageList` throws, the assignment never happens, so `context.villages` keeps
          // its previous list and the error is only reported.
          context.villages = FillVillageList(*context.database, context.paths.dataDir);
        } catch (const std::exception& e) {
          context.interaction->error(QStringLiteral("Lista localitatilor"), sql::message(e));
        }
      });
    }
    // Shown last, after every command is registered.
    main->show();
  }

  // The window a second start of the program brings forward.
  QWidget* front(QWidget* startup) const {
    // An open modal dialog wins, since it holds the input while it is open.
    if (QWidget* modal = QApplication::activeModalWidget()) return modal;
    if (main && main->isVisible()) return main.get();
    // Before `build` runs `main` is null, so the start-up window is brought forward.
    return startup;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  setUpProgram(app, kApplicationTitle, cp1250::cedillaLetters);

  SingleInstance instance(kApplicationTitle);
  // A second copy finds the claim taken and exits with 0 before building anything.
  if (!instance.claim()) return 0;

  AppContext context;
  context.paths = Paths::forAppDir(QCoreApplication::applicationDirPath());
  ProgressWindow progress;
  // The interaction reports through the progress window. `context` keeps only a pointer to it, so
  // both are locals that must outlive the event loop.
  WidgetInteraction interaction(progress);
  context.interaction = &interaction;

  // Declared after `context`, `progress` and `interaction`, so it is destroyed before them while
  // its windows still hold them.
  WorkWindows windows;
  StartupWindow startup(context, admin::initialIniRows());
  // The work windows are built only once start-up has handed over, with the data directory then
  // chosen.
  QObject::connect(&startup, &StartupWindow::handedOver, [&] { windows.build(context, progress); });
  QObject::connect(&instance, &SingleInstance::activationRequested,
                   [&] { bringToFront(windows.front(&startup)); });
  startup.show();
  return QApplication::exec();
}
