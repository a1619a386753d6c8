/*
 * Runs the two operations that reach every taxpayer of a village at once: one tax row in Datorii
 * for each, or one fixed quantity on each one's Pag7 page. Both ask for confirmation unless the
 * run is unattended. Both make their writes inside one engine transaction, which is committed only
 * after every statement has run. Each ends in one of two ways. finish returns the closing text and
 * shows it when attended. failed reports the engine error and returns no value.
 */
#include "register/village_fees.h"

#include "register/debt_transfer.h"
#include "register/fines.h"
#include "register/page_catalogue.h"
#include "register/taxpayer.h"
#include "store/identifier_counters.h"
#include "store/interaction.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <QDate>

namespace dajdor::reg {
namespace {

const QString kTaxTitle = QStringLiteral("Adaugare taxa la toti");
const QString kQuantityTitle = QStringLiteral("Adaugare taxa fixa");

// A taxpayer picked for the tax; its identifier and trimmed role go into that taxpayer's row.
struct Owner {
  std::int64_t idgos;
  QString role;
};

// The inner JOIN leaves out taxpayers that have no Pag2 row. With onlyWithHouses it also leaves
// out those whose C1S and VA1 are both zero or less.
QList<Owner> villageOwners(const VillageRun& run, const VillageTax& request) {
  QString statement = "SELECT G.IDGOS, G.ROL, (P.C1S+P.VA1) AS SUPT\nFROM " + sql::table(run.dataDir, tables::Gospodar) +
                      " G\nJOIN " + sql::table(run.dataDir, tables::Pag2) + " P\n  ON G.IDGOS=P.IDGOS\nWHERE G.SATUL=" +
                      sql::quote(request.village);
  if (request.onlyWithHouses) statement += "\nAND (P.C1S>0 OR P.VA1>0)";
  const auto rows = sql::query(run.db, statement);
  QList<Owner> owners;
  owners.reserve(static_cast<qsizetype>(rows->rowCount()));
  for (std::size_t r = 0; r < rows->rowCount(); ++r)
    owners.append({rows->value(r, 0).toInt(), QString::fromStdString(rows->value(r, 1).toString()).trimmed()});
  return owners;
}

// The rows of the village, a statement per `rowsPerStatement` taxpayers.
void insertTaxRows(const VillageRun& run, const VillageTax& request, const QList<Owner>& owners, std::int64_t firstId) {
  // A value text that does not parse gives a default Currency instead of stopping the run; only
  // the truncated whole part is written.
  Currency value;
  if (!Currency::parsePlain(request.valueText, value)) value = {};
  const QString amount = sql::number(value.truncated());
  const QString head = "INSERT INTO " + sql::table(run.dataDir, tables::Datorii) +
                       "\n(IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, DOCJUS, NR, SUMA, REST,\n"
                       "REDUC, UM, CANT, REDUCP, SCUTIT, TIP, SUMA2, RESTINI )\nVALUES ";
  // The same for every taxpayer but IDDAT, IDGOS and ROL.
  const QString day = sql::date(QDate(run.workYear, 1, 1)), village = sql::quote(request.village),
                tax = sql::quote(request.tax);
  const QString after = ", " + tax + ", " + tax + ", " + sql::quote(QString()) + ", 0, " + amount + ", 0, 0, " +
                        sql::quote("buc") + ", 1, 0, 0, " + sql::quote(kFineKind) + ", " + amount + ", 0)";
  // Each statement carries at least one row, so a zero or negative setting cannot stall the loop.
  // With 250 owners and 100 rows per statement, three statements of 100, 100 and 50 rows are sent,
  // and progress advances by the same counts.
  const int per = std::max(1, run.rowsPerStatement);
  for (qsizetype start = 0; start < owners.size(); start += per) {
    QStringList rows;
    const qsizetype end = std::min(owners.size(), start + per);
    for (qsizetype i = start; i < end; ++i)
      rows.append("(" + sql::number(firstId + i) + ", " + sql::number(owners[i].idgos) + ", " + day + ", " + village +
                  ", " + sql::quote(owners[i].role) + after);
    sql::execute(run.db, head + rows.join(",\n"));
    run.ui.progressStep(static_cast<int>(end - start));
  }
}

std::optional<QString> finish(const VillageRun& run, const QString& title, const QString& closing) {
  // The closing text is returned in both modes, so an unattended caller still learns what was
  // done.
  if (!run.unattended) run.ui.message(title, closing, Button::Ok, MessageKind::Information);
  return closing;
}

std::optional<QString> failed(const VillageRun& run, const std::exception& e) {
  run.ui.progressEnd();
  run.ui.error(QStringLiteral("Eroare"), sql::message(e));
  return std::nullopt;
}

}  // namespace

// A village of only blanks counts as none; the problem is reported on the register's village
// input.
bool villageChosen(const QString& village, Interaction& ui) {
  if (!village.trimmed().isEmpty()) return true;
  ui.problem(QStringLiteral("Alegeti mai intai o localitate!"), TaxpayerField::Village);
  return false;
}

std::optional<QString> AddTaxToVillage(const VillageRun& run, const VillageTax& request) {
  // A tax without a name is refused before any confirmation or write.
  if (request.tax.trimmed().isEmpty()) {
    run.ui.problem(QStringLiteral("Lipseste denumirea creantei!"), QStringLiteral("Taxa"));
    return std::nullopt;
  }
  if (!run.unattended &&
      !run.ui.confirm(kTaxTitle, QStringLiteral("Adaugam la toata localitatea %1 taxa %2\r in valoare de %3 lei ?")
                                     .arg(request.village, request.tax, request.valueText)))
    return std::nullopt;
  try {
    engine::Transaction transaction(run.db);
    const QList<Owner> owners = villageOwners(run, request);
    run.ui.progressStart(QStringLiteral("Adaug taxa..."), static_cast<int>(owners.size()));
    // No identifiers are reserved when the village has no matching taxpayers; the run still
    // commits and reports success.
    if (!owners.isEmpty())
      insertTaxRows(run, request, owners, IdentifierCounters(run.db, run.dataDir, run.settings).reserve("IDDAT", owners.size()));
    transaction.commit();
    run.ui.progressEnd();
  } catch (const std::exception& e) {
    return failed(run, e);
  }
  return finish(run, kTaxTitle,
                QStringLiteral("Taxa %1, in valoare de %2 lei\ra fost adaugata la toata localitatea %3.")
                    .arg(request.tax, request.valueText, request.village));
}

QStringList fixedQuantityTaxes() { return otherTaxNames(); }

std::optional<QString> SetVillageQuantity(const VillageRun& run, const VillageQuantity& request) {
  // The tax's 1-based position among otherTaxNames picks the LIN column: the third name writes
  // LIN3. An unknown tax makes indexOf return -1, so k is 0 and the call returns no value without
  // any message.
  const int k = static_cast<int>(fixedQuantityTaxes().indexOf(request.tax)) + 1;
  const QString quantity = sql::number(request.quantity.truncated());
  if (k < 1) return std::nullopt;
  if (!run.unattended &&
      !run.ui.confirm(kQuantityTitle, QStringLiteral("Punem la toata localitatea %1 la taxa %2\r cantitatea %3 ?")
                                          .arg(request.village, request.tax, quantity)))
    return std::nullopt;
  const QString page = sql::table(run.dataDir, tables::Pag7);
  const QString villagers = "SELECT IDGOS FROM " + sql::table(run.dataDir, tables::Gospodar) +
                            "\nWHERE SATUL=" + sql::quote(request.village);
  try {
    engine::Transaction transaction(run.db);
    // A taxpayer whose page was never made gets it now, as the register makes it when shown.
    sql::execute(run.db, "INSERT INTO " + page + "\n(IDGOS, LIN1, LIN2, LIN3, LIN4, LIN5, LIN6)\n" +
                             "SELECT IDGOS, 0, 0, 0, 0, 0, 0 FROM " + sql::table(run.dataDir, tables::Gospodar) +
                             "\nWHERE SATUL=" + sql::quote(request.village) + "\nAND IDGOS NOT IN (SELECT IDGOS FROM " +
                             page + ")");
    // The insert above runs first, so this UPDATE reaches every taxpayer of the village, including
    // those whose page did not exist. The quantity written is the truncated whole part.
    sql::execute(run.db, "UPDATE " + page + "\nSET LIN" + QString::number(k) + "=" + quantity +
                             "\nWHERE IDGOS IN\n(" + villagers + ")");
    transaction.commit();
  } catch (const std::exception& e) {
    return failed(run, e);
  }
  return finish(run, kQuantityTitle, QStringLiteral("Taxa a fost stabilita la toata localitatea."));
}

}  // namespace dajdor::reg
