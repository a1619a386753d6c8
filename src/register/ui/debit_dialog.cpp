/*
 * Builds the modal dialog for one debit: the common inputs (date, group, category, explanation,
 * number, amount) plus a stack of five detail pages, one per tax kind, of which only the page
 * matching the chosen group is shown. fill copies an entry into the inputs of every page and then
 * runs the four follow handlers, so the page, the number label, the built-land unit and the
 * vehicle rows agree with the loaded values. typed reads all inputs back over a copy of entry_,
 * and save checks that copy and stores it only when the check passes. entry_ thus holds both the
 * entry being edited, whose legalPerson flag picks the page and which annex button is read, and
 * the result.
 */
#include "register/ui/debit_dialog.h"

#include "admin/ui/budget_codes_window.h"
#include "register/debit_items.h"
#include "register/fines.h"
#include "register/page_catalogue.h"
#include "register/ui/year_inputs_widget.h"
#include "session/app_context.h"
#include "store/settings_file.h"
#include "store/version.h"
#include "widgets/bold_label.h"
#include "widgets/numeric_edit_widget.h"
#include "widgets/record_grid.h"
#include "widgets/save_cancel_row.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace dajdor::reg {
namespace {

// Kept in the order of vehicleEntries; followVehicle finds the entry again by the shown text
// through vehicleEntry, not by index.
QStringList vehicleNames() {
  QStringList names;
  for (const VehicleEntry& e : vehicleEntries()) names.append(e.name);
  return names;
}

// The "Cladiri" / "Cladiri anexe" pair of a buildings tab; returns the annex button.
QRadioButton* buildingKind(const QString& prefix, QFormLayout* form, QWidget* tab) {
  // Object names come out as prefix + "Cladiri" / prefix + "Anexe", e.g. "ConFCladiri"; fill finds
  // the non-annex button by exactly that name, so both must change together. The button group
  // keeps the two exclusive, so one checked annex button is enough to read the choice.
  auto* buildings = new QRadioButton("Cladiri", tab);
  buildings->setObjectName(prefix + "Cladiri");
  auto* annex = new QRadioButton("Cladiri anexe", tab);
  annex->setObjectName(prefix + "Anexe");
  buildings->setChecked(true);
  auto* group = new QButtonGroup(tab);
  group->addButton(buildings);
  group->addButton(annex);
  auto* row = new QHBoxLayout;
  row->addWidget(buildings);
  row->addWidget(annex);
  row->addStretch(1);
  form->addRow(row);
  return annex;
}

// The page's object name is tabName(tab), which shownTab reports back; `form` is an out parameter
// so the caller can add its rows.
QWidget* tabPage(DebitTab tab, QWidget* parent, QFormLayout*& form) {
  auto* page = new QWidget(parent);
  page->setObjectName(tabName(tab));
  form = new QFormLayout(page);
  return page;
}

// An input with its unit after it.
QHBoxLayout* withUnit(QWidget* input, QLabel* unit) {
  auto* row = new QHBoxLayout;
  row->addWidget(input);
  row->addWidget(unit);
  row->addStretch(1);
  return row;
}

}  // namespace

