/*
 * Keeps the CONFIRM register. select turns rows into Confirmation values, and readConfirmations
 * orders them so the newest is last. AddConfirmation checks the entry, finds the taxpayer by
 * village and role, and inserts the row inside one transaction, taking IDCONF and CONFNR from
 * RegisterNumbers. The counters are published only after the commit, and pastLandedNumbers makes
 * the next number step past rows that landed before the counters did. DeleteConfirmation compares
 * against newest twice, once before asking the operator and again inside the deleting transaction.
 */
#include "enforce/confirmations.h"

#include "enforce/register_numbers.h"
#include "store/day_number.h"
#include "store/identifier_counters.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"
#include "store/text_rules.h"

namespace dajdor::enforce {
namespace {

// Settings keys of the two counters; CONFNR is also the key SetNextConfirmationNumber writes under
// "SERVER".
const QString kIdKey = QStringLiteral("IDCONF");
const QString kNumberKey = QStringLiteral("CONFNR");
const QString kDeleteTitle = QStringLiteral("Stergere Confirmare");
// SUMA holds six digits.
constexpr std::int64_t kLargestAmount = 999999;
// The date sorts first, so a later-dated confirmation with a smaller number still comes last,
// which newest depends on.
const QString kRegisterOrder = QStringLiteral("\nORDER BY DATACONF, NRCONF");

QString text(const engine::RowSource& row, const char* field) {
  return QString::fromStdString(row.asText(field)).trimmed();
}

// A null date column gives an invalid QDate instead of converting a day number.
QDate day(const engine::RowSource& row, const char* field) {
  const engine::Value value = row.field(field);
  return value.isNull() ? QDate() : dateOfDay(value.toDay());
}

// Every text column is trimmed; dates go through day, so missing dates stay invalid.
Confirmation confirmationFrom(const engine::RowSource& row) {
  Confirmation c;
  c.IDCONF = row.asInt("IDCONF");
  c.IDGOS = row.asInt("IDGOS");
  c.NRCONF = row.asInt("NRCONF");
  c.DATACONF = day(row, "DATACONF");
  c.BORDNR = row.asInt("BORDNR");
  c.BORDATA = day(row, "BORDATA");
  c.ROL = text(row, "ROL");
  c.CODCL = text(row, "CODCL");
  c.NUMEDEST = text(row, "NUMEDEST");
  c.ADRDEST = text(row, "ADRDEST");
  c.LOCDEST = text(row, "LOCDEST");
  c.ADRNR = row.asInt("ADRNR");
  c.ADRDATA = day(row, "ADRDATA");
  c.SUMA = row.asInt("SUMA");
  c.NATCL = text(row, "NATCL");
  c.NUMEP = text(row, "NUMEP");
  c.ADRESA = text(row, "ADRESA");
  c.SATUL = text(row, "SATUL");
  return c;
}

// rest is appended straight after the table name, so it must begin with its own separator; both
// callers start it with a newline.
QList<Confirmation> select(engine::Database& data, const QString& dataDir, const QString& rest) {
  const auto rows = sql::query(data, "SELECT * FROM " + sql::table(dataDir, tables::Confirm) + rest);
  QList<Confirmation> found;
  for (rows->first(); !rows->eof(); rows->next()) found.append(confirmationFrom(*rows));
  return found;
}

// Reads the whole register and keeps its last row; an empty table gives nullopt.
std::optional<Confirmation> newest(engine::Database& data, const QString& dataDir) {
  const QList<Confirmation> all = readConfirmations(data, dataDir);
  return all.isEmpty() ? std::nullopt : std::optional(all.last());
}

// "Am ales": the checks in the dialog's order.
std::optional<collect::Problem> entryProblem(const ConfirmationEntry& e) {
  // Every problem carries the dialog title "Alege un ROL"; the third value names the input to
  // focus.
  const auto problem = [](const QString& text, const QString& field) {
    return collect::Problem{QStringLiteral("Alege un ROL"), text, field};
  };
  if (e.village.trimmed().isEmpty()) return problem("Nu ati ales Localitatea!", "SatulX");
  if (e.role.trimmed().isEmpty()) return problem("Nu ati ales Titularul!", "TitularX");
  // Together with the next check, this keeps SUMA within 1..kLargestAmount.
  if (e.amount <= 0) return problem("Mai trebuie si-o suma pe aici...", "Suma");
  if (e.amount > kLargestAmount) return problem("Suma este prea mare!", "Suma");
  if (e.bordereauNumber <= 0) return problem("Numar borderou incorect!", "BordNr");
  if (e.letterNumber <= 0) return problem("Numar adresa inaintata incorect!", "AdrNr");
  if (CleanSpaces(e.addresseeName).isEmpty()) return problem("Lipseste Nume destinatar!", "NumeDest");
  // All three dates are checked together and always point at DataConf.
  if (!e.date.isValid() || !e.bordereauDate.isValid() || !e.letterDate.isValid())
    return problem("Data incorecta!", "DataConf");
  if (e.classification.code.isEmpty()) return problem("Nu ati ales codul de clasificare!", "CodCLX");
  return std::nullopt;
}

// The numbers of confirmations stored while the counters stayed behind (a
// crash between the commit and the settings file's rewrite): the next number
// starts past them.
std::int64_t pastLandedNumbers(EnforcementContext& c, std::int64_t countedId) {
  // One past the largest number among rows whose identifier is at or above the stored identifier
  // counter. Example: the counter says 40, rows 40 and 41 exist with NRCONF 12 and 13, so this
  // gives 14.
  return sql::scalar(c.data, "SELECT MAX(NRCONF) FROM " + sql::table(c.dataDir, tables::Confirm) +
                                 "\nWHERE IDCONF>=" + sql::number(countedId)) + 1;
}

}  // namespace

std::variant<Confirmation, collect::Problem> AddConfirmation(EnforcementContext& c, const ConfirmationEntry& e,
                                                             Interaction& interaction) {
  // Validation runs before any table is read.
  if (const auto problem = entryProblem(e)) return *problem;
  // The taxpayer is matched on the trimmed village and role; when several rows match, the first
  // one is used.
  const auto rows = sql::query(c.data, "SELECT IDGOS, ROL, NUMEP, ADRESA, SATUL FROM " +
                                           sql::table(c.dataDir, tables::Gospodar) + "\nWHERE SATUL=" +
                                           sql::quote(e.village.trimmed()) + " AND ROL=" + sql::quote(e.role.trimmed()));
  if (rows->rowCount() == 0)
    return collect::Problem{QStringLiteral("Alege un ROL"), "Nu exista Titularul in satul ales!", "TitularX"};
  rows->first();
  const std::int64_t IDGOS = rows->asInt("IDGOS");

  // The transaction covers taking the numbers and the insert, so a failed insert stores nothing.
  engine::Transaction unit(c.data);
  RegisterNumbers numbers(c.settings);
  // Read before take, because take moves the stored value past it.
  const std::int64_t countedId = numbers.stored(kIdKey);
  // take gets a candidate computed from the table; the counter's own rule decides the final value.
  const std::int64_t IDCONF = numbers.take(kIdKey, IdentifierCounters(c.data, c.dataDir, c.settings).firstUnused(kIdKey));
  const std::int64_t NRCONF = numbers.take(kNumberKey, pastLandedNumbers(c, countedId));
  // ROL, NUMEP, ADRESA and SATUL are copied from the taxpayer row, not from the entry; the
  // addressee texts are cleaned of extra spaces.
  sql::execute(c.data,
               "INSERT INTO " + sql::table(c.dataDir, tables::Confirm) +
                   "\n( IDCONF, IDGOS,    NRCONF,  DATACONF, BORDNR, BORDATA, ROL, CODCL, NUMEDEST, ADRDEST, LOCDEST,"
                   " ADRNR, ADRDATA, SUMA, NATCL, NUMEP, ADRESA, SATUL )\nVALUES (" +
                   QStringList{sql::number(IDCONF), sql::number(IDGOS), sql::number(NRCONF), sql::date(e.date),
                               sql::number(e.bordereauNumber), sql::date(e.bordereauDate),
                               sql::quote(text(*rows, "ROL")), sql::quote(e.classification.code),
                               sql::quote(CleanSpaces(e.addresseeName)), sql::quote(CleanSpaces(e.addresseeAddress)),
                               sql::quote(CleanSpaces(e.addresseeLocality)), sql::number(e.letterNumber),
                               sql::date(e.letterDate), sql::number(e.amount), sql::quote(e.classification.nature),
                               sql::quote(text(*rows, "NUMEP")), sql::quote(text(*rows, "ADRESA")),
                               sql::quote(text(*rows, "SATUL"))}
                       .join(", ") +
                   ")");
  unit.commit();
  // The counters are written to the settings file only after the commit; a non-empty text from
  // publish is shown to the operator as information.
  if (const QString late = numbers.publish(); !late.isEmpty()) interaction.info("Confirmare Debite", late);
  // Reading the row back returns the same trimmed fields that readConfirmations gives.
  return *readConfirmation(c.data, c.dataDir, IDCONF);
}

bool DeleteConfirmation(EnforcementContext& c, std::int64_t IDCONF, Interaction& interaction) {
  // The first check is made without a transaction, only to decide whether to ask the operator.
  const auto last = newest(c.data, c.dataDir);
  if (!last) {
    interaction.message(kDeleteTitle, "Nu aveti ce sterge!", Button::Ok, MessageKind::Warning);
    return false;
  }
  const QString onlyTheLast = QStringLiteral("Nu puteti sterge decat ultima Confirmare !");
  if (last->IDCONF != IDCONF) {
    interaction.error(kDeleteTitle, onlyTheLast);
    return false;
  }
  if (!interaction.confirm(kDeleteTitle, "Doriti sa stergeti Confirmarea nr." + QString::number(last->NRCONF) +
                                             " / " + documentDate(last->DATACONF) + " ?"))
    return false;
  engine::Transaction unit(c.data);
  // Another workstation may have added one while the question was open.
  const auto stillLast = newest(c.data, c.dataDir);
  // Also refuses when the register was emptied while the question was open.
  if (!stillLast || stillLast->IDCONF != IDCONF) {
    interaction.error(kDeleteTitle, onlyTheLast);
    return false;
  }
  sql::execute(c.data, "DELETE FROM " + sql::table(c.dataDir, tables::Confirm) + "\nWHERE IDCONF=" + sql::number(IDCONF));
  unit.commit();
  return true;
}

// The next number is the stored counter value itself.
std::int64_t nextConfirmationNumber(EnforcementContext& c) { return RegisterNumbers(c.settings).stored(kNumberKey); }

std::optional<collect::Problem> SetNextConfirmationNumber(EnforcementContext& c, std::int64_t number) {
  if (number <= 0)
    return collect::Problem{QStringLiteral("Stabileste numarul Confirmarii"), "Numar de Confirmare Debit incorect!",
                            "Numar"};
  // Written straight to the settings file, outside any transaction and without comparing against
  // numbers already stored.
  c.settings.WriteCounter("SERVER", kNumberKey, QString::number(number));
  return std::nullopt;
}

QList<Confirmation> readConfirmations(engine::Database& data, const QString& dataDir) {
  return select(data, dataDir, kRegisterOrder);
}

std::optional<Confirmation> readConfirmation(engine::Database& data, const QString& dataDir, std::int64_t IDCONF) {
  const QList<Confirmation> found = select(data, dataDir, "\nWHERE IDCONF=" + sql::number(IDCONF));
  return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

}  // namespace dajdor::enforce
