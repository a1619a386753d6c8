// What a fiscal certificate says a taxpayer owns: the choices of "figureaza
// inscris ... cu" from his assessment pages and vehicles, and the property
// lines printed under it (register parcels, buildings, vehicles).
#pragma once

#include "admin/rates.h"
#include "register/vehicle_details.h"
#include "store/engine/database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

namespace dajdor::enforce {

inline const QString kAllProperties = QStringLiteral(" * toate proprietatile *");

// The taxpayer's rows of Pag4 (land inside the built-up area), Pag1 (outside
// it), Pag2 (buildings) and AutoDet (vehicles); a page he has no row in is empty.
struct TaxpayerProperty {
  std::unique_ptr<engine::ResultSet> insideLand, outsideLand, buildings;
  QList<reg::VehicleDetail> vehicles;
};
// Throws engine::Error when a table cannot be read.
TaxpayerProperty readTaxpayerProperty(engine::Database& data, const QString& dataDir, std::int64_t IDGOS);

// kAllProperties, then every land area, building (with its taxable value at
// the building rates) and vehicle.
QStringList propertyChoices(const TaxpayerProperty& property, const admin::Rates& rates);

// "Cladire cu suprafata de ...", "Cladiri-anexe ...", then one line per vehicle.
QStringList buildingAndVehicleLines(const TaxpayerProperty& property);

// The agricultural register 2010-2014 database: a directory holding "Cap2B.dbf".
bool isRegisterDirectory(const QString& dir);
// The parcels the register holds for role `ROL` in `year`, in row order:
// "Tarla T nr.N, Parcela P, Suprafata: 0.25 HA, intravilan;". Throws
// engine::Error when its tables cannot be read.
QStringList registerParcelLines(engine::Database& data, const QString& registerDir, const QString& ROL, int year);

}  // namespace dajdor::enforce