DebitDialog::DebitDialog(AppContext& context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName("TAddImpozit");
  setWindowTitle("Impozite");
  setModal(true);
  // The header shows kDefaultHeader only until fill replaces it with the caller's text.
  header_ = boldLabel(kDefaultHeader, 3, this);
  header_->setObjectName("HeaderLabel");
  day_ = yearDate("DINDATA", this);
  group_ = yearChoice("ImpozitBox", debitGroups(), this);
  category_ = yearChoice("CategBox", debitCategories(), this);
  explanation_ = new QLineEdit(this);
  explanation_->setObjectName(DebitField::Explanation);
  explanation_->setMaxLength(kExplanationWidth);
  // Starts as "BD"; followCategory switches it between "BD" and "BS" once a category is chosen.
  numberLabel_ = new QLabel("BD", this);
  numberLabel_->setObjectName("NrLabel");
  number_ = yearNumber("Nr", 10, 0, false, this);
  QPushButton* codes = plainButton("CoduriClasificare", "Coduri clasificare", this);
  connect(codes, &QPushButton::clicked, this, [this] {
    // The settings file is opened anew from the data directory on each click, and the window is
    // built on the stack for that click only.
    SettingsFile settings(context_.paths.dataFile(SettingsFile::kFileName));
    admin::BudgetCodesWindow window(*context_.database, settings, *context_.interaction, this);
    window.showList();
  });

  tabs_ = new QStackedWidget(this);
  tabs_->setObjectName("Detalii");
  // The order of the pages is their stack index, and followGroup turns a DebitTab value straight
  // into that index, so this order must follow the DebitTab values.
  for (QWidget* tab : {buildBuildingsNatural(), buildBuildingsLegal(), buildBuiltLand(), buildOpenLand(), buildVehicles()})
    tabs_->addWidget(tab);
  auto* details = new QGroupBox("Detalii", this);
  auto* detailsLayout = new QVBoxLayout(details);
  detailsLayout->addWidget(tabs_);
  amount_ = yearNumber(DebitField::Amount, 6, 0, false, this);

  auto* groupRow = new QHBoxLayout;
  groupRow->addWidget(group_, 1);
  groupRow->addWidget(codes);
  auto* form = new QFormLayout;
  form->addRow("Din data", day_);
  form->addRow("Denumire impozit", groupRow);
  form->addRow("Categoria", category_);
  form->addRow("Explicatii", explanation_);
  form->addRow(numberLabel_, number_);
  auto* amountForm = new QFormLayout;
  amountForm->addRow("Valoare impozit (lei)", amount_);
  auto* inputs = new QVBoxLayout;
  inputs->addLayout(form);
  inputs->addWidget(details);
  inputs->addLayout(amountForm);
  layOutEditor(this, header_, inputs, amount_, [this] { save(); });

  // Connected only after the build functions have run, since builtCategory_ and vehicle_ are null
  // before; filling the combos earlier emits nothing, so the pages are first synced in fill.
  connect(group_, &QComboBox::currentIndexChanged, this, &DebitDialog::followGroup);
  connect(category_, &QComboBox::currentIndexChanged, this, &DebitDialog::followCategory);
  connect(builtCategory_, &QComboBox::currentIndexChanged, this, &DebitDialog::followBuiltCategory);
  connect(vehicle_, &QComboBox::currentIndexChanged, this, &DebitDialog::followVehicle);
  // A height of 0 is raised to the layout's minimum height, so only the width is really chosen
  // here.
  resize(560, 0);
}

// The page for natural persons' buildings; its annex button is the one read by typed when
// entry_.legalPerson is false.
QWidget* DebitDialog::buildBuildingsNatural() {
  QFormLayout* form = nullptr;
  QWidget* tab = tabPage(DebitTab::ConF, this, form);
  naturalAnnex_ = buildingKind("ConF", form, tab);
  area_ = yearNumber(DebitField::Area, 6, 2, false, tab);
  year_ = yearNumber(DebitField::Year, 4, 0, false, tab);
  material_ = yearChoice("ComboBox16", materialItems(), tab);
  zone_ = yearChoice("ZonaCon1", buildingZones(), tab);
  rank_ = yearChoice("RangCon1", buildingRanks(), tab);
  form->addRow("Suprafata construita (mp)", area_);
  form->addRow("Anul darii in folosinta", year_);
  form->addRow("Cod material constructie", material_);
  form->addRow("Zona", zone_);
  form->addRow("Rang", rank_);
  return tab;
}

// The page for legal persons' buildings: inventory value with the depreciated and unevaluated
// ticks instead of area, year, material, zone and rank.
QWidget* DebitDialog::buildBuildingsLegal() {
  QFormLayout* form = nullptr;
  QWidget* tab = tabPage(DebitTab::ConJ, this, form);
  legalAnnex_ = buildingKind("ConJ", form, tab);
  inventoryValue_ = yearNumber(DebitField::InventoryValue, 8, 0, false, tab);
  depreciated_ = new QCheckBox("Amortizata", tab);
  depreciated_->setObjectName("AmortizCon2");
  unevaluated_ = new QCheckBox("Neevaluata", tab);
  unevaluated_->setObjectName("NeevalA2");
  form->addRow("Valoare inventar", inventoryValue_);
  form->addRow(depreciated_);
  form->addRow(unevaluated_);
  return tab;
}

