/*
 * Builds the modal administration dialog: a navigator list selects one SettingsPageWidget per
 * catalogue page in a stacked widget. The general page also gets path buttons, a user grid and a
 * budget-codes button, and the zones page a locality grid. Values flow from services_.rates into
 * the pages through showValues and back through collectValues. Saving validates, writes through
 * SaveSettings and accepts. Every way of closing goes through done, which reloads the stored
 * values and closes user management, so the next showing starts from the stores. Path buttons act
 * on this machine's settings at once, without waiting for Save.
 */
#include "admin/ui/administration_window.h"

#include "admin/ui/budget_codes_window.h"
#include "widgets/enter_navigation.h"
#include "admin/ui/locality_editor_dialog.h"
#include "admin/path_settings.h"
#include "admin/report_errors.h"
#include "admin/ui/settings_page_widget.h"
#include "admin/settings_store.h"
#include "admin/ui/user_editor_dialog.h"
#include "users/user_management.h"
#include "store/machine_settings.h"
#include "store/settings_file.h"
#include "widgets/bold_label.h"

#include <QFileDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace dajdor::admin {
namespace {

// Only navigator items that open a page carry this role; heading items do not, so selecting or
// changing to them opens nothing.
constexpr int kPageRole = Qt::UserRole + 1;
const QString kGeneralPage = QStringLiteral("PageGeneral");
const QString kZonesPage = QStringLiteral("PageZones");

// autoDefault is off so Enter does not press the nearest button; Enter goes to EnterNavigation
// instead.
QPushButton* makeButton(const QString& caption, const QString& name, QWidget* parent,
                        const QString& hint = {}) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  if (!hint.isEmpty()) button->setToolTip(hint);
  return button;
}

// Read-only grid with single whole-row selection, sized to its contents except the first column,
// which takes the spare width.
QTableWidget* makeGrid(const QString& name, const QStringList& columns, QWidget* parent) {
  auto* grid = new QTableWidget(0, columns.size(), parent);
  grid->setObjectName(name);
  grid->setHorizontalHeaderLabels(columns);
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid->setSelectionMode(QAbstractItemView::SingleSelection);
  grid->verticalHeader()->hide();
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  grid->setMinimumHeight(200);
  return grid;
}

}  // namespace

AdministrationWindow::AdministrationWindow(AdministrationServices services, QWidget* parent)
    : QDialog(parent), services_(std::move(services)) {
  setObjectName("TForm4");
  setWindowTitle("Administrator program");
  resize(kPreferredSize);
  // A replaceable member: it returns the chosen folder, or an empty string when the dialog is
  // cancelled, which every path handler treats as doing nothing.
  chooseFolder = [this](const QString& title) {
    return QFileDialog::getExistingDirectory(this, title);
  };

  navigator_ = new QListWidget(this);
  navigator_->setObjectName("Navigator");
  navigator_->setFixedWidth(220);
  stack_ = new QStackedWidget(this);
  stack_->setObjectName("Pages");
  for (const SettingPage& page : settingPages()) {
    // A heading is inserted before its page's entry with no item flags, so it cannot be selected.
    // Its colour is set to the window text so it does not look disabled.
    if (!page.headingBefore.isEmpty()) {
      auto* heading = new QListWidgetItem(page.headingBefore, navigator_);
      heading->setFlags(Qt::NoItemFlags);
      QFont bold = heading->font();
      bold.setBold(true);
      heading->setFont(bold);
      heading->setForeground(palette().windowText());
    }
    auto* widget = new SettingsPageWidget(page, stack_);
    pages_.append(widget);
    stack_->addWidget(widget);
    auto* item = new QListWidgetItem(page.navigatorText, navigator_);
    item->setData(kPageRole, page.id);
    // Pages flagged in the catalogue get an Explanations button in their title row.
    if (page.explanations) addExplanations(widget);
  }
  // Extras are added once every page exists, to the pages with the general and zones ids.
  buildGeneralExtras(page(kGeneralPage));
  buildZonesExtras(page(kZonesPage));
  connect(navigator_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (item && item->data(kPageRole).isValid()) showPage(item->data(kPageRole).toString());
  });

  QPushButton* save = makeButton("Salveaza si inchide", "SaveButton", this);
  QPushButton* cancel = makeButton("Renunt la schimbari", "CancelButton", this);
  connect(save, &QPushButton::clicked, this, &AdministrationWindow::saveSettings);
  // Cancel goes through reject and done, which reloads the stored values and drops the unsaved
  // edits.
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(save);
  buttons->addWidget(cancel);

  auto* body = new QHBoxLayout;
  body->addWidget(navigator_);
  body->addWidget(stack_, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(body, 1);
  layout->addLayout(buttons);

  localityEditor_ = new LocalityEditorDialog(this);
  budgetCodes_ = new BudgetCodesWindow(services_.database, services_.settings,
                                       services_.interaction, this);
  userEditor_ = new UserEditorDialog(this);
  auto* enter = new EnterNavigation(this);
  // Enter after the last input goes to the save button.
  enter->setAfterLast(save);
  showPage(kGeneralPage);
}

