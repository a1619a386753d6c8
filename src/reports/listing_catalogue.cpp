#include "reports/listing_catalogue.h"

#include "reports/account_analysis.h"
#include "reports/buildings_table.h"
#include "reports/exemptions_listing.h"
#include "reports/fines_listing.h"
#include "reports/land_movements.h"
#include "reports/vehicle_listings.h"

namespace dajdor::reports {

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
