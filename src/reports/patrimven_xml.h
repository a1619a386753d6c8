// The "PatrimVen" document of the tax agency: the town hall, the declarant and
// one Auto element per declared vehicle, as UTF-8 bytes.
#pragma once

#include "reports/declarant.h"
#include "reports/declared_vehicles.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

namespace dajdor::reports {

struct PatrimVenHeader {
  QString fiscalCode;  // Cui_primarie
  QString county;
  QString locality;
  QDate reportDate;    // Data_raportarii
  Declarant declarant;
  int workYear;        // the vehicles are declared as owned at the end of the year before
};

// Values are escaped as XML needs; control characters, which XML cannot carry
// (a damaged row), are written as blanks.
QByteArray patrimVenXml(const PatrimVenHeader& header, const QList<DeclaredVehicle>& vehicles);

}  // namespace dajdor::reports