// Closes user management so an open user store is released with the window.
AdministrationWindow::~AdministrationWindow() { closeUsers(); }

// Bounds the preferred size by the area less room for frame and title, then centres it, shifted up
// by 32 pixels. With a 1024x768 area at 0,0 and a larger preferred size: size 1000x720,
// x=(1024-1000)/2=12, y=max(0,(768-720-32)/2)=8.
void AdministrationWindow::fitInto(const QRect& area) {
  // Room for the frame and the title bar of the desktop.
  const QSize size = kPreferredSize.boundedTo(area.size() - QSize(24, 48));
  resize(size);
  move(area.x() + (area.width() - size.width()) / 2, area.y() + std::max(0, (area.height() - size.height() - 32) / 2));
}

void AdministrationWindow::showEvent(QShowEvent* event) {
  // Fitted on every showing, to the screen the dialog is on.
  if (const QScreen* shown = screen()) fitInto(shown->availableGeometry());
  QDialog::showEvent(event);
}

SettingsPageWidget* AdministrationWindow::page(const QString& id) const {
  for (SettingsPageWidget* p : pages_)
    if (p->page().id == id) return p;
  return nullptr;
}

// setCurrentItem emits currentItemChanged, which calls showPage again; the current-item check
// stops that second call from setting it once more.
void AdministrationWindow::showPage(const QString& id) {
  SettingsPageWidget* target = page(id);
  if (!target) return;
  stack_->setCurrentWidget(target);
  for (int row = 0; row < navigator_->count(); ++row) {
    QListWidgetItem* item = navigator_->item(row);
    if (item->data(kPageRole).toString() == id && navigator_->currentItem() != item)
      navigator_->setCurrentItem(item);
  }
}

void AdministrationWindow::addExplanations(SettingsPageWidget* page) {
  QPushButton* button = makeButton("Explicatii", "ExplanationsButton", page);
  page->titleButtons()->addWidget(button);
  connect(button, &QPushButton::clicked, this, [this] {
    services_.interaction.info(
        "Explicatii",
        "Nivelul impozitelor se calculeaza inmultind valoarea din lege\r"
        "cu coeficientul stabilit de consiliul local si cu\rcoeficientii de zona si rang.");
  });
}