// The built-land page; its unit label is changed by followBuiltCategory, so it is kept as a
// member.
QWidget* DebitDialog::buildBuiltLand() {
  QFormLayout* form = nullptr;
  QWidget* tab = tabPage(DebitTab::TI, this, form);
  builtCategory_ = yearChoice("TICategBox", debitBuiltLandCategories(), tab);
  builtSurface_ = yearNumber(DebitField::BuiltSurface, 5, 4, false, tab);
  builtUnit_ = new QLabel("mp", tab);
  builtUnit_->setObjectName("UnitLabel3");
  builtZone_ = yearChoice("Zona3", builtLandZones(), tab);
  form->addRow("Categoria de folosinta", builtCategory_);
  form->addRow("Suprafata", withUnit(builtSurface_, builtUnit_));
  form->addRow("Zona", builtZone_);
  return tab;
}

// The open-land page; its surface is always in hectares, so it has no unit label to switch.
QWidget* DebitDialog::buildOpenLand() {
  QFormLayout* form = nullptr;
  QWidget* tab = tabPage(DebitTab::TE, this, form);
  openCategory_ = yearChoice("TECategBox", openLandCategories(), tab);
  openSurface_ = yearNumber("Supraf4", 5, 4, false, tab);
  openZone_ = yearChoice("Zona4", openLandZones(), tab);
  form->addRow("Categoria de folosinta", openCategory_);
  form->addRow("Suprafata - ha", openSurface_);
  form->addRow("Zona", openZone_);
  return tab;
}

// The vehicles page; the capacity and count labels are members so followVehicle can hide each row
// together with its input.
QWidget* DebitDialog::buildVehicles() {
  QFormLayout* form = nullptr;
  QWidget* tab = tabPage(DebitTab::ITM, this, form);
  vehicle_ = yearChoice("ITMCategBox", vehicleNames(), tab);
  // Wide enough for about 46 average characters of the current font, so long vehicle names are not
  // cut.
  vehicle_->setMinimumWidth(vehicle_->fontMetrics().averageCharWidth() * 46);
  capacity_ = yearNumber(DebitField::Capacity, 6, 0, false, tab);
  capacityUnit_ = new QLabel("cmc", tab);
  capacityUnit_->setObjectName("CapacUnit");
  capacityLabel_ = new QLabel("Capacitatea", tab);
  count_ = yearNumber(DebitField::Count, 6, 0, false, tab);
  countLabel_ = new QLabel("Bucati", tab);
  form->addRow("Categoria", vehicle_);
  form->addRow(capacityLabel_, withUnit(capacity_, capacityUnit_));
  form->addRow(countLabel_, count_);
  return tab;
}

// Takes today's date from the clock and the default zone and rank from the rates, for the working
// year and the given kind of taxpayer.
DebitEntry DebitDialog::blank(bool legalPerson) const {
  return resetDebitEntry(context_.clock.today(), context_.rates.defaultZone(), context_.rates.defaultRank(), kWorkYear,
                         legalPerson);
}

QString DebitDialog::shownTab() const { return tabs_->currentWidget()->objectName(); }

// The page depends on both the group text and entry_.legalPerson, so the same group can show the
// natural or the legal buildings page; entry_ must therefore be set before this runs, as fill
// does.
void DebitDialog::followGroup() {
  tabs_->setCurrentIndex(static_cast<int>(debitTab(group_->currentText(), entry_.legalPerson)));
}

void DebitDialog::followCategory() {
  const QString c = category_->currentText();
  // "Cumparare" or "Majorare" give "BD"; any other text, empty included, gives "BS".
  numberLabel_->setText(c == QLatin1String("Cumparare") || c == QLatin1String("Majorare") ? "BD" : "BS");
}

void DebitDialog::followBuiltCategory() {
  // Only kYardCategory is measured in square metres; every other category, or no selection, shows
  // "ha".
  builtUnit_->setText(builtCategory_->currentText() == kYardCategory ? "mp" : "ha");
}

void DebitDialog::followVehicle() {
  const VehicleEntry* v = vehicleEntry(vehicle_->currentText());
  // An unknown vehicle name gives a null entry, which hides both the capacity and the count rows.
  const bool capacity = v && v->hasCapacity(), count = v && v->hasCount();
  for (QWidget* w : std::initializer_list<QWidget*>{capacityLabel_, capacity_, capacityUnit_}) w->setVisible(capacity);
  for (QWidget* w : std::initializer_list<QWidget*>{countLabel_, count_}) w->setVisible(count);
  // Tonnage vehicles show "total tdw"; the others, and a null entry, show "cmc".
  capacityUnit_->setText(v && v->tonnage ? "total tdw" : "cmc");
}

