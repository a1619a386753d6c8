// The collection centralisers written cell by cell into a new workbook at
// `path` (nothing else is written). Each returns the number of rows written
// below the headings; a period without documents gives the headings only.
// sheet::Error when the file cannot be written.
#pragma once

#include "cash/centraliser_rows.h"

#include <string>

namespace dajdor::cash {

struct CentraliserHeading {
  QString townHall;    // PrimariaLab
  QString accountant;  // ContabilLab
  QDate first;
  QDate last;
  QString cashier;  // the restriction, "" for all
};

// "CENTRALIZATOR DE INCASARI SI PLATI PE NUMAR DE CONT"
int writeAccountCentraliser(const std::string& path, const CentraliserHeading& heading, const AccountCentraliser& data);
// "LISTA CHITANTELOR ELIBERATE"
int writeIssuedDocuments(const std::string& path, const CentraliserHeading& heading,
                         const QList<IssuedDocument>& documents);
// "BORDEROU CENTRALIZATOR"
int writeCashierSums(const std::string& path, const CentraliserHeading& heading, const QList<GroupCashierSums>& groups);

// "CENTRALIZATOR COMPENSARI"
int writeCompensations(const std::string& path, const CentraliserHeading& heading, const CompensationCentraliser& data);

}  // namespace dajdor::cash
