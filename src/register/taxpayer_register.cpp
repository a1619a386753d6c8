/*
 * Checks, stores, changes and deletes the rows of Gospodar.dbf, which holds the register's
 * taxpayers, and reads them back as Taxpayer values. checkTaxpayer cleans the editor's Taxpayer in
 * place and runs the input checks first, then the duplicate-role and duplicate-code warnings; it
 * stops at the first refusal and names the input to focus. AddTaxpayer, modifyTaxpayer and
 * deleteTaxpayer build statement text from storedValues or a fixed list of tables. Each runs its
 * statements inside one engine::Transaction and commits only after the last statement. taxpayerAt
 * and findTaxpayer turn a selected row back into a Taxpayer.
 */
#include "register/taxpayer_register.h"

#include "admin/rates.h"
#include "admin/storable_text.h"
#include "register/assessment_pages.h"
#include "register/personal_code.h"
#include "register/village_spelling.h"
#include "store/cp1250.h"
#include "store/engine/database.h"
#include "store/identifier_counters.h"
#include "store/interaction.h"
#include "store/lists.h"
#include "store/settings_file.h"
#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/text_rules.h"
#include "store/table_names.h"
#include "store/village_file.h"

#include <QList>
#include <QStringList>

#include <utility>

#include <cmath>

