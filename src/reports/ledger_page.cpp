/*
 * Turns a taxpayer's stored rows into ledger lines in three steps. readInto fills a LedgerSources
 * for each IDGOS already keyed in a hash, using one query per table and receipts in IDGOS slices,
 * then sorts each taxpayer's payments by date and IDCHIT. ledgerEntries flattens the sources into
 * LedgerEntry rows tagged with a group order and a kind (1 arrears, 2 year debits, 3 debit
 * documents, 4 upward payments). ledgerLines sorts those rows, inserts the arrears and "Debit
 * <year>" lines a group lacks, keeps a running balance per group and separates groups with blank
 * lines.
 */
#include "reports/ledger_page.h"

#include "store/row_fields.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"
#include "store/text_rules.h"

#include <algorithm>

namespace dajdor::reports {
namespace {

const QString kArrearsText = QStringLiteral("L.R. / L.P.");

QString dayText(const QDate& day) { return day.toString(QStringLiteral("dd.MM.yyyy")); }

QString documentText(const QString& kind, std::int64_t number, const QDate& day) {
  return kind + QString::number(number) + QLatin1Char('/') + dayText(day);
}

// The document kinds of the payments: receipt, accounting note, payment order, transfer.
QString paymentKind(const QString& type) {
  const QString t = type.trimmed();
  // An empty type counts as a receipt; a type not listed here is printed as it stands.
  if (t.isEmpty() || t == QLatin1String("C")) return QStringLiteral("Chit.");
  if (t == QLatin1String("N")) return QStringLiteral("N.C.");
  if (t == QLatin1String("O")) return QStringLiteral("O.P.");
  if (t == QLatin1String("V")) return QStringLiteral("Viram.");
  return t;
}

// GroupIndex gives a group's order; orders up to 4 are the main groups, which get a single year
// line here and two extra blank lines in ledgerLines.
bool isMainGroup(int order) { return order <= 4; }

// The year's debits of one Datorii sum: a main group always shows its line;
// another group its debit or deduction, its reduction and the arrears put on it.
void addYearDebit(QList<LedgerEntry>& entries, const LedgerSources::YearDebit& d, int workYear) {
  const QString group = d.group.trimmed().toUpper();
  const int order = GroupIndex(group);
  // A main group prints one line with SUMA2 as debit and balance; its REDUC and RESTINI sums are
  // not shown.
  if (isMainGroup(order)) {
    const QString text = d.document.trimmed().isEmpty() ? "Debit " + QString::number(workYear) : d.document.trimmed();
    entries.append({d.day, order, 2, group, text, d.set, 0, d.set, 0});
    return;
  }
  if (d.set != 0) {
    // A positive SUMA2 goes to debit under "BD", a negative one to credit as its absolute value
    // under "BS", and the balance keeps the sign: -300 gives debit 0, credit 300, balance -300.
    const QString text = documentText(d.set > 0 ? QStringLiteral("BD ") : QStringLiteral("BS "), d.number, d.day);
    entries.append({d.day, order, 2, group, text, d.set > 0 ? d.set : 0, d.set < 0 ? -d.set : 0, d.set, 0});
  }
  if (d.reduction > 0)
    entries.append({d.day, order, 2, group, documentText(QStringLiteral("BS "), d.number, d.day), -d.reduction, 0,
                    -d.reduction, 0});
  if (d.arrears != 0)
    entries.append({d.day, order, 1, group, QStringLiteral("L.R./L.P."), d.arrears, 0, d.arrears, 0});
}

// A payment credits what was paid less the reduction (with the penalties when
// the taxpayer pays none). A reduction with nothing else paid lowers the debit:
// as a negative credit it would raise the balance.
LedgerEntry paymentEntry(const LedgerSources::Payment& p, int kind, bool noPenalties) {
  const QString group = p.group.trimmed().toUpper();
  LedgerEntry e{p.day, GroupIndex(group), kind, group, documentText(paymentKind(p.type), p.number, p.day)};
  // Example: paid 100, penalties 10, reduction 20 with noPenalties gives paid 110, credit 90,
  // penalties 0. With paid 0, or paid equal to the reduction, the entry instead has debit
  // -reduction and no credit.
  const std::int64_t paid = noPenalties ? p.paid + p.penalties : p.paid;
  e.penalties = noPenalties ? 0 : p.penalties;
  const std::int64_t amount = paid - p.reduction;
  if (paid != 0 && amount != 0) e.credit = amount;
  else e.debit = -p.reduction;
  return e;
}

struct Running {
  std::int64_t debit = 0, credit = 0, balance = 0, penalties = 0;
};

QString propertySummary(const QList<LedgerSources::Item>& items) {
  QString text;
  for (const LedgerSources::Item& item : items) {
    const QString unit = item.unit.trimmed();
    text += item.name.trimmed() + " = " + QString::number(item.quantity) + (unit.isEmpty() ? "" : " " + unit) + "; ";
  }
  // trimmed drops only the last space, so a non-empty summary ends in ";"; with no items it is
  // empty.
  return text.trimmed();
}

// Which taxpayers a read is for: one, or those of a village (every village when "").
// Debts and balances follow the taxpayer to another village; a receipt keeps the
// village it was written in, so payments are matched by IDGOS alone.
struct Scope {
  std::optional<std::int64_t> IDGOS;
  QString village;
};

// The conditions of the scope, joined to `others`, as a WHERE clause ("" for none).
QString whereClause(const Scope& scope, bool hasVillage, QStringList others = {}) {
  // A single IDGOS takes precedence over the village; tables read with hasVillage false get no
  // village condition at all.
  if (scope.IDGOS) others << "IDGOS=" + sql::number(*scope.IDGOS);
  else if (hasVillage && !scope.village.isEmpty()) others << "SATUL=" + sql::quote(scope.village);
  return others.isEmpty() ? QString() : " WHERE " + others.join(QLatin1String(" AND "));
}

constexpr int kReceiptSlices = 4;

// The range of the ids cut into at most `count` consecutive slices, first and last id of each.
QList<std::pair<std::int64_t, std::int64_t>> idSlices(const QList<std::int64_t>& ids, int count) {
  if (ids.isEmpty()) return {};
  const auto [low, high] = std::minmax_element(ids.cbegin(), ids.cend());
  // Example: ids 10 to 29 with count 4 give width 19/4 + 1 = 5 and slices 10-14, 15-19, 20-24,
  // 25-29. The +1 keeps the width at least 1, so the loop advances even when all ids are equal.
  const std::int64_t width = (*high - *low) / count + 1;
  QList<std::pair<std::int64_t, std::int64_t>> slices;
  for (std::int64_t first = *low; first <= *high; first += width) slices.append({first, first + width - 1});
  return slices;
}

// Fills the sources of the taxpayers already in `found`, one query per table.
void readInto(engine::Database& db, const QString& dataDir, const Scope& scope,
              QHash<std::int64_t, LedgerSources>& found) {
  const QString where = whereClause(scope, true);
  // Rows whose IDGOS is not a key of found are dropped and none are added, so the hash's keys
  // decide which taxpayers get filled.
  const auto each = [&](const QString& statement, const auto& take) {
    const auto rows = sql::query(db, statement);
    for (std::size_t r = 0; r < rows->rowCount(); ++r) {
      const auto it = found.find(rowWhole(*rows, r, "IDGOS"));
      if (it != found.end()) take(*it, *rows, r);
    }
  };
  using Rows = engine::ResultSet;
  each("SELECT IDGOS, SATUL, ROL, NUMEP, ADRESA, CNP, NOTAX FROM " + sql::table(dataDir, tables::Gospodar) + where,
       [](LedgerSources& s, const Rows& rows, std::size_t r) {
         // Only a Gospodar row sets registered, which decides in ledgerPage whether the heading is
         // filled.
         s.registered = true;
         s.village = rowText(rows, r, "SATUL");
         s.role = rowText(rows, r, "ROL");
         s.name = rowText(rows, r, "NUMEP");
         s.address = rowText(rows, r, "ADRESA");
         s.code = rowText(rows, r, "CNP");
         s.noPenalties = rowText(rows, r, "NOTAX").trimmed().toUpper() == QLatin1String("DA");
       });
  each("SELECT IDGOS, DENUM, CANT, UM, DOCJUS FROM " + sql::table(dataDir, tables::Datorii) +
           whereClause(scope, true, {QStringLiteral("CANT>0")}),
       [](LedgerSources& s, const Rows& rows, std::size_t r) {
         // Only items without a justifying document go into the property summary.
         if (rowText(rows, r, "DOCJUS").trimmed().isEmpty())
           s.items.append({rowText(rows, r, "DENUM"), rowNumber(rows, r, "CANT"), rowText(rows, r, "UM")});
       });
  // SOLD is DATORI less DEPOZI, the balance brought into the year, with MAJORI as its penalties.
  each("SELECT IDGOS, GRUPA, DATORI-DEPOZI AS SOLD, MAJORI AS PENAL FROM " +
           sql::table(dataDir, tables::SoldCalc) + where,
       [](LedgerSources& s, const Rows& rows, std::size_t r) {
         s.arrears.append({rowText(rows, r, "GRUPA"), rowWhole(rows, r, "SOLD"), rowWhole(rows, r, "PENAL")});
       });
  // Grouping sums SUMA2, REDUC and RESTINI per document, so each YearDebit stands for one group,
  // date, number and document.
  each("SELECT IDGOS, DINDATA, GRUPA, DOCJUS, NR, SUM(SUMA2) AS TS2, SUM(REDUC) AS TREDUC, SUM(RESTINI) AS TRES FROM " +
           sql::table(dataDir, tables::Datorii) + where + " GROUP BY IDGOS, GRUPA, DINDATA, NR, DOCJUS" +
           " ORDER BY GRUPA, DINDATA",
       [](LedgerSources& s, const Rows& rows, std::size_t r) {
         s.yearDebits.append({rowDate(rows, r, "DINDATA"), rowText(rows, r, "GRUPA"), rowText(rows, r, "DOCJUS"),
                              rowWhole(rows, r, "NR"), rowWhole(rows, r, "TS2"), rowWhole(rows, r, "TREDUC"),
                              rowWhole(rows, r, "TRES")});
       });
  // Debit is read without the village condition, so only an IDGOS condition or none applies.
  each("SELECT IDGOS, GRUPA, DINDATA, NR, SUMAINI FROM " + sql::table(dataDir, tables::Debit) + whereClause(scope, false) +
           " ORDER BY GRUPA, DINDATA",
       [](LedgerSources& s, const Rows& rows, std::size_t r) {
         s.documents.append({rowText(rows, r, "GRUPA"), rowDate(rows, r, "DINDATA"), rowWhole(rows, r, "NR"),
                             rowWhole(rows, r, "SUMAINI")});
       });
  // The receipts, the largest table, in slices of IDGOS so that only one
  // slice's rows are held at a time; sorted per taxpayer below.
  for (const auto& [first, last] : idSlices(found.keys(), kReceiptSlices)) {
    // Receipts with a zero TOTAL are skipped.
    const QStringList slice{QStringLiteral("TOTAL<>0"), "IDGOS>=" + sql::number(first),
                            "IDGOS<=" + sql::number(last)};
    each("SELECT IDGOS, IDCHIT, TIP, NR, DATAI, GRUPA, RESTANTA+DEPOZIT+CURENT AS PAID, REDUCERE,"
         " MAJOR+MAJOREST AS PENALITA FROM " +
             sql::table(dataDir, tables::Chitante) + whereClause(scope, false, slice),
         [](LedgerSources& s, const Rows& rows, std::size_t r) {
           s.payments.append({rowWhole(rows, r, "IDCHIT"), rowText(rows, r, "TIP"), rowText(rows, r, "GRUPA"),
                              rowWhole(rows, r, "NR"), rowDate(rows, r, "DATAI"), rowWhole(rows, r, "PAID"),
                              rowWhole(rows, r, "REDUCERE"), rowWhole(rows, r, "PENALITA")});
         });
  }
  for (LedgerSources& s : found)
    std::stable_sort(s.payments.begin(), s.payments.end(),
                     [](const LedgerSources::Payment& a, const LedgerSources::Payment& b) {
                       // Receipts of the same day keep IDCHIT order, which later fixes their kind
                       // numbers and so their order in the ledger.
                       return a.day != b.day ? a.day < b.day : a.id < b.id;
                     });
}

}  // namespace

QList<LedgerEntry> ledgerEntries(const LedgerSources& sources, int workYear, const QDate& today) {
  QList<LedgerEntry> entries;
  const QDate firstDay(workYear, 1, 1);
  for (const LedgerSources::Arrears& a : sources.arrears) {
    const QString group = a.group.trimmed().toUpper();
    // The balance brought in is dated 1 January of workYear; its penalties are zeroed for a
    // taxpayer who pays none.
    entries.append({firstDay, GroupIndex(group), 1, group, kArrearsText, a.balance, 0, a.balance,
                    sources.noPenalties ? 0 : a.penalties});
  }
  for (const LedgerSources::YearDebit& d : sources.yearDebits) addYearDebit(entries, d, workYear);
  // Every ledger shows the fines' section.
  const bool hasFines =
      std::any_of(entries.cbegin(), entries.cend(), [](const LedgerEntry& e) { return e.group == kFinesGroup; });
  // With no AMENZI entry, an empty arrears entry is added so that ledgerLines still opens a fines
  // section.
  if (!hasFines) entries.append({today, GroupIndex(kFinesGroup), 1, kFinesGroup, kArrearsText});
  for (const LedgerSources::DebitDocument& d : sources.documents) {
    const QString group = d.group.trimmed().toUpper();
    // A zero or negative amount is labelled "BS", a positive one "BD".
    const QString kind = d.amount <= 0 ? QStringLiteral("BS ") : QStringLiteral("BD ");
    entries.append({d.day, GroupIndex(group), 3, group, documentText(kind, d.number, d.day), d.amount});
  }
  // Each payment gets its own kind from 4 upward in the sorted payment order, so the kind sort in
  // ledgerLines keeps them in that order within a group.
  int kind = 4;
  for (const LedgerSources::Payment& p : sources.payments)
    entries.append(paymentEntry(p, kind++, sources.noPenalties));
  return entries;
}

QList<LedgerLine> ledgerLines(QList<LedgerEntry> entries, int workYear) {
  // Sorted by group order, group name, kind, then date; stable, so equal entries keep their order
  // from ledgerEntries.
  std::stable_sort(entries.begin(), entries.end(), [](const LedgerEntry& a, const LedgerEntry& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.group != b.group) return a.group < b.group;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.day < b.day;
  });
  QList<LedgerLine> lines;
  Running now;
  QString group;
  int place = 0;
  const auto write = [&](const QDate& day, const QString& text) {
    lines.append({group, place, day, text, now.debit, now.credit, now.balance, now.penalties});
  };
  const auto writeBlank = [&](const QDate& day) { lines.append({group, place, day, QStringLiteral(" ")}); };
  for (const LedgerEntry& e : entries) {
    if (lines.isEmpty() || e.group != group) {
      if (!lines.isEmpty()) {
        // One blank line closes every group, and two more close the fines or a main group.
        writeBlank(e.day);
        if (group == kFinesGroup || isMainGroup(GroupIndex(group))) {
          writeBlank(e.day);
          writeBlank(e.day);
        }
      }
      // The running amounts restart for each group and place counts its lines from 1.
      now = {};
      group = e.group;
      place = 1;
    }
    // Fines have no yearly debit line.
    const bool fines = group == kFinesGroup;
    const auto skipYearLineOfFines = [&] {
      // Fines jump from place 2 to 3, so neither a year entry nor an inserted "Debit <year>" line
      // is treated as their year line.
      if (fines && place == 2) place = 3;
    };
    skipYearLineOfFines();
    if (place == 1 && e.kind > 1) {
      // A group whose first entry is not arrears gets an arrears line first, printed with the
      // zeroed amounts.
      write(e.day, kArrearsText);
      place = 2;
      skipYearLineOfFines();
    }
    if (place == 2 && e.kind > 2) {
      // A missing year line is written carrying the balance so far, with debit, credit and
      // penalties shown as 0.
      now.debit = now.credit = now.penalties = 0;
      write(e.day, "Debit " + QString::number(workYear));
      place = 3;
    }
    if (place == 1) {
      // The arrears line restarts the balance from its own amount, with no credit.
      now = {e.debit, 0, e.balance, e.penalties};
    } else if (place == 2) {
      // The year's line: a deduction bordereau of another tax is in credit and
      // lowers the balance wherever it stands.
      now.debit = e.debit;
      now.credit = e.credit;
      now.balance += e.debit - e.credit;
      // The year line never shows penalties.
      now.penalties = 0;
    } else {
      now.debit = e.debit;
      now.credit = e.credit;
      now.penalties = e.penalties;
      // Later lines add debit less credit to the balance; a payment with debit -20 lowers it by
      // 20.
      now.balance += e.debit - e.credit;
    }
    write(e.day, e.text);
    ++place;
  }
  return lines;
}

