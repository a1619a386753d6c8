/*
 * Exports the vehicle declaration. It checks the fiscal code and the declarant, stores the
 * declarant in the settings, and builds the header from the town hall data. It then collects the
 * declared vehicles and writes the generated XML through QSaveFile. Each stop reports an error
 * through Interaction under the shared title.
 */
#include "reports/patrimven_export.h"

#include "reports/declared_vehicles.h"
#include "reports/patrimven_xml.h"
#include "report/receipt.h"
#include "store/interaction.h"

#include <QSaveFile>

namespace dajdor::reports {
namespace {

const QString kTitle = QStringLiteral("XML ANAF");

bool writeWhole(const QString& path, const QByteArray& bytes, Interaction& interaction) {
  QSaveFile file(path);
  // QSaveFile writes to a temporary file and replaces the target only on commit. An open failure,
  // a short write or a failed commit leaves any earlier file unchanged.
  if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) return true;
  interaction.error(kTitle, QStringLiteral("Fisierul %1 nu a putut fi scris: %2").arg(path, file.errorString()));
  return false;
}

}  // namespace

bool requireFiscalCode(const admin::Rates& rates, Interaction& interaction) {
  if (!report::TownHall::fromRates(rates).fiscalCode.isEmpty()) return true;
  interaction.error(kTitle, QStringLiteral("Nu ati trecut CUI-ul la Administrare!"));
  return false;
}

std::optional<int> ExportPatrimVen(const PatrimVenContext& context, Declarant declarant, const QString& outFile,
                                   Interaction& interaction) {
  if (!requireFiscalCode(context.rates, interaction) || !checkDeclarant(declarant, interaction)) return std::nullopt;
  // The declarant is stored before the vehicles are read or the file is written, so it stays
  // remembered even when the write fails.
  rememberDeclarant(context.settings, declarant);
  const report::TownHall townHall = report::TownHall::fromRates(context.rates);
  const PatrimVenHeader header{townHall.fiscalCode, townHall.county,  townHall.locality,
                               context.today,       std::move(declarant), context.workYear};
  const QList<DeclaredVehicle> vehicles = declaredVehicles(context.db, context.dataDir, interaction);
  if (!writeWhole(outFile, patrimVenXml(header, vehicles), interaction)) return std::nullopt;
  // The count equals the number of Auto elements written.
  return static_cast<int>(vehicles.size());
}

}  // namespace dajdor::reports