namespace dajdor::reg {
namespace {

// Qualified name of a data-directory table, as the statements below embed it.
QString table(const QString& dataDir, const QString& file) { return sql::table(dataDir, file); }


// A flag is true only for DA, ignoring surrounding blanks and case; NU, an empty text or any other
// text reads as false.
bool fieldFlag(const engine::RowSource& rows, std::size_t row, const char* field) {
  return rowText(rows, row, field).trimmed().toUpper() == QLatin1String("DA");
}

// " AND IDGOS<>id" on a change, so the taxpayer's own row does not count.
QString othersOnly(const Taxpayer& taxpayer, bool adding) {
  // When adding, the taxpayer has no row yet, so the condition adds nothing to the statement.
  return adding ? QString() : QStringLiteral(" AND IDGOS<>") + sql::number(taxpayer.idgos);
}

// The stored fields of a taxpayer after IDGOS, in the table's order, each with
// its value as statement text.
QList<std::pair<QString, QString>> storedValues(const Taxpayer& t) {
  // SCTE is the only field written as a bare number; the flags go out as quoted DA or NU through
  // yesNo. The insert and the update share this list, so a field added here reaches both.
  return {{QStringLiteral("SATUL"), sql::quote(t.village)},
          {QStringLiteral("ROL"), sql::quote(t.role)},
          {QStringLiteral("NUMEP"), sql::quote(t.name)},
          {QStringLiteral("CNP"), sql::quote(t.code)},
          {QStringLiteral("ADRESA"), sql::quote(t.address)},
          {QStringLiteral("TIP"), sql::quote(t.type)},
          {QStringLiteral("SCCLAD"), sql::quote(yesNo(t.exemptBuildings))},
          {QStringLiteral("SCCC"), sql::quote(yesNo(t.exemptYard))},
          {QStringLiteral("SCAUTO"), sql::quote(yesNo(t.exemptVehicles))},
          {QStringLiteral("SCTI"), sql::quote(yesNo(t.exemptInside))},
          {QStringLiteral("SCTE"), sql::number(t.exemptOutside)},
          {QStringLiteral("OBS"), sql::quote(t.observations)},
          {QStringLiteral("NOTAX"), sql::quote(yesNo(t.noPenalties))}};
}

// Reports the problem on the input, marks that input for the caret and always returns false, so
// callers can return its result directly as a refusal.
bool refuse(Interaction& interaction, const QString& text, const QString& field, StoreDecision& decision) {
  interaction.problem(text, field);
  decision.focus = field;
  return false;
}

// A text the table cannot hold is refused here rather than by the statement.
bool storable(const QString& text, int width, const QString& field, Interaction& interaction,
              StoreDecision& decision) {
  // An empty problem text means the value fits; otherwise refuse reports it, and the false it
  // returns becomes the result.
  const QString problem = admin::storableTextProblem(text, width);
  return problem.isEmpty() || refuse(interaction, problem, field, decision);
}

// The texts in the form the table holds them, so the taxpayer the editor hands
// back is the one the register reads.
QString stored(const QString& text) { return cp1250::cedillaLetters(CleanSpaces(text)); }

// Normalises the fields in place before checking them, so even a refused taxpayer comes back with
// cleaned texts. Checks run in a fixed order and stop at the first problem: village, role, code,
// name, exempt amount, then the column widths. Observations keep their inner blanks and only get
// the cedilla letters.
bool checkInputs(Taxpayer& t, const QStringList& villages, Interaction& interaction, StoreDecision& decision) {
  t.address = stored(t.address);
  t.observations = cp1250::cedillaLetters(t.observations);
  // villageSpelling may replace the typed text with a spelling the register or the village file
  // already uses; an empty result is refused.
  t.village = villageSpelling(stored(t.village), villages);
  if (t.village.isEmpty()) return refuse(interaction, QStringLiteral("Lipseste Localitatea!"), TaxpayerField::Village, decision);
  t.role = stored(t.role).toUpper();
  if (t.role.isEmpty()) return refuse(interaction, QStringLiteral("Numar de ROL incorect!"), TaxpayerField::Role, decision);
  t.code = t.code.trimmed();
  // An empty code is allowed; a non-empty one must pass either the CNP check or the CUI check.
  if (!t.code.isEmpty() && !Corect(t.code) && !IsValidCui(t.code))
    return refuse(interaction, QStringLiteral("CNP / CUI incorect!"), TaxpayerField::Code, decision);
  t.name = stored(t.name).toUpper();
  if (t.name.isEmpty())
    return refuse(interaction, QStringLiteral("Lipseste Capul de gospodarie!"), TaxpayerField::Name, decision);
  // With kExemptAmountDigits at 6, the bound is 10^6: 999999 passes, while 1000000 or any negative
  // amount is refused.
  if (t.exemptOutside < 0 || t.exemptOutside >= std::pow(10, kExemptAmountDigits))
    return refuse(interaction, QStringLiteral("Suma scutita are cel mult %1 cifre!").arg(kExemptAmountDigits),
                  TaxpayerField::ExemptAmount, decision);
  // The && chain stops at the first text too wide for its column, so one check reports at most one
  // width problem.
  return storable(t.village, kVillageWidth, TaxpayerField::Village, interaction, decision) &&
         storable(t.role, kRoleWidth, TaxpayerField::Role, interaction, decision) &&
         storable(t.name, kNameWidth, TaxpayerField::Name, interaction, decision) &&
         storable(t.address, kAddressWidth, TaxpayerField::Address, interaction, decision) &&
         storable(t.observations, kObservationsWidth, TaxpayerField::Observations, interaction, decision);
}

bool roleAccepted(engine::Database& db, const QString& dataDir, const Taxpayer& t, bool adding,
                  Interaction& interaction, StoreDecision& decision) {
  // Counts the rows that hold the same role; when changing a taxpayer, othersOnly leaves out his
  // own row.
  const std::int64_t holders = sql::scalar(
      db, QStringLiteral("SELECT Count(*) AS TOT FROM %1\nWHERE ROL=%2%3")
              .arg(table(dataDir, tables::Gospodar), sql::quote(t.role), othersOnly(t, adding)));
  if (holders < 1) return true;
  // A duplicate role is only a warning: DA lets the store go on, and any other answer refuses with
  // the caret on the role.
  if (interaction.message(QStringLiteral("Verificare numar de ROL"),
                          QStringLiteral("Numarul unic de ROL exista deja!\rContinuati in halul asta?! ;)"),
                          Button::Da | Button::Nu, MessageKind::Warning) == Answer::Da)
    return true;
  decision.focus = TaxpayerField::Role;
  return false;
}

bool codeAccepted(engine::Database& db, const QString& dataDir, const Taxpayer& t, bool adding,
                  Interaction& interaction, StoreDecision& decision) {
  // An empty code is never compared, so any number of taxpayers may have none.
  if (t.code.isEmpty()) return true;
  const auto holders = sql::query(db, QStringLiteral("SELECT ROL, NUMEP FROM %1\nWHERE CNP=%2%3")
                                          .arg(table(dataDir, tables::Gospodar), sql::quote(t.code), othersOnly(t, adding)));
  // Only the first holder returned is named in the warning, even when several share the code.
  if (holders->isEmpty()) return true;
  const QString text = QStringLiteral("Acest CNP mai exista la ROL %1\r%2 !\rContinuati memorarea ?")
                           .arg(rowText(*holders, 0, "ROL"), rowText(*holders, 0, "NUMEP"));
  if (interaction.message(QStringLiteral("Verificare CNP"), text, Button::Da | Button::Nu, MessageKind::Warning) ==
      Answer::Da)
    return true;
  decision.focus = TaxpayerField::Code;
  return false;
}

}  // namespace

// Takes the MAX of the role cast to a number; with roles 7, 12 and 41 the proposal is 42.
QString proposeRole(engine::Database& db, const QString& dataDir) {
  std::int64_t largest = 0;
  try {
    const auto rows = sql::query(
        db, QStringLiteral("SELECT MAX(CAST(ROL AS FLOAT)) AS ROLMAX FROM %1").arg(table(dataDir, tables::Gospodar)));
    // A NULL maximum, as from a table with no rows, leaves largest at 0, so the proposal is 1.
    if (!rows->isEmpty() && !rows->value(0, 0).isNull()) {
      const double value = rows->value(0, 0).toDouble();
      // Only a whole number within reach of a role gives a proposal.
      if (value >= 0 && value < 1e15 && value == std::floor(value)) largest = static_cast<std::int64_t>(value);
    }
  } catch (const engine::Error&) {
    // A register that cannot be read proposes the first role; storing reports the fault.
  }
  return QString::number(largest + 1);
}

StoreDecision checkTaxpayer(engine::Database& db, const QString& dataDir, Taxpayer& taxpayer, bool adding,
                            Interaction& interaction) {
  // The decision starts as not storing with no focus; a helper sets focus only when it refuses.
  StoreDecision decision;
  // The register's villages first: the spelling the taxpayers already carry.
  const QStringList villages = FillVillageList(db, dataDir) + readVillageFile(dataDir);
  // The database warnings run only after the inputs pass, on the cleaned role and code, so refused
  // inputs never lead to a question.
  decision.store = checkInputs(taxpayer, villages, interaction, decision) &&
                   roleAccepted(db, dataDir, taxpayer, adding, interaction, decision) &&
                   codeAccepted(db, dataDir, taxpayer, adding, interaction, decision);
  // Clears focus whenever the taxpayer is to be stored, so an accepted check never carries a caret
  // target.
  if (decision.store) decision.focus.clear();
  return decision;
}

std::int64_t AddTaxpayer(engine::Database& db, const QString& dataDir, SettingsFile& settings,
                         const Taxpayer& t, const admin::Rates& rates) {
  // The IDGOS is reserved from the counters before the transaction begins; it keys both the row
  // and the empty pages, and it is the value returned.
  const std::int64_t idgos = IdentifierCounters(db, dataDir, settings).reserve(QStringLiteral("IDGOS"));
  QStringList fields = {QStringLiteral("IDGOS")};
  QStringList values = {sql::number(idgos)};
  for (const auto& [field, value] : storedValues(t)) {
    fields.append(field);
    values.append(value);
  }
  // The Gospodar row and its empty pages are inserted under one transaction and committed
  // together.
  engine::Transaction transaction(db);
  sql::execute(db, QStringLiteral("INSERT INTO ") + table(dataDir, tables::Gospodar) + QStringLiteral("\n(") +
                       fields.join(QStringLiteral(", ")) + QStringLiteral(")\nVALUES(") +
                       values.join(QStringLiteral(",\n")) + QStringLiteral(")"));
  CreateEmptyPages(db, dataDir, idgos, rates);
  transaction.commit();
  return idgos;
}

void modifyTaxpayer(engine::Database& db, const QString& dataDir, const Taxpayer& before, const Taxpayer& after) {
  // Every stored field is rewritten, whether it changed or not; IDGOS is only used to find the
  // row.
  const QString id = sql::number(after.idgos);
  QStringList assignments;
  for (const auto& [field, value] : storedValues(after)) assignments.append(field + QLatin1Char('=') + value);
  engine::Transaction transaction(db);
  sql::execute(db, QStringLiteral("UPDATE ") + table(dataDir, tables::Gospodar) + QStringLiteral("\nSET ") +
                       assignments.join(QStringLiteral(",\n")) + QStringLiteral("\nWHERE IDGOS=") + id);
  // Debts and balances carry their own copy of the village and role, so they are touched only when
  // one of the two changed.
  if (before.village != after.village || before.role != after.role) {
    // Only this taxpayer's rows: another taxpayer may share the old village and
    // role (a duplicate role is allowed after a warning) and keeps his own.
    for (const QString& file : {tables::Datorii, tables::SoldCalc}) {
      // The match also requires the old village and role, so this taxpayer's rows that already
      // show other values stay as they are.
      sql::execute(db, QStringLiteral("UPDATE %1\nSET SATUL=%2,\nROL=%3\nWHERE SATUL=%4 AND ROL=%5 AND IDGOS=%6")
                           .arg(table(dataDir, file), sql::quote(after.village), sql::quote(after.role),
                                sql::quote(before.village), sql::quote(before.role), id));
    }
  }
  transaction.commit();
}

// Each of the four questions must be answered DA; the first other answer returns false. Only a
// refusal at the fourth question adds the closing information message.
bool confirmDeletion(const Taxpayer& t, Interaction& interaction) {
  const QString title = QStringLiteral("Stergere gospodarie");
  const int yesNoButtons = Button::Da | Button::Nu;
  const auto yes = [&](const QString& text, MessageKind kind) {
    return interaction.message(title, text, yesNoButtons, kind) == Answer::Da;
  };
  if (!yes(QStringLiteral("Doriti sa stergeti gospodaria cu \rnr.ROL %1 din %2?").arg(t.role, t.village),
           MessageKind::Confirmation))
    return false;
  if (!yes(QStringLiteral("Stergem toata istoria omului din calculator ?!"), MessageKind::Warning)) return false;
  if (!yes(QStringLiteral("Se sterg toate chitantele omului de-a lungul vremii !!!\r\n"
                          "Va dati seama ca se modifica toate soldurile ?!"),
           MessageKind::Warning))
    return false;
  if (!yes(QStringLiteral("Deci va asumati riscul sa schimbati toate rapoartele de pana acum ?!"),
           MessageKind::Warning)) {
    interaction.message(QStringLiteral("Emotii mari"), QStringLiteral("Bine ati revenit cu picioarele pe pamant !"),
                        Button::Ok, MessageKind::Information);
    return false;
  }
  return true;
}

void deleteTaxpayer(engine::Database& db, const QString& dataDir, std::int64_t idgos, Interaction& interaction) {
  struct Step {
    QString file;
    int progress;  // where the progress bar stands once the table is done
  };
  // The tables in deletion order, each with the progress value reached after it. Pag2 and Pag4
  // share 30, and the last three share 95, so those add no further step.
  static const Step kSteps[] = {{tables::Gospodar, 10}, {tables::Pag1, 20},  {tables::Pag2, 30},     {tables::Pag4, 30},
                                {tables::Pag5, 40},     {tables::Pag6, 50},  {tables::Pag7, 60},     {tables::Pag8, 70},
                                {tables::Datorii, 80},  {tables::SoldCalc, 85}, {tables::Chitante, 95}, {tables::UndelDat, 95},
                                {tables::UndelSold, 95}};
  // Ends the progress display when the function leaves, including when a statement throws.
  struct ProgressShown {
    Interaction& interaction;
    ~ProgressShown() { interaction.progressEnd(); }
  };
  interaction.progressStart(QStringLiteral("Sterg gospodaria..."), 100);
  const ProgressShown shown{interaction};
  int done = 0;
  // All thirteen deletions share one transaction, committed after the last.
  engine::Transaction transaction(db);
  for (const Step& step : kSteps) {
    sql::execute(db, QStringLiteral("DELETE FROM %1\nWHERE IDGOS=%2")
                         .arg(table(dataDir, step.file), sql::number(idgos)));
    // Advances only by the difference from the previous value: from 10 to 20 it steps 10, and from
    // 30 to 30 it steps nothing. The bar stops at 95 of the 100 given to progressStart.
    if (step.progress > done) interaction.progressStep(step.progress - done);
    done = step.progress;
  }
  transaction.commit();
}

// Reads fields by column name, so the statement may select them in any order. A missing IDGOS or
// SCTE column gives 0.
Taxpayer taxpayerAt(const engine::RowSource& rows, std::size_t row) {
  Taxpayer t;
  const int id = rows.columnIndex("IDGOS");
  t.idgos = id < 0 ? 0 : rows.value(row, static_cast<std::size_t>(id)).toInt();
  t.village = rowText(rows, row, "SATUL");
  t.role = rowText(rows, row, "ROL");
  t.name = rowText(rows, row, "NUMEP");
  t.code = rowText(rows, row, "CNP");
  t.address = rowText(rows, row, "ADRESA");
  t.type = rowText(rows, row, "TIP");
  t.exemptBuildings = fieldFlag(rows, row, "SCCLAD");
  t.exemptYard = fieldFlag(rows, row, "SCCC");
  t.exemptInside = fieldFlag(rows, row, "SCTI");
  t.exemptVehicles = fieldFlag(rows, row, "SCAUTO");
  const int exempt = rows.columnIndex("SCTE");
  t.exemptOutside = exempt < 0 ? 0 : rows.value(row, static_cast<std::size_t>(exempt)).toInt();
  t.observations = rowText(rows, row, "OBS");
  t.noPenalties = fieldFlag(rows, row, "NOTAX");
  return t;
}

std::optional<Taxpayer> findTaxpayer(engine::Database& db, const QString& dataDir, std::int64_t idgos) {
  const auto rows = sql::query(
      db, QStringLiteral("SELECT * FROM %1 WHERE IDGOS=%2").arg(table(dataDir, tables::Gospodar), sql::number(idgos)));
  // No row gives nullopt; if several rows share the IDGOS, only the first is used.
  if (rows->isEmpty()) return std::nullopt;
  return taxpayerAt(*rows, 0);
}

}  // namespace dajdor::reg