void AdministrationWindow::buildGeneralExtras(SettingsPageWidget* general) {
  // Each path's buttons are added to the row the general page keeps for that field name, followed
  // by a stretch.
  const auto addPathButtons = [&](const QString& name, QPushButton* change, QPushButton* remove) {
    QBoxLayout* row = general->pathButtons(name);
    row->addWidget(change);
    if (remove) row->addWidget(remove);
    row->addStretch(1);
  };
  const auto pathButton = [general](const QString& caption, const QString& name,
                                    const QString& hint) {
    QPushButton* button = makeButton(caption, name, general, hint);
    // All path buttons share the width of "..." plus 24 pixels, so the "X" buttons match the "..."
    // ones.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance("...") + 24);
    return button;
  };
  QPushButton* server = pathButton("...", "ServerPathButton", "Modificare cale server.");
  QPushButton* serverOff =
      pathButton("X", "RemoveServerPathButton", "Stergere cale server. Lucru local.");
  QPushButton* backup = pathButton("...", "BackupPathButton", "Modificare cale salvari automate.");
  QPushButton* backupOff =
      pathButton("X", "RemoveBackupPathButton", "Stergere cale salvari automate.");
  QPushButton* registerPath =
      pathButton("...", "RegisterPathButton",
                 "Indicati calea directorului DATA din Registrul Agricol 2010-2014");
  addPathButtons("CaleServer", server, serverOff);
  addPathButtons("CaleSalvari", backup, backupOff);
  // The register path has only a "..." button; it cannot be cleared from here.
  addPathButtons("CALEAUTORA", registerPath, nullptr);
  connect(server, &QPushButton::clicked, this, &AdministrationWindow::changeServerPath);
  connect(serverOff, &QPushButton::clicked, this, &AdministrationWindow::removeServerPath);
  connect(backup, &QPushButton::clicked, this, &AdministrationWindow::changeBackupPath);
  connect(backupOff, &QPushButton::clicked, this, &AdministrationWindow::removeBackupPath);
  connect(registerPath, &QPushButton::clicked, this, &AdministrationWindow::changeRegisterPath);

  auto* usersBox = new QFrame(general);
  usersBox->setFrameShape(QFrame::StyledPanel);
  auto* usersLayout = new QVBoxLayout(usersBox);
  QLabel* usersTitle = boldLabel("Gestiune utilizatori", 0, usersBox);
  usersGrid_ = makeGrid(UserManagement::kGridField, {"Numele", "Rangul", "Legitim."}, usersBox);
  usersGrid_->setMinimumHeight(140);
  // A double click on a user edits the selected user, as the Modify button does.
  connect(usersGrid_, &QTableWidget::cellDoubleClicked, this, [this] { modifyUser(); });
  QPushButton* addUserButton = makeButton("Adaugare", "AddUserButton", usersBox);
  QPushButton* modifyUserButton = makeButton("Modificare", "ModifyUserButton", usersBox);
  QPushButton* deleteUserButton = makeButton("Stergere", "DeleteUserButton", usersBox);
  connect(addUserButton, &QPushButton::clicked, this, &AdministrationWindow::addUser);
  connect(modifyUserButton, &QPushButton::clicked, this, &AdministrationWindow::modifyUser);
  connect(deleteUserButton, &QPushButton::clicked, this, &AdministrationWindow::deleteUser);
  auto* userButtons = new QHBoxLayout;
  for (QPushButton* b : {addUserButton, modifyUserButton, deleteUserButton}) userButtons->addWidget(b);
  userButtons->addStretch(1);
  usersLayout->addWidget(usersTitle);
  usersLayout->addWidget(usersGrid_);
  usersLayout->addLayout(userButtons);
  // Beside the town hall's data, so the users are in sight when the page opens.
  general->besideSection("Primaria")->addWidget(usersBox, 1);

  QPushButton* codes = makeButton("Coduri clasificare", "BudgetCodesButton", general);
  // Opens the budget-codes list window created in the constructor.
  connect(codes, &QPushButton::clicked, this, [this] { budgetCodes_->showList(); });
  auto* row = new QHBoxLayout;
  row->addWidget(codes);
  row->addStretch(1);
  general->extras()->addLayout(row);
}

void AdministrationWindow::buildZonesExtras(SettingsPageWidget* zones) {
  localities_ = makeGrid("ZonesGrid", {"Localitatea", "Zona", "Rangul"}, zones);
  // A double click on a locality runs the same modify flow as the Modify button.
  connect(localities_, &QTableWidget::cellDoubleClicked, this, [this] { modifyLocality(); });
  QPushButton* add = makeButton("Adauga", "AddLocalityButton", zones);
  QPushButton* modify = makeButton("Modifica", "ModifyLocalityButton", zones);
  QPushButton* remove = makeButton("Sterge", "DeleteLocalityButton", zones);
  connect(add, &QPushButton::clicked, this, &AdministrationWindow::addLocality);
  connect(modify, &QPushButton::clicked, this, &AdministrationWindow::modifyLocality);
  connect(remove, &QPushButton::clicked, this, &AdministrationWindow::deleteLocality);
  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {add, modify, remove}) buttons->addWidget(b);
  buttons->addStretch(1);
  zones->extras()->addWidget(localities_);
  zones->extras()->addLayout(buttons);
}

