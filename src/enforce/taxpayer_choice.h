// The taxpayers "Alege un ROL" offers: the villages, and each village's
// taxpayers as "NUME rol.ROL".
#pragma once

#include "store/engine/database.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace dajdor::enforce {

struct TaxpayerChoice {
  QString ROL;
  QString NUMER;  // NUMEP + " rol." + ROL
};

QStringList taxpayerVillages(engine::Database& data, const QString& dataDir);
// By NUMER.
QList<TaxpayerChoice> taxpayersOf(engine::Database& data, const QString& dataDir, const QString& village);

}  // namespace dajdor::enforce