LedgerPage ledgerPage(const LedgerSources& sources, int workYear, const QDate& today) {
  LedgerPage page;
  // An unregistered taxpayer keeps the empty default heading.
  if (sources.registered) {
    page.heading = {"Localitatea : " + sources.village.trimmed(),
                    sources.role.trimmed(),
                    sources.name.trimmed(),
                    sources.address.trimmed(),
                    "CNP/CUI: " + sources.code.trimmed(),
                    propertySummary(sources.items)};
  }
  page.lines = ledgerLines(ledgerEntries(sources, workYear, today), workYear);
  return page;
}

LedgerSources readLedgerSources(engine::Database& db, const QString& dataDir, std::int64_t IDGOS) {
  // Seeding the one key makes every table query filter on this IDGOS alone.
  QHash<std::int64_t, LedgerSources> found{{IDGOS, {}}};
  readInto(db, dataDir, {IDGOS, {}}, found);
  return found.value(IDGOS);
}

QHash<std::int64_t, LedgerSources> readLedgerSources(engine::Database& db, const QString& dataDir,
                                                     const QList<std::int64_t>& ids, const QString& village) {
  QHash<std::int64_t, LedgerSources> found;
  for (const std::int64_t id : ids) found.insert(id, {});
  // The village condition applies only because the scope has no IDGOS; an id with no rows comes
  // back unregistered with empty lists.
  readInto(db, dataDir, {std::nullopt, village.trimmed()}, found);
  return found;
}

}  // namespace dajdor::reports