// The per-user options live in the user's own section, so a new name means reloading all values.
void AdministrationWindow::setUserName(const QString& name) {
  userName_ = name;
  loadSettings();
}

void AdministrationWindow::loadSettings() {
  // If LoadSettings throws, reportErrors reports it and services_.rates keeps its previous values,
  // which the pages then show again.
  reportErrors(services_.interaction, "Incarcare setari", [this] {
    services_.rates = LoadSettings({services_.database, services_.settings, userName_, services_.workYear});
  });
  for (SettingsPageWidget* p : pages_) p->showValues(services_.rates);
}

bool AdministrationWindow::saveSettings() {
  // Starts from the loaded values so anything no page collects is saved as it was loaded.
  Rates values = services_.rates;
  for (SettingsPageWidget* p : pages_) p->collectValues(values);
  SettingProblem problem;
  // Show the page of a refused value, so its balloon has an input to point at.
  if (findSettingProblem(values, problem))
    for (SettingsPageWidget* p : pages_)
      if (p->input(problem.field)) showPage(p->page().id);
  if (!SaveSettings({services_.database, services_.settings, userName_, services_.workYear},
                    values, services_.interaction))
    return false;
  // accept runs done, which reloads services_.rates from the stores before settingsSaved is
  // emitted, so listeners see the saved values.
  accept();
  emit settingsSaved();
  return true;
}

void AdministrationWindow::done(int result) {
  // Runs for Save, Cancel and every other way the dialog closes.
  QDialog::done(result);
  loadSettings();
  closeUsers();
}

void AdministrationWindow::prepare() {
  // Localities and users are read afresh for each showing, and the general page is shown first.
  reloadLocalities();
  openUsers();
  showPage(kGeneralPage);
}

int AdministrationWindow::showAdministration() {
  prepare();
  return exec();
}

void AdministrationWindow::openUsers() {
  closeUsers();
  // Without a current user no UserManagement is created; if open fails it is dropped, and the user
  // buttons then do nothing.
  if (services_.user) {
    users_ = std::make_unique<UserManagement>(
        services_.database, services_.paths.appDir, UsersFile::inDirectory(services_.paths.dataDir),
        SettingsFile(services_.settings.path()), services_.interaction, *services_.user);
    // A failed open leaves users_ empty, and the grid is still reloaded, which empties it.
    if (!users_->open()) users_.reset();
  }
  reloadUsers();
}

void AdministrationWindow::closeUsers() {
  if (users_) users_->close();
  users_.reset();
  // The grid is emptied with the management, so it never shows rows of a closed user store.
  usersGrid_->setRowCount(0);
}

void AdministrationWindow::reloadUsers(const QString& select) {
  QStringList names;
  const int previous = usersGrid_->currentRow();
  usersGrid_->setRowCount(0);
  // With no user management the grid stays empty.
  if (!users_) return;
  // A read error is reported; the rows read before it stay in the grid.
  reportErrors(services_.interaction, "Gestiune utilizatori", [&] {
    auto rows = users_->rows();
    for (rows->first(); !rows->eof(); rows->next()) {
      const int r = usersGrid_->rowCount();
      usersGrid_->insertRow(r);
      const QString name = QString::fromStdString(rows->asText("NUME"));
      names.append(name);
      usersGrid_->setItem(r, 0, new QTableWidgetItem(name));
      usersGrid_->setItem(r, 1, new QTableWidgetItem(QString::fromStdString(rows->asText("GRAD"))));
      usersGrid_->setItem(r, 2, new QTableWidgetItem(QString::fromStdString(rows->asText("LEGIT"))));
    }
  });
  // Selects `select` when present; otherwise keeps the previous row clamped to the new list, e.g.
  // row 3 after a deletion leaves 3 names gives row 2, and no previous selection (-1) gives row 0.
  int row = names.indexOf(select);
  if (row < 0 && !names.isEmpty()) row = std::clamp(previous, 0, static_cast<int>(names.size()) - 1);
  usersGrid_->setCurrentCell(row, row < 0 ? -1 : 0);
}

