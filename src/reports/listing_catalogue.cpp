/*
 * Holds the single static table of listings: command-line name, menu path, selection dialog,
 * title, template resource, scratch prefix, and either a rows function that computes data for a
 * template or a write function that lays out its own result. findListing and listingNames only
 * walk this table. Their references and pointers point into the function-local static, so they
 * stay valid for the rest of the program.
 */
#include "reports/listing_catalogue.h"

#include "reports/account_analysis.h"
#include "reports/arrears_list.h"
#include "reports/assessment_registers.h"
#include "reports/bordereau_listings.h"
#include "reports/buildings_table.h"
#include "reports/collection_list.h"
#include "reports/collection_rate.h"
#include "reports/collection_summary.h"
#include "reports/exemptions_listing.h"
#include "reports/fines_listing.h"
#include "reports/land_movements.h"
#include "reports/rol_register.h"
#include "reports/vehicle_listings.h"

namespace dajdor::reports {
namespace {

// Becomes the heading of the four "Registrul Matricol" entries that pass it. PSI/Paza gives its
// own heading and caption instead.
const QString kRegisterHeading = QStringLiteral("Registrul Matricol");
// The check-box caption shared by those same four register entries.
const QString kWithoutProperty = QStringLiteral("Inclusiv gospodariile fara patrimoniu");
// Menu levels shared by several entries, kept in one constant so that entries meant to sit under
// the same level use identical text.
const QString kArrearsMenu = QStringLiteral("Lista cu Ramasite / Plusuri");
const QString kCollectionMenu = QStringLiteral("Lista de incasat");

}  // namespace

// The first twelve entries are positional: name, menu, dialog, title, resource, scratch, then
// rows, and for the register entries also heading and checkCaption, in Listing's declaration
// order. Reordering Listing's fields would silently shift these values. The later entries use
// designated initialisers, which must also follow declaration order.
const QList<Listing>& listingCatalogue() {
  // Built once on first call. An entry with an empty write goes through the template path with its
  // rows function, while one with write set ignores rows. Only rol-register is printable, so it is
  // the only entry that may write a PDF. collection-summary and bordereaux-cumulated take their
  // template from the data directory. A showCheck of false hides the check box of TFAlegeROL.
  // Entries are read by name, so each name must stay distinct; the table's 22 names currently are.
  static const QList<Listing> catalogue{
      {"fines-taxes", {"Amenzi / Taxe", "Lista amenzi / taxe"}, SelectionDialog::Group, "Lista Amenzi / Taxe",
       "AMENZI1", "AmenziLis", finesAndTaxes},
      {"exemptions", {"Lista scutiri fara borderou"}, SelectionDialog::None, "Lista scutiri fara borderou", "SCUTIRI",
       "Scut", exemptions},
      {"vehicles", {"Lista Auto"}, SelectionDialog::None, "Lista Auto", "LISTAAUTO", "ListaT", vehicles},
      {"heavy-vehicles", {"Alte Centralizatoare", "Auto peste 12t pentru C.J."}, SelectionDialog::None,
       "Auto peste 12t pentru C.J.", "PESTE12", "Lista12", heavyVehicles},
      {"buildings-table", {"Alte Centralizatoare", "Tabel Cladiri impozabile"}, SelectionDialog::None,
       "Tabel Cladiri impozabile", "CLADIRI", "ANAF", taxableBuildings},
      {"land-movements", {"Alte Centralizatoare", "Terenuri Intrari-Iesiri"}, SelectionDialog::Period,
       "Terenuri Intrari-Iesiri", "TE", "RTES", landMovements},
      {"account-analysis", {"Alte Centralizatoare", "Situatie analitica conturi pe ROL"}, SelectionDialog::None,
       "Situatie analitica conturi pe ROL", "SANALITICA", "ModSA", accountAnalysis},
      {"register-land", {"Registrul Matricol", "Terenuri"}, SelectionDialog::Roles, "Listare Matricola", "RMTEREN",
       "RMTeren", landRegister, kRegisterHeading, kWithoutProperty},
      {"register-buildings", {"Registrul Matricol", "Locuinte - Anexe"}, SelectionDialog::Roles, "Listare Matricole",
       "RMCLADIRI", "RMCladiri", buildingsRegister, kRegisterHeading, kWithoutProperty},
      {"register-vehicles", {"Registrul Matricol", "Mijloace de transport"}, SelectionDialog::Roles, "Matricola Auto",
       "RMAUTO", "RMAuto", vehiclesRegister, kRegisterHeading, kWithoutProperty},
      {"register-cumulated", {"Registrul Matricol", "Cumulat"}, SelectionDialog::Roles, "Listare Matricola",
       "MATRICTOT", "XLSTmp", cumulatedRegister, kRegisterHeading, kWithoutProperty},
      {"register-psi-guard", {"Registrul Matricol", "PSI / Paza"}, SelectionDialog::Roles, "Listare Matricola",
       "PAZAPSI", "PSI", psiGuardRegister, "Matricola PSI/Paza", "Inclusiv gospodariile fara datorii"},
      {.name = "rol-register",
       .menu = {"Registrul de ROL", "Export in Excel"},
       .dialog = SelectionDialog::Roles,
       .title = "Registrul de ROL",
       .write = rolRegister,
       .showCheck = false,
       .printable = true},
      {.name = "arrears", .menu = {kArrearsMenu, "Lista cu Ramasite"}, .dialog = SelectionDialog::Roles,
       .title = "Lista cu Ramasite", .resource = "ModelRam", .scratch = "ListRam",
       .checkCaption = "Excludem ROL-urile fara Ramasite", .write = arrearsList},
      {.name = "credits", .menu = {kArrearsMenu, "Lista cu Plusuri"}, .dialog = SelectionDialog::Roles,
       .title = "Lista cu Plusuri", .resource = "ModelRam", .scratch = "ListRam",
       .checkCaption = "Excludem ROL-urile fara Plusuri", .write = creditsList},
      {.name = "arrears-by-address", .menu = {kArrearsMenu, "Lista Ramasite - Adresa"},
       .dialog = SelectionDialog::Roles, .title = "Lista cu Ramasite - Adresa", .resource = "ModelRam",
       .scratch = "ListRam", .write = arrearsByAddress, .showCheck = false},
      {.name = "collection-detailed", .menu = {kCollectionMenu, "Detaliata"}, .dialog = SelectionDialog::CollectionList,
       .title = "Lista de incasat", .scratch = "DeIncasat",
       .write = collectionListDetailed},
      {.name = "collection-summary", .menu = {kCollectionMenu, "Rezumat"}, .dialog = SelectionDialog::CollectionList,
       .title = "Lista de incasat - Rezumat", .resource = "CenRes", .scratch = "CenRes", .rows = collectionSummary,
       .templateInDataDir = true},
      {.name = "collection-rate", .menu = {kCollectionMenu, "Gradul de colectare impozite"},
       .dialog = SelectionDialog::None, .title = "Gradul de colectare impozite", .resource = "Grad",
       .scratch = "GradRec", .rows = collectionRate},
      {.name = "bordereau-list",
       .menu = {"Borderouri Debite", "Lista borderouri"},
       .dialog = SelectionDialog::Bordereau,
       .title = "Lista borderouri",
       .write = bordereauList},
      {.name = "bordereau-centraliser",
       .menu = {"Borderouri Debite", "Centralizator"},
       .dialog = SelectionDialog::Period,
       .title = "Centralizator borderouri debite",
       .write = bordereauCentraliser},
      {.name = "bordereaux-cumulated",
       .menu = {"Borderouri Debite", "Borderouri cumulate"},
       .dialog = SelectionDialog::Period,
       .title = kCumulatedBordereauxTitle,
       .resource = kCumulatedBordereauxModel,
       .write = cumulatedBordereaux,
       .templateInDataDir = true},
  };
  // A reference to the static, so callers never copy the table.
  return catalogue;
}

// A linear search with an exact, case-sensitive comparison, returning the first match. The pointer
// stays valid because the table is static.
const Listing* findListing(const QString& name) {
  for (const Listing& listing : listingCatalogue())
    if (listing.name == name) return &listing;
  return nullptr;
}

// Names in table order, which is also the order the table lists them in.
QStringList listingNames() {
  QStringList names;
  for (const Listing& listing : listingCatalogue()) names << listing.name;
  return names;
}

}  // namespace dajdor::reports