void DebitDialog::fill(const QString& header, const DebitEntry& e) {
  // Stored first, since followGroup below reads legalPerson from it and typed starts from it.
  entry_ = e;
  header_->setText(header);
  day_->setDate(e.day);
  chooseItem(group_, e.group);
  chooseItem(category_, e.category);
  explanation_->setText(e.explanation);
  showAmount(number_, e.number);
  (e.annex ? naturalAnnex_ : tabs_->widget(0)->findChild<QRadioButton*>("ConFCladiri"))->setChecked(true);
  (e.annex ? legalAnnex_ : tabs_->widget(1)->findChild<QRadioButton*>("ConJCladiri"))->setChecked(true);
  // The annex flag is put on both building pages, so whichever one followGroup shows agrees with
  // it; checking the "Cladiri" button clears the annex button through the button group.
  showAmount(area_, e.area);
  showAmount(year_, e.year);
  // The stored material index is kept inside the list: with 5 items, 7 becomes 4 and -2 becomes 0.
  material_->setCurrentIndex(std::clamp(e.material, 0, static_cast<int>(material_->count()) - 1));
  chooseItem(zone_, e.zone);
  chooseItem(rank_, e.rank);
  showAmount(inventoryValue_, e.inventoryValue);
  depreciated_->setChecked(e.depreciated);
  unevaluated_->setChecked(e.unevaluated);
  chooseItem(builtCategory_, e.builtCategory);
  showAmount(builtSurface_, e.builtSurface);
  chooseItem(builtZone_, e.builtZone);
  chooseItem(openCategory_, e.openCategory);
  showAmount(openSurface_, e.openSurface);
  chooseItem(openZone_, e.openZone);
  chooseItem(vehicle_, e.vehicle);
  showAmount(capacity_, e.capacity);
  showAmount(count_, e.count);
  showAmount(amount_, e.amount);
  // Called directly because choosing the index a combo already has emits no currentIndexChanged,
  // which would leave the page, labels and units out of step with the loaded entry.
  followGroup();
  followCategory();
  followBuiltCategory();
  followVehicle();
  day_->setFocus();
}

bool DebitDialog::edit(const QString& header, DebitEntry& entry) { return editIn(*this, header, entry); }

DebitEntry DebitDialog::typed() const {
  // Starting from entry_ carries over the fields that have no input here, such as legalPerson.
  DebitEntry e = entry_;
  e.day = day_->date();
  e.group = group_->currentText();
  e.category = category_->currentText();
  e.explanation = explanation_->text();
  e.number = amountIn(number_);
  // Only the annex button of the page that matches the taxpayer kind counts; the other page's
  // button is ignored.
  e.annex = e.legalPerson ? legalAnnex_->isChecked() : naturalAnnex_->isChecked();
  // Every page is read, not only the shown one, so values typed on hidden pages are stored as
  // well.
  e.area = amountIn(area_);
  e.year = amountIn(year_);
  // Stored as the list index, the same form fill clamps back into range.
  e.material = material_->currentIndex();
  e.zone = zone_->currentText();
  e.rank = rank_->currentText();
  e.inventoryValue = amountIn(inventoryValue_);
  e.depreciated = depreciated_->isChecked();
  e.unevaluated = unevaluated_->isChecked();
  e.builtCategory = builtCategory_->currentText();
  e.builtSurface = amountIn(builtSurface_);
  e.builtZone = builtZone_->currentText();
  e.openCategory = openCategory_->currentText();
  e.openSurface = amountIn(openSurface_);
  e.openZone = openZone_->currentText();
  e.vehicle = vehicle_->currentText();
  e.capacity = amountIn(capacity_);
  e.count = amountIn(count_);
  e.amount = amountIn(amount_);
  return e;
}

void DebitDialog::save() {
  // entry_ changes only after the check passes, so a refused save leaves result() at the loaded
  // entry and the dialog open.
  DebitEntry e = typed();
  if (!checkDebitEntry(e, kWorkYear, *context_.interaction)) return;
  entry_ = e;
  accept();
}

}  // namespace dajdor::reg