QString AdministrationWindow::selectedUser() const {
  // Empty when no row is selected.
  const QTableWidgetItem* item = usersGrid_->item(usersGrid_->currentRow(), 0);
  return item ? item->text() : QString();
}

void AdministrationWindow::addUser() {
  // After an add, the grid selects the new user by name.
  if (users_ && userEditor_->runAdd(*users_)) reloadUsers(userEditor_->entry().name);
}

void AdministrationWindow::modifyUser() {
  if (!users_) return;
  const QString name = selectedUser();
  if (userEditor_->runModify(*users_, name)) reloadUsers(name);
}

void AdministrationWindow::deleteUser() {
  // The selected name may be empty; remove decides what that does, and the grid is reloaded only
  // when it reports success.
  if (users_ && users_->remove(selectedUser())) reloadUsers();
}

void AdministrationWindow::showPath(const QString& name, const QString& path) {
  // Collects the page's current inputs first, so unsaved edits on the general page survive when
  // the one path field is shown anew.
  Rates shown = services_.rates;
  if (SettingsPageWidget* general = page(kGeneralPage)) {
    general->collectValues(shown);
    shown.setText(name, path);
    general->showValues(shown);
  }
}

QString AdministrationWindow::shownPath(const QString& name) const {
  // Reads the value the general page shows now, which can differ from this machine's setting.
  Rates shown;
  if (SettingsPageWidget* general = page(kGeneralPage)) general->collectValues(shown);
  return shown.text(name);
}

void AdministrationWindow::changeServerPath() {
  const QString chosen = chooseFolder("Indicati baza de date din retea");
  if (!connectServer(chosen, services_.machine, services_.interaction)) return;
  // Once connected, the dialog closes and the program is asked to end, because the new server
  // takes effect only after a restart.
  showPath("CaleServer", withoutTrailingSeparator(chosen));
  reject();
  emit endProgramRequested();
}

void AdministrationWindow::removeServerPath() {
  if (!disconnectServer(shownPath("CaleServer"), services_.machine, services_.interaction)) return;
  // Same ending as a new server path: the dialog closes and the program is asked to end.
  reject();
  emit endProgramRequested();
}

void AdministrationWindow::changeBackupPath() {
  if (!mayChooseBackupPath(services_.paths.isLocal(), services_.interaction)) return;
  const QString chosen = chooseFolder("Indicati calea salvarilor automate");
  // The shown field changes only when the folder was accepted and written.
  if (setBackupPath(chosen, services_.machine, services_.interaction))
    showPath("CaleSalvari", withoutTrailingSeparator(chosen));
}

void AdministrationWindow::removeBackupPath() {
  if (clearBackupPath(shownPath("CaleSalvari"), services_.machine, services_.interaction))
    showPath("CaleSalvari", {});
}

void AdministrationWindow::changeRegisterPath() {
  const QString chosen = chooseFolder("Indicati directorul DATA din RA 2010");
  if (chosen.trimmed().isEmpty()) return;
  // Writes no setting; a refused folder yields an empty path, which clears the shown field.
  showPath("CALEAUTORA", checkAgriculturalRegisterPath(chosen, services_.interaction));
}

std::optional<Locality> AdministrationWindow::selectedLocality() const {
  const int row = localities_->currentRow();
  // Returns a copy of the row kept in localityRows_, read by the grid's current row, not the
  // grid's cell texts.
  if (row < 0 || row >= localityRows_.size()) return std::nullopt;
  return localityRows_[row];
}

