#include "reports/listing_catalogue.h"

#include "reports/account_analysis.h"
#include "reports/assessment_registers.h"
#include "reports/bordereau_listings.h"
#include "reports/buildings_table.h"
#include "reports/exemptions_listing.h"
#include "reports/fines_listing.h"
#include "reports/land_movements.h"
#include "reports/vehicle_listings.h"

namespace dajdor::reports {
namespace {

const QString kRegisterHeading = QStringLiteral("Registrul Matricol");
const QString kWithoutProperty = QStringLiteral("Inclusiv gospodariile fara patrimoniu");

}  // namespace

const QList<Listing>& listingCatalogue() {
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
      {.name = "bordereau-list",
       .menu = {"Borderouri Debite", "Lista borderouri"},
       .dialog = SelectionDialog::Bordereau,
       .title = "Lista borderouri",
       .resource = {},
       .scratch = {},
       .rows = {},
       .write = bordereauList},
      {.name = "bordereau-centraliser",
       .menu = {"Borderouri Debite", "Centralizator"},
       .dialog = SelectionDialog::Period,
       .title = "Centralizator borderouri debite",
       .resource = {},
       .scratch = {},
       .rows = {},
       .write = bordereauCentraliser},
      {.name = "bordereaux-cumulated",
       .menu = {"Borderouri Debite", "Borderouri cumulate"},
       .dialog = SelectionDialog::Period,
       .title = kCumulatedBordereauxTitle,
       .resource = kCumulatedBordereauxModel,
       .scratch = {},
       .rows = {},
       .write = cumulatedBordereaux,
       .templateInDataDir = true},
  };
  return catalogue;
}

const Listing* findListing(const QString& name) {
  for (const Listing& listing : listingCatalogue())
    if (listing.name == name) return &listing;
  return nullptr;
}

QStringList listingNames() {
  QStringList names;
  for (const Listing& listing : listingCatalogue()) names << listing.name;
  return names;
}

}  // namespace dajdor::reports
