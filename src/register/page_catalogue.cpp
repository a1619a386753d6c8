/*
 * Describes the assessment pages as data. Each page holds sections, each section holds rows, and
 * each row holds inputs that tie a form input name to a column of the page's table. Small builder
 * functions fill those fields. Some sections copy their headings and rows from the
 * administration's rate pages, so their inputs share the rates' names. buildPages makes the pages
 * once, in page-number order, and takes field widths and decimals from the table schema;
 * assessmentPage then indexes that stored list by page number.
 */
#include "register/page_catalogue.h"

#include "admin/settings_catalogue.h"
#include "store/schema.h"
#include "store/text_rules.h"
#include "store/table_names.h"

#include <stdexcept>
#include <string>

namespace dajdor::reg {
namespace {

// zoneRow uses these letters for columns and reads the first five of its name keys alongside them.
const QStringList kZoneLetters5 = {"A", "B", "C", "D", "E"};
const QStringList kZoneColumns = {"Zona A", "Zona B", "Zona C", "Zona D", "Zona E"};
const QString kCount = QStringLiteral("Numar\n(bucati)");
const QString kCapacity = QStringLiteral("Capacitate\n(cmc)");

// A plain input sets only its name and column; every other field keeps its default.
PageInput quantity(const QString& name, const QString& column) {
  PageInput in;
  in.name = name;
  in.column = column;
  return in;
}

// defaultText serves the Fixed rule, as in the "1" given to material codes.
PageInput list(const QString& name, const QString& column, PageInputKind kind, const QStringList& items,
               DefaultRule rule, const QString& defaultText = {}) {
  PageInput in = quantity(name, column);
  in.kind = kind;
  in.items = items;
  in.defaultRule = rule;
  in.defaultText = defaultText;
  return in;
}

PageInput yesNo(const QString& name, const QString& column) {
  PageInput in = quantity(name, column);
  in.kind = PageInputKind::YesNo;
  in.label = QStringLiteral("Amortizata");
  // A yes/no input is labelled and starts at "NU".
  in.defaultText = QStringLiteral("NU");
  return in;
}

PageInput evaluationDate(const QString& name, const QString& column) {
  PageInput in = quantity(name, column);
  in.kind = PageInputKind::Date;
  // A date input is filled by the EvaluationDate rule and has no text default.
  in.defaultRule = DefaultRule::EvaluationDate;
  in.defaultText.clear();
  return in;
}

// A display input has no column; it only shows a value.
PageInput display(const QString& name) {
  PageInput in;
  in.name = name;
  in.kind = PageInputKind::Display;
  in.defaultText.clear();
  return in;
}

// Captions are copied into the inputs, so a flat list still says what each input is.
PageRow row(const QString& caption, QList<PageInput> inputs) {
  for (int c = 0; c < inputs.size(); ++c) {
    // Each input gets its index within the row, counting from 0.
    inputs[c].caption = caption;
    inputs[c].position = c;
  }
  // captionId is left empty; named() sets it.
  return {caption, {}, inputs};
}

PageRow named(PageRow r, const QString& captionId) {
  r.captionId = captionId;
  return r;
}

PageSection section(const QString& heading, const QStringList& columns, QList<PageRow> rows = {}) {
  PageSection s;
  s.heading = heading;
  s.columns = columns;
  s.rows = std::move(rows);
  return s;
}

PageSection panel(const QString& id, Audience audience, PageSection s) {
  s.id = id;
  // The id and audience pick out a panel shown only to natural or only to legal persons.
  s.audience = audience;
  return s;
}

// A row of one quantity per zone: <name><key> <-> <column><zone>.
PageRow zoneRow(const QString& caption, const QString& namePrefix, const QStringList& nameKeys,
                const QString& columnPrefix, const QString& nameSuffix = {}) {
  // Example: row 1 of openLandPage gives inputs EC1ZA to EC1ZE in columns L1A to L1E. nameKeys
  // needs at least five entries.
  QList<PageInput> inputs;
  for (int z = 0; z < kZoneLetters5.size(); ++z)
    inputs.append(quantity(namePrefix + nameKeys[z] + nameSuffix, columnPrefix + kZoneLetters5[z]));
  return row(caption, inputs);
}

// The label of an administration rate, for the page inputs that count what that rate taxes.
QString rateLabel(const QString& name) {
  const admin::SettingInput* in = admin::findSettingInput(name);
  // Returns empty text when the administration has no setting of that name.
  return in ? in->label : QString();
}

// The sections from `first` on go beside the earlier ones.
void besides(QList<PageSection>& sections, int first) {
  for (int i = first; i < sections.size(); ++i) sections[i].side = 1;
}

// Sections of an administration page whose rates are named like the page's columns
// (axle groups, water vehicles): the same headings and rows, one count per rate.
QList<PageSection> countsLike(const QString& adminPage, const QStringList& columns) {
  QList<PageSection> sections;
  // Only the page whose id matches is copied, so an unknown id yields no sections. Each rate's
  // name serves as both input name and column.
  for (const admin::SettingPage& page : admin::settingPages()) {
    if (page.id != adminPage) continue;
    for (const admin::SettingSection& rates : page.sections) {
      PageSection s = section(rates.heading, columns);
      for (const admin::SettingRow& r : rates.rows) {
        QList<PageInput> inputs;
        for (const admin::SettingInput& in : r.inputs) inputs.append(quantity(in.name, in.name));
        s.rows.append(row(r.label, inputs));
      }
      sections.append(s);
    }
  }
  return sections;
}

AssessmentPage openLandPage() {
  AssessmentPage page{1, "Pag1", "teren extravilan", tables::Pag1, "Teren Extravilan",
                      "Suprafata (ha) pe categorii de folosinta si zone", {}};
  PageSection grid = section({}, kZoneColumns);
  const QStringList categories = openLandCategories();
  const QStringList zoneKeys = {"ZA", "ZB", "ZC", "ZD", "ZE"};
  // Categories are numbered from 1. Row 7 gets a second caption line.
  for (int l = 1; l <= categories.size(); ++l) {
    QString caption = categories[l - 1];
    if (l == 7) caption += "\ncu vegetatie forestiera";
    grid.rows.append(
        named(zoneRow(caption, QString("EC%1").arg(l), zoneKeys, QString("L%1").arg(l)), QString("C1L%1Lab").arg(l)));
  }
  page.sections = {grid};
  return page;
}

AssessmentPage buildingsPage() {
  AssessmentPage page{2, "Pag2", "cladiri", tables::Pag2, kGroupBuildings, {}, {}};
  PageSection natural = panel(
      "Panel4", Audience::NaturalPersons,
      section("Persoane fizice",
              {"Suprafata\nconstruita (mp)", "Anul darii\nin folosinta", "Cod material\nconstructie", "Zona",
               "Rang", "A cata\ncasa este", "Val. impozab."}));
  // There are eight natural-person rows. The NrC input of row n defaults to n.
  for (int i = 1; i <= 8; ++i) {
    const QString n = QString::number(i);
    natural.rows.append(
        row(n + ".",
            {quantity("SupC" + n, "C" + n + "S"), quantity("AnC" + n, "C" + n + "A"),
             list("CodMC" + n, "C" + n + "C", PageInputKind::Position, materialItems(), DefaultRule::Fixed, "1"),
             list("ZonaC" + n, "C" + n + "Z", PageInputKind::ListText, buildingZones(), DefaultRule::Zone),
             list("RangC" + n, "C" + n + "R", PageInputKind::ListText, buildingRanks(), DefaultRule::Rank),
             list("NrC" + n, "NR" + n, PageInputKind::Position, dwellingItems(), DefaultRule::Fixed, n),
             display("ValImp" + n)}));
  }
  PageSection legal = panel("Panel5", Audience::LegalPersons,
                            section("Persoane juridice", {"Valoare inventar\n(lei)", "Data evaluarii", ""}));
  // There are twelve legal-person rows: value in V<n>, valuation date in DINV<n> and amortised
  // flag in AM<n>.
  for (int j = 1; j <= 12; ++j) {
    const QString n = QString::number(j);
    legal.rows.append(row("Cladirea " + n, {quantity("CladJur" + n, "V" + n),
                                            evaluationDate("DataEval" + n, "DINV" + n), yesNo("Amor" + n, "AM" + n)}));
  }
  page.sections = {natural, legal};
  return page;
}

AssessmentPage annexesPage() {
  // This page is stored in Pag2 like the buildings page, but its columns all start with CA or VA,
  // DINVA and AMA, so the two pages share the table without clashing.
  AssessmentPage page{3, "Pag3", "cladiri anexe", tables::Pag2, "Impozit pe cladiri anexe", {}, {}};
  const QStringList columns = {"Suprafata\nconstruita (mp)", "Anul darii\nin folosinta", "Cod material\nconstructie",
                               "Zona", "Rang", "Val. impozab."};
  struct Annex {
    QString panel, area, year, material, zone, rank, value, suffix;
  };
  // The first annex has an empty suffix, so its columns are CAS, CAA and so on. The second annex
  // appends "2". Input names are given for each annex.
  const QList<Annex> annexes = {
      {"CLAnx1", "NumericEdit11", "NumericEdit10", "ComboBox16", "ComboBox15", "ComboBox17", "ValImpA1", ""},
      {"CLAnx2", "NumericEdit1", "NumericEdit16", "ComboBox1", "ComboBox2", "ComboBox18", "ValImpA2", "2"}};
  for (int a = 0; a < annexes.size(); ++a) {
    const Annex& x = annexes[a];
    const QString s = x.suffix;
    PageSection natural = panel(x.panel, Audience::NaturalPersons, section(QString("Anexa %1").arg(a + 1), columns));
    natural.rows.append(
        row({}, {quantity(x.area, "CAS" + s), quantity(x.year, "CAA" + s),
                 list(x.material, "CAC" + s, PageInputKind::Position, materialItems(), DefaultRule::Fixed, "1"),
                 list(x.zone, "CAZ" + s, PageInputKind::ListText, buildingZones(), DefaultRule::Zone),
                 list(x.rank, "CAR" + s, PageInputKind::ListText, buildingRanks(), DefaultRule::Rank),
                 display(x.value)}));
    page.sections.append(natural);
  }
  PageSection legal = panel("Panel10", Audience::LegalPersons,
                            section("Persoane juridice", {"Valoare inventar\n(lei)", "Data evaluarii", ""}));
  for (int a = 1; a <= 2; ++a) {
    const QString n = QString::number(a);
    legal.rows.append(row("Anexa " + n, {quantity("ValInvCAPJ" + n, "VA" + n),
                                         evaluationDate("DataECA" + n, "DINVA" + n), yesNo("AmoCA" + n, "AMA" + n)}));
  }
  page.sections.append(legal);
  return page;
}

AssessmentPage builtLandPage() {
  AssessmentPage page{4, "Pag4", "teren intravilan", tables::Pag4, "Teren intravilan", {}, {}};
  PageSection yards = section("Curti - constructii (mp)", kZoneColumns);
  // The yard inputs are named ICCA to ICCE and stored in columns CCA to CCE.
  yards.rows.append(zoneRow("Curti - constructii", "ICC", kZoneLetters5, "CC"));
  PageSection other = section("Alte categorii de folosinta (ha)", kZoneColumns);
  const QStringList categories = builtLandCategories();
  const QStringList zoneNumbers = {"1", "2", "3", "4", "5"};
  // Other categories use zone numbers in their names: row 1 gives IA11 to IA15 in columns AL1A to
  // AL1E.
  for (int r = 1; r <= categories.size(); ++r)
    other.rows.append(named(zoneRow(categories[r - 1], QString("IA%1").arg(r), zoneNumbers, QString("AL%1").arg(r)),
                            QString("IntraLab%1").arg(r)));
  page.sections = {yards, other};
  return page;
}

AssessmentPage vehiclesPage() {
  AssessmentPage page{5, "Pag5", "mijloace de transport", tables::Pag5, "Mijloace de transport", {}, {}};
  // Inputs named like the administration's rates count what those rates tax.
  const auto counted = [](const QString& name, const QString& column) {
    // The caption is the administration's label for the rate the input is named after.
    return row(rateLabel(name), {quantity(name, column)});
  };
  PageSection cars = section("Autoturisme si motociclete", {kCount});
  // Inputs AUTO23 down to AUTO18 are stored in columns AUTO16 down to AUTO11 (k - 7).
  for (int k = 23; k >= 18; --k) cars.rows.append(counted(QString("AUTO%1").arg(k), QString("AUTO%1").arg(k - 7)));
  // AUTO1 to AUTO9 use the same text for name and column.
  for (int k = 1; k <= 9; ++k) cars.rows.append(counted(QString("AUTO%1").arg(k), QString("AUTO%1").arg(k)));
  // AUTO10 holds a capacity in cmc, under a fixed caption.
  cars.rows.append(row("peste 3000 cmc: Cap.(cmc)", {quantity("AUTO10", "AUTO10")}));

  // The AUTO11 rate is counted in column ALTE.
  PageSection others = section("Alte autovehicule", {kCapacity}, {counted("AUTO11", "ALTE")});
  PageSection trailers = section("Remorci, semiremorci si rulote", {kCount});
  // AUTO14 to AUTO17 are counted in columns REM1 to REM4.
  for (int k = 14; k <= 17; ++k) trailers.rows.append(counted(QString("AUTO%1").arg(k), QString("REM%1").arg(k - 13)));

  // The tractor section is headed by the AUTO13 rate label. Its four rows hold a capacity in
  // TRAC<n> and a count in TBUC<n>.
  PageSection tractors = section(rateLabel("AUTO13"), {kCapacity, kCount});
  for (int k = 1; k <= 4; ++k) {
    const QString n = QString::number(k);
    tractors.rows.append(row(n + ".", {quantity("TRACCAP" + n, "TRAC" + n), quantity("TRACBUC" + n, "TBUC" + n)}));
  }
  // The bus section is headed by the AUTO12 rate label and has two rows of capacity and count.
  PageSection buses = section(rateLabel("AUTO12"), {kCapacity, kCount});
  for (int k = 1; k <= 2; ++k) {
    const QString n = QString::number(k);
    buses.rows.append(row(n + ".", {quantity("ATBCAP" + n, "ATB" + n), quantity("ATBCANT" + n, "ATBNR" + n)}));
  }
  page.sections = {cars, others, trailers, tractors, buses};
  // Every section after the cars section goes beside it.
  besides(page.sections, 1);
  return page;
}

AssessmentPage unregisteredPage() {
  AssessmentPage page{6, "Pag6", "vehicule neinmatriculate", tables::Pag6, "Impozit pe vehicule neinmatriculate",
                      {}, {}};
  const auto vehicles = [](const QString& heading, int first) {
    PageSection s = section(heading, {kCapacity});
    // Each section has five rows, VN<first> to VN<first+4>, so the calls with 1 and 6 cover VN1 to
    // VN10.
    for (int k = 0; k < 5; ++k)
      s.rows.append(row(QString("Vehiculul %1").arg(k + 1), {quantity(QString("VN%1").arg(first + k),
                                                                      QString("VN%1").arg(first + k))}));
    return s;
  };
  page.sections = {vehicles("Auto cu capacitatea cilindrica pana la 4800 cmc", 1),
                   vehicles("Auto cu capacitatea cilindrica peste 4800 cmc", 6),
                   section("Auto cu capacitatea cilindrica neevidentiata", {},
                           {row("Numar de bucati", {quantity("VN11", "VN11")})})};
  return page;
}

AssessmentPage otherTaxesPage() {
  AssessmentPage page{7, "Pag7", "alte taxe", tables::Pag7, "Alte taxe", {}, {}};
  PageSection taxes = section({}, {"Cantitate"});
  const QStringList names = otherTaxNames();
  // Each other tax Alte<k> is stored in LIN<k>, with caption id AlteLab<k>.
  for (int k = 1; k <= names.size(); ++k)
    taxes.rows.append(named(row(names[k - 1], {quantity(QString("Alte%1").arg(k), QString("LIN%1").arg(k))}),
                            QString("AlteLab%1").arg(k)));
  page.sections = {taxes};
  return page;
}

AssessmentPage heavyPage() {
  // Pages 8, 9 and 10 are all stored in Pag5, the vehicles table.
  AssessmentPage page{8, "Pag8", "auto.transp.peste 12 tone", tables::Pag5,
                      "Autovechicule transport marfa peste 12 tone / bucati", "Numarul axelor si masa totala", {}};
  // Rows are copied from the PageHeavy rates, with one count column for each kind of suspension.
  // The sections from the third on go beside the first two.
  page.sections = countsLike("PageHeavy", {"Cu suspensie\npneumatica", "Fara suspensie\npneumatica"});
  besides(page.sections, 2);
  return page;
}

AssessmentPage combinationsPage() {
  AssessmentPage page{9, "Pag9", "auto combinatii peste 12 t", tables::Pag5,
                      "Combinatii autovehicule peste 12 tone / bucati", "Numarul axelor si masa totala", {}};
  // Combinations follow the same pattern from PageCombinations.
  page.sections = countsLike("PageCombinations", {"Axa motoare\ncu suspensie\npneumatica",
                                                  "Axa motoare\nfara suspensie\npneumatica"});
  besides(page.sections, 2);
  return page;
}

AssessmentPage waterPage() {
  AssessmentPage page{10, "Pag10", "mijloace transport pe apa", tables::Pag5, "Mijloace de transport pe apa", {}, {}};
  page.sections = countsLike("PageWater", {kCount});
  // Ships are declared by their total deadweight, not counted.
  for (PageSection& s : page.sections)
    for (PageRow& r : s.rows)
      if (r.inputs.first().name == "APA10") {
        r = row("7. Vapoare - total tdw", r.inputs);
        // The whole section's single column takes the deadweight heading.
        s.columns = QStringList{"Total\n(tdw)"};
      }
  return page;
}

AssessmentPage arrearsPage() {
  AssessmentPage page{11, "Pag11", "Restante", tables::Pag8, "Restante din evidentele anterioare",
                      "Valoare totala restante, majorari si solduri la initializarea programului", {}};
  // The four main taxes store plus in SOLD<n>, arrears in LIN<n> and penalties in PEN<n>.
  PageSection main = section("Impozite (lei)", {"Plus", "Restanta", "Majorari"});
  const QStringList taxes = {"Teren extravilan", "Cladiri", "Teren intravilan", "Mijloace de transport"};
  for (int k = 1; k <= taxes.size(); ++k) {
    const QString n = QString::number(k);
    main.rows.append(row(taxes[k - 1], {quantity("Sold" + n, "SOLD" + n),
                                        quantity(QString("NumericEdit%1").arg(11 + k), "LIN" + n),
                                        quantity(QString("Pen%1").arg(11 + k), "PEN" + n)}));
  }
  PageSection other = section("Restante taxe (lei)", {"Restanta"});
  const QStringList fees = {"Vehicule lente", "Taxa pe pasune", "Concesionari", "Iluminat",
                            "Salubritate",    "PSI",            "Paza"};
  // Other fees NumericEdit17 to NumericEdit23 go into LIN5 to LIN11, after the main rows' LIN1 to
  // LIN4.
  for (int k = 0; k < fees.size(); ++k)
    other.rows.append(
        row(fees[k], {quantity(QString("NumericEdit%1").arg(17 + k), QString("LIN%1").arg(5 + k))}));
  page.sections = {main, other};
  return page;
}

// Widths and decimals come from the table layout, so they can never disagree with it.
void takeFieldLimits(AssessmentPage& page) {
  // With no table found, every input keeps its default limits.
  const schema::Table* table = schema::findTable(page.table);
  for (PageSection& s : page.sections)
    for (PageRow& r : s.rows)
      for (PageInput& in : r.inputs) {
        // Only stored inputs are looked up. A column the layout lacks also keeps the defaults.
        const schema::Field* field = table && in.stored() ? table->field(in.column) : nullptr;
        if (!field) continue;
        in.digits = field->size;
        in.decimals = field->decimals;
      }
}

QList<AssessmentPage> buildPages() {
  // The order must match the page numbers, because assessmentPage reads pages[number - 1].
  QList<AssessmentPage> pages = {openLandPage(),     buildingsPage(), annexesPage(),      builtLandPage(),
                                 vehiclesPage(),     unregisteredPage(), otherTaxesPage(), heavyPage(),
                                 combinationsPage(), waterPage(),     arrearsPage()};
  for (AssessmentPage& page : pages) takeFieldLimits(page);
  return pages;
}

}  // namespace

// The pointers refer into this page's own lists and stay valid only while the page lives, which
// for assessmentPages means the whole run.
QList<const PageInput*> AssessmentPage::inputs() const {
  QList<const PageInput*> all;
  for (const PageSection& s : sections)
    for (const PageRow& r : s.rows)
      for (const PageInput& in : r.inputs) all.append(&in);
  return all;
}

const PageInput* AssessmentPage::input(const QString& name) const {
  // The search is linear and case-insensitive, and the first match wins; it returns nullptr when
  // nothing matches.
  for (const PageInput* in : inputs())
    if (in->name.compare(name, Qt::CaseInsensitive) == 0) return in;
  return nullptr;
}

const QList<AssessmentPage>& assessmentPages() {
  // The list is built on the first call. The language runs that initialisation once, even when
  // several threads call at the same time.
  static const QList<AssessmentPage> pages = buildPages();
  return pages;
}

const AssessmentPage& assessmentPage(int number) {
  // A number outside kFirstPage to kLastPage throws; any other number indexes by number - 1.
  if (number < kFirstPage || number > kLastPage)
    throw std::out_of_range("assessment page " + std::to_string(number));
  return assessmentPages()[number - 1];
}

QStringList pageTables() {
  // Each table appears once: Pag2 also stores page 3, Pag5 stores pages 8 to 10 and Pag8 stores
  // page 11.
  return {tables::Pag1, tables::Pag2, tables::Pag4, tables::Pag5, tables::Pag6, tables::Pag7, tables::Pag8};
}

QStringList materialItems() { return {"1 SAU 2", "3,4 SAU 5"}; }
QStringList dwellingItems() { return {"MOSTENITA", "1", "2", "3", "4"}; }
// Zones and ranks come from the administration settings.
QStringList buildingZones() { return admin::zoneLetters(); }
QStringList buildingRanks() { return admin::rankNumerals(); }

// These categories are numbered from 1 as the rows of page 1; row 7 is the forest category.
QStringList openLandCategories() {
  return {"Teren arabil",
          "Pasuni - fanete",
          "Vie pe rod",
          "Vie pana la intrarea pe rod",
          "Livada pe rod",
          "Livada pana la intrarea pe rod",
          "Fond forestier sau alt teren",
          "Teren de constructii",
          "Teren neproductiv",
          "Teren cu apa, fara amenajari piscicole",
          "Teren cu amenajari piscicole"};
}

// These categories are the rows of page 4's second section, in order.
QStringList builtLandCategories() {
  return {"Teren arabil", "Pasune", "Faneata", "Vie", "Livada", "Neproductiv", "Padure", "Teren cu ape"};
}

// These names are the captions of Alte1 to Alte6, in order.
QStringList otherTaxNames() { return {"Concesionari", "Iluminat", "Salubritate", "PSI", "Paza", "Vehicule lente"}; }

}  // namespace dajdor::reg