void AdministrationWindow::reloadLocalities(std::optional<std::int64_t> select) {
  QList<Locality> rows;
  // On a read error the grid and the kept rows stay as they were.
  if (!reportErrors(services_.interaction, "Localitati",
                    [&] { rows = listLocalities(services_.database); }))
    return;
  localityRows_ = rows;
  localities_->setRowCount(rows.size());
  // Selects the row whose id matches `select`, else the first row; an empty list selects nothing.
  int selectRow = rows.isEmpty() ? -1 : 0;
  for (int r = 0; r < rows.size(); ++r) {
    localities_->setItem(r, 0, new QTableWidgetItem(rows[r].name));
    localities_->setItem(r, 1, new QTableWidgetItem(rows[r].zone));
    localities_->setItem(r, 2, new QTableWidgetItem(rows[r].rank));
    if (select && rows[r].id == *select) selectRow = r;
  }
  localities_->setCurrentCell(selectRow, selectRow < 0 ? -1 : 0);
}

void AdministrationWindow::addLocality() {
  Locality fresh;
  Rates shown = services_.rates;
  // The new locality starts with the default zone and rank the zones page shows now, saved or not.
  page(kZonesPage)->collectValues(shown);
  fresh.zone = shown.defaultZone();
  fresh.rank = shown.defaultRank();
  localityEditor_->prepare("Adaugare zona", fresh, [this](Locality& l) {
    bool ok = false;
    // The editor's check runs with no id to exclude, as for a new locality; an exception counts as
    // a failed check.
    reportErrors(services_.interaction, "Adaugare zona",
                 [&] { ok = checkLocality(services_.database, l, std::nullopt, services_.interaction); });
    return ok;
  });
  if (localityEditor_->exec() != QDialog::Accepted) return;
  std::int64_t id = 0;
  if (reportErrors(services_.interaction, "Adaugare zona", [&] {
        id = admin::addLocality(services_.database, services_.settings, localityEditor_->locality());
      }))
    reloadLocalities(id);
}

void AdministrationWindow::modifyLocality() {
  const auto selected = selectedLocality();
  if (!selected) {
    services_.interaction.problem("Nu aveti ce modifica!", "ModifyLocalityButton");
    return;
  }
  // The check is given the locality's own id so it can exclude that row.
  localityEditor_->prepare("Modificare zona", *selected, [this, id = selected->id](Locality& l) {
    bool ok = false;
    reportErrors(services_.interaction, "Modificare zona",
                 [&] { ok = checkLocality(services_.database, l, id, services_.interaction); });
    return ok;
  });
  if (localityEditor_->exec() != QDialog::Accepted) return;
  reportErrors(services_.interaction, "Modificare zona",
               [&] { admin::modifyLocality(services_.database, localityEditor_->locality()); });
  // Reloads whether or not the change was written, keeping the same locality selected.
  reloadLocalities(selected->id);
}

void AdministrationWindow::deleteLocality() {
  const auto selected = selectedLocality();
  if (!selected) {
    services_.interaction.problem("Nu aveti ce sterge!", "DeleteLocalityButton");
    return;
  }
  if (!services_.interaction.confirm("Stergere localitate",
                                     "Sunteti sigur ca vreti sa stergeti localitatea?"))
    return;
  // Row and count are taken before the deletion, as rowAfterDeletion needs them.
  const int row = localities_->currentRow();
  const int count = localityRows_.size();
  if (!reportErrors(services_.interaction, "Stergere localitate",
                    [&] { admin::deleteLocality(services_.database, selected->id); }))
    return;
  const int next = rowAfterDeletion(row, count);
  // The row that takes the deleted one's place keeps its identity across the reload.
  std::optional<std::int64_t> keep;
  // rowAfterDeletion gives an index in the shortened list. It is mapped back into the old rows,
  // which still hold the deleted one: an index below the deleted row is unchanged, any other is
  // one further. If deleting row 2 of 5 gives 2, the kept id is old row 3's.
  if (next >= 0) keep = localityRows_[next < row ? next : next + 1].id;
  reloadLocalities(keep);
}

}  // namespace dajdor::admin
