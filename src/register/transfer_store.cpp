/*
 * Reads and writes the rows a debt transfer works on: each taxpayer's assessment pages, Datorii
 * debts, SoldCalc balances and summed receipts. fetch loads many taxpayers at once, at most 32 per
 * statement, into fetched_. read hands out one taxpayer's file and removes it, creating his empty
 * pages when a page row was missing. problem checks a TransferPlan's new and changed amounts
 * against numeric field widths read once from the tables; write then applies the plan, taking new
 * IDDAT and IDRES values from the counters in blocks of idBlock_.
 */
#include "register/transfer_store.h"

#include "register/page_value_rules.h"
#include "store/day_number.h"
#include "store/sql_helpers.h"
#include "store/text_rules.h"
#include "store/table_names.h"

#include <QSet>
#include <QStringList>

namespace dajdor::reg {
namespace {

// One stored input of a page, with the number of the page it belongs to.
struct TableInput {
  int page;
  const PageInput* input;
};

// The stored inputs of every page of each page table.
const QHash<QString, QList<TableInput>>& inputsByTable() {
  // Built once, on first use, from assessmentPages; a table with no stored inputs has no entry,
  // and value() then gives an empty list.
  static const QHash<QString, QList<TableInput>> byTable = [] {
    QHash<QString, QList<TableInput>> map;
    for (const AssessmentPage& page : assessmentPages())
      for (const PageInput* in : page.inputs())
        if (in->stored()) map[page.table].append({page.number, in});
    return map;
  }();
  return byTable;
}

// A column index below zero, as columnIndex gives for a missing field, reads as an empty text here
// and as 0 in whole.
QString text(const engine::RowSource& rows, std::size_t row, int column) {
  return column < 0 ? QString() : QString::fromStdString(rows.value(row, static_cast<std::size_t>(column)).toString());
}
std::int64_t whole(const engine::RowSource& rows, std::size_t row, int column) {
  return column < 0 ? 0 : rows.value(row, static_cast<std::size_t>(column)).toInt();
}
int column(const engine::RowSource& rows, const char* name) { return rows.columnIndex(name); }

// The rows of these taxpayers: one indexed statement for the whole batch.
QString ownersCondition(const QList<std::int64_t>& ids) { return "WHERE IDGOS IN (" + sql::numbers(ids) + ")"; }

using Files = std::unordered_map<std::int64_t, TransferStore::Fetched>;

// A table's fields and the row members they are read into and written from,
// besides the identifier and IDGOS: one mapping for reads, checks and writes.
template <typename Row>
struct TextField {
  const char* field;
  QString Row::*member;
};
template <typename Row>
struct AmountField {
  const char* field;
  std::int64_t Row::*member;
};

// Member pointers let one list drive the reading, the INSERT columns and the UPDATE comparison, so
// a field added here is handled everywhere. IDRES and IDGOS are written separately.
constexpr TextField<BalanceRow> kBalanceTexts[] = {
    {"SATUL", &BalanceRow::village}, {"ROL", &BalanceRow::role}, {"GRUPA", &BalanceRow::group}, {"TIP", &BalanceRow::kind}};
constexpr AmountField<BalanceRow> kBalanceAmounts[] = {
    {"SUMA", &BalanceRow::amount},         {"REST", &BalanceRow::rest},           {"REDUC", &BalanceRow::reduction},
    {"SCUTIRE", &BalanceRow::exemption},   {"DATOR", &BalanceRow::owed},          {"DEPOZ", &BalanceRow::plus},
    {"MAJOR", &BalanceRow::penalties},     {"DATORI", &BalanceRow::initialOwed}, {"DEPOZI", &BalanceRow::initialPlus},
    {"MAJORI", &BalanceRow::initialPenalties}};

// Datorii besides these also has DINDATA (a day) and CANT (four decimals).
constexpr TextField<DebtRow> kDebtTexts[] = {
    {"SATUL", &DebtRow::village}, {"ROL", &DebtRow::role},         {"GRUPA", &DebtRow::group}, {"DENUM", &DebtRow::name},
    {"TIP", &DebtRow::kind},      {"DOCJUS", &DebtRow::document}, {"UM", &DebtRow::unit}};
// Amounts are read and written as whole numbers; CANT, which has decimals, is handled apart as a
// Currency.
constexpr AmountField<DebtRow> kDebtAmounts[] = {
    {"SUMA", &DebtRow::amount},    {"REST", &DebtRow::arrears},       {"REDUC", &DebtRow::reduction},
    {"REDUCP", &DebtRow::reductionPercent}, {"SCUTIT", &DebtRow::exempted}, {"SUMA2", &DebtRow::assessed},
    {"RESTINI", &DebtRow::initialArrears}};

// The row's mapped fields read from `rows`; `columns` from mappedColumns.
template <typename Row, std::size_t Texts, std::size_t Amounts>
struct Mapping {
  const TextField<Row> (&texts)[Texts];
  const AmountField<Row> (&amounts)[Amounts];

  // The indexes come in the order read expects: texts first, then amounts, with -1 for a field the
  // result lacks.
  QList<int> columns(const engine::RowSource& rows) const {
    QList<int> at;
    for (const auto& t : texts) at.append(column(rows, t.field));
    for (const auto& a : amounts) at.append(column(rows, a.field));
    return at;
  }
  void read(const engine::RowSource& rows, std::size_t r, const QList<int>& at, Row& row) const {
    // Amount i follows all the texts, at position Texts + i of the index list.
    for (std::size_t i = 0; i < Texts; ++i) row.*texts[i].member = text(rows, r, at[qsizetype(i)]);
    for (std::size_t i = 0; i < Amounts; ++i) row.*amounts[i].member = whole(rows, r, at[qsizetype(Texts + i)]);
  }
  // The fields and values of an INSERT.
  void insert(const Row& row, QStringList& fields, QStringList& values) const {
    for (const auto& t : texts) {
      fields.append(t.field);
      values.append(sql::quote(row.*t.member));
    }
    for (const auto& a : amounts) {
      fields.append(a.field);
      values.append(sql::number(row.*a.member));
    }
  }
  // The changed fields of an UPDATE.
  template <typename Assignments>
  void update(const Row& row, const Row& original, Assignments& set) const {
    // Each field is compared with the original row, and only a differing one is offered to the
    // assignments.
    for (const auto& t : texts)
      set.add(t.field, row.*t.member != original.*t.member, [&] { return sql::quote(row.*t.member); });
    for (const auto& a : amounts)
      set.add(a.field, row.*a.member != original.*a.member, [&] { return sql::number(row.*a.member); });
  }
};
constexpr Mapping<BalanceRow, std::size(kBalanceTexts), std::size(kBalanceAmounts)> kBalanceFields{kBalanceTexts,
                                                                                                   kBalanceAmounts};
constexpr Mapping<DebtRow, std::size(kDebtTexts), std::size(kDebtAmounts)> kDebtFields{kDebtTexts, kDebtAmounts};

void readDebts(engine::Database& db, const QString& dir, const QString& owners, Files& files) {
  // Selects only the rows matching the owners condition; a row whose IDGOS has no entry in files
  // is skipped.
  const auto rows = sql::query(db, "SELECT * FROM " + sql::table(dir, tables::Datorii) + " " + owners);
  const int idgos = column(*rows, "IDGOS"), iddat = column(*rows, "IDDAT"), day = column(*rows, "DINDATA"),
            quantity = column(*rows, "CANT");
  const QList<int> mapped = kDebtFields.columns(*rows);
  for (std::size_t r = 0; r < rows->rowCount(); ++r) {
    const auto file = files.find(whole(*rows, r, idgos));
    if (file == files.end()) continue;
    DebtRow d;
    d.iddat = whole(*rows, r, iddat);
    kDebtFields.read(*rows, r, mapped, d);
    const engine::Value firstDay = day < 0 ? engine::Value() : rows->value(r, static_cast<std::size_t>(day));
    // A NULL or absent DINDATA becomes day 0.
    d.firstDay = firstDay.isNull() ? 0 : firstDay.toDay();
    // A missing CANT column leaves the default Currency.
    d.quantity = quantity < 0 ? Currency() : Currency::fromValue(rows->value(r, static_cast<std::size_t>(quantity)));
    file->second.file.debts.append(d);
  }
}

void readBalances(engine::Database& db, const QString& dir, const QString& owners, Files& files) {
  const auto rows = sql::query(db, "SELECT * FROM " + sql::table(dir, tables::SoldCalc) + " " + owners);
  const int idgos = column(*rows, "IDGOS"), idres = column(*rows, "IDRES");
  const QList<int> mapped = kBalanceFields.columns(*rows);
  for (std::size_t r = 0; r < rows->rowCount(); ++r) {
    const auto file = files.find(whole(*rows, r, idgos));
    if (file == files.end()) continue;
    BalanceRow b;
    b.idres = whole(*rows, r, idres);
    kBalanceFields.read(*rows, r, mapped, b);
    file->second.file.balances.append(b);
  }
}

QString mainGroupCondition() {
  QStringList each;
  // With groups A and B the result is (GRUPA=A OR GRUPA=B), each value quoted and each on its own
  // line; readPayments ANDs it to the owners condition.
  for (const QString& group : mainTaxGroups()) each.append("GRUPA=" + sql::quote(group));
  return "(" + each.join("\nOR   ") + ")";
}

void readPayments(engine::Database& db, const QString& dir, const QString& owners, Files& files) {
  // Columns are read by position: 0 is IDGOS, 1 is GRUPA, then the six sums in the order selected.
  // Each result row sums one taxpayer's receipts for one group and is stored in payments under
  // that group.
  const auto rows = sql::query(
      db, "SELECT IDGOS, GRUPA, SUM(RESTANTA) AS TREST, SUM(MAJOREST) AS TMAJORREST,\n"
          "SUM(DEPOZIT) AS TDEPOZIT, SUM(CURENT) AS TCURENT, SUM(MAJOR) AS TMAJOR,\n"
          "SUM(REDUCERE) AS TREDUCERE\nFROM " +
              sql::table(dir, tables::Chitante) + "\n" + owners + "\nAND " + mainGroupCondition() +
              "\nGROUP BY IDGOS, GRUPA");
  for (std::size_t r = 0; r < rows->rowCount(); ++r) {
    const auto file = files.find(whole(*rows, r, 0));
    if (file == files.end()) continue;
    file->second.file.payments.insert(text(*rows, r, 1),
                                      {whole(*rows, r, 2), whole(*rows, r, 3), whole(*rows, r, 4),
                                       whole(*rows, r, 5), whole(*rows, r, 6), whole(*rows, r, 7)});
  }
}

// The SET list of an UPDATE: only the fields whose value changed, since the
// engine parses and stores every one named.
class Assignments {
 public:
  template <typename Value>
  void add(const char* field, bool changed, Value value) {
    // value is called only for a changed field, so unchanged fields cost no formatting.
    if (changed) parts_.append(QLatin1String(field) + '=' + value());
  }
  bool isEmpty() const { return parts_.isEmpty(); }
  QString text() const { return parts_.join(", "); }

 private:
  QStringList parts_;
};

// Counts the decimal digits of the magnitude, with at least one: 0 gives 1, 12345 gives 5 and -120
// gives 3. Negating in unsigned arithmetic also covers the smallest int64.
int digits(std::int64_t n) {
  int count = 1;
  for (std::uint64_t rest = n < 0 ? 0 - static_cast<std::uint64_t>(n) : static_cast<std::uint64_t>(n); rest >= 10;
       rest /= 10)
    ++count;
  return count;
}

// A number fits a numeric field when its text (sign, digits, point, decimals) fits the width.
bool fits(const TransferStore::FieldLimits& fields, const char* name, Currency value) {
  // A field the table lacks, or a non-numeric one, never refuses a value.
  const auto f = fields.find(name);
  if (f == fields.end() || (f->second.type != 'N' && f->second.type != 'F')) return true;
  // The width counts the digits of the truncated value, one for a minus sign, and the decimals
  // plus one for the point. In an N field of length 10 with 2 decimals, -12345.67 needs 5 + 1 + 3
  // = 9 and fits, while 123456789.5 needs 9 + 3 = 12 and does not.
  const int width = digits(value.truncated()) + (value < Currency() ? 1 : 0) +
                    (f->second.decimals > 0 ? f->second.decimals + 1 : 0);
  return width <= f->second.length;
}

// The fields of a table by their upper-case names.
TransferStore::FieldLimits fieldLimits(const std::vector<engine::FieldDesc>& fields) {
  TransferStore::FieldLimits limits;
  // Upper-case keys let fits find SUMA whatever case the table uses; emplace keeps the first field
  // when two names collide.
  for (const engine::FieldDesc& f : fields) limits.emplace(QString::fromStdString(f.name).toUpper().toStdString(), f);
  return limits;
}

QString refusal(const Taxpayer& t, const QString& field, const QString& table, const QString& line, Currency value) {
  return QStringLiteral("%1 (ROL %2, %3) a fost respins: valoarea %4 nu incape in campul %5 din %6 (%7).")
      .arg(t.name, t.role, t.village, value.text(), field, table, line);
}

}  // namespace

// idBlock sets how many identifiers debtIds_ and balanceIds_ take from the counters at a time.
TransferStore::TransferStore(engine::Database& db, QString dataDir, SettingsFile& settings, const admin::Rates& rates,
                             int workYear, qint64 idBlock)
    : db_(db),
      dataDir_(std::move(dataDir)),
      rates_(rates),
      workYear_(workYear),
      identifiers_(db_, dataDir_, settings),
      debtIds_(identifiers_, "IDDAT"),
      balanceIds_(identifiers_, "IDRES"),
      idBlock_(idBlock) {}

// Cached from the first result seen for the table, in inputsByTable order, so readPages can pair
// each input with its column by index.
const QVector<int>& TransferStore::columnsOf(const QString& table, const engine::RowSource& rows) {
  auto it = columns_.find(table);
  if (it == columns_.end()) {
    QVector<int> indexes;
    for (const TableInput& in : inputsByTable().value(table)) indexes.append(rows.columnIndex(in.input->column.toStdString()));
    it = columns_.insert(table, indexes);
  }
  return *it;
}

// The calculators read an absent quantity as 0, so the zeros that fill most of a
// file (a hundred vehicle classes nobody has) are left out.
void TransferStore::readPages(const QList<std::int64_t>& ids, const QString& owners) {
  Files& files = fetched_;
  // Only quantity inputs that are NULL or numerically zero are left out; inputs of every other
  // kind are always kept.
  const auto isZero = [](const PageInput& in, const engine::Value& v) {
    return in.kind == PageInputKind::Quantity && (v.isNull() || (v.isNumber() && v.toDouble() == 0));
  };
  for (const QString& table : pageTables()) {
    const auto rows = sql::query(db_, "SELECT * FROM " + sql::table(dataDir_, table) + " " + owners);
    const QList<TableInput>& inputs = inputsByTable().value(table);
    const QVector<int>& columns = columnsOf(table, *rows);
    const int owner = column(*rows, "IDGOS");
    QSet<std::int64_t> found;
    for (std::size_t r = 0; r < rows->rowCount(); ++r) {
      const std::int64_t idgos = whole(*rows, r, owner);
      const auto file = files.find(idgos);
      // A taxpayer's page is his first row of the table.
      if (file == files.end() || found.contains(idgos)) continue;
      found.insert(idgos);
      auto& pages = file->second.file.pages;
      for (int i = 0; i < inputs.size(); ++i) {
        const PageInput& in = *inputs[i].input;
        const engine::Value value =
            columns[i] < 0 ? engine::Value() : rows->value(r, static_cast<std::size_t>(columns[i]));
        if (isZero(in, value)) continue;
        const QString stored = storedText(in, value);
        // An empty stored text is replaced by the input's default for the rates and the working
        // year.
        pages[inputs[i].page].insert(in.name, stored.isEmpty() ? defaultValue(in, rates_, workYear_) : stored);
      }
    }
    // Taxpayers of this chunk with no row in the table are marked, so that read creates their
    // pages. They get the defaults of every input except quantities, which read as 0.
    for (const std::int64_t idgos : ids) {
      if (found.contains(idgos)) continue;
      Fetched& fetched = files[idgos];
      fetched.missingPage = true;
      for (const TableInput& in : inputs)
        if (in.input->kind != PageInputKind::Quantity)
          fetched.file.pages[in.page].insert(in.input->name, defaultValue(*in.input, rates_, workYear_));
    }
  }
}

void TransferStore::prefetch(const QList<Taxpayer>& taxpayers) {
  // A new batch starts by dropping whatever is still fetched; fetch alone adds to what is there.
  fetched_.clear();
  fetch(taxpayers);
}

void TransferStore::fetch(const QList<Taxpayer>& taxpayers) {
  QList<std::int64_t> ids;
  // try_emplace adds an entry only for a taxpayer not yet fetched, so duplicates in the list and
  // taxpayers already held are not read again.
  for (const Taxpayer& t : taxpayers)
    if (fetched_.try_emplace(t.idgos).second) ids.append(t.idgos);
  // The engine checks every row it finds against the whole IN list, so the
  // lists are kept short: a few dozen taxpayers per statement.
  constexpr int kPerStatement = 32;
  // For 70 new taxpayers this makes three rounds of 32, 32 and 6, each reading pages, debts,
  // balances and payments with the same condition.
  for (qsizetype first = 0; first < ids.size(); first += kPerStatement) {
    const QList<std::int64_t> chunk = ids.mid(first, kPerStatement);
    const QString owners = ownersCondition(chunk);
    readPages(chunk, owners);
    readDebts(db_, dataDir_, owners, fetched_);
    readBalances(db_, dataDir_, owners, fetched_);
    readPayments(db_, dataDir_, owners, fetched_);
  }
}

void TransferStore::forget() { fetched_.clear(); }

TaxpayerFile TransferStore::read(const Taxpayer& taxpayer) {
  // Read once: a taxpayer sent twice in a batch is read again after his first write.
  if (fetched_.find(taxpayer.idgos) == fetched_.end()) fetch({taxpayer});
  // extract takes the entry out of fetched_, so each fetched file is handed out once and then
  // moved out.
  const auto node = fetched_.extract(taxpayer.idgos);
  Fetched fetched = std::move(node.mapped());
  // The file carries the caller's taxpayer; the reads above never set it.
  fetched.file.taxpayer = taxpayer;
  // Pages found missing during the fetch are created only now, when the taxpayer is actually
  // handled.
  if (fetched.missingPage) CreateEmptyPages(db_, dataDir_, taxpayer.idgos, rates_);
  return std::move(fetched.file);
}

const TransferStore::Limits& TransferStore::limits() {
  // The Datorii and SoldCalc layouts are read on first use and kept for the store's life.
  if (!limits_)
    limits_ = Limits{fieldLimits(db_.fields(sql::tablePath(dataDir_, tables::Datorii).toStdString())),
                     fieldLimits(db_.fields(sql::tablePath(dataDir_, tables::SoldCalc).toStdString()))};
  return *limits_;
}

QString TransferStore::problem(const TransferPlan& plan, const Taxpayer& taxpayer) {
  const Limits& l = limits();
  for (const auto& d : plan.debts) {
    // Only rows to be inserted or updated are checked; deleted and unchanged rows write none of
    // these values.
    if (d.change != RowChange::Inserted && d.change != RowChange::Updated) continue;
    const DebtRow& r = d.row;
    // The first amount that does not fit returns its refusal text; an empty result means the whole
    // plan fits.
    for (const auto& a : kDebtAmounts)
      if (!fits(l.debt, a.field, Currency::whole(r.*a.member)))
        return refusal(taxpayer, a.field, "Datorii", r.name, Currency::whole(r.*a.member));
    if (!fits(l.debt, "CANT", r.quantity)) return refusal(taxpayer, "CANT", "Datorii", r.name, r.quantity);
  }
  for (const auto& b : plan.balances) {
    if (b.change != RowChange::Inserted && b.change != RowChange::Updated) continue;
    const BalanceRow& r = b.row;
    for (const auto& a : kBalanceAmounts)
      if (!fits(l.balance, a.field, Currency::whole(r.*a.member)))
        return refusal(taxpayer, a.field, "SoldCalc", r.group, Currency::whole(r.*a.member));
  }
  return {};
}

void TransferStore::write(TransferPlan& plan, const Taxpayer& taxpayer) {
  const QString debts = sql::table(dataDir_, tables::Datorii);
  const QString balances = sql::table(dataDir_, tables::SoldCalc);
  const QString owner = sql::number(taxpayer.idgos);
  for (auto& d : plan.debts) {
    // Unchanged debts issue no statement.
    if (d.change == RowChange::Unchanged) continue;
    DebtRow& r = d.row;
    const QString firstDay = sql::date(dateOfDay(r.firstDay));
    // CANT is written with four decimals, and DINDATA as the date of its day number.
    const QString quantity = sql::number(r.quantity.toDouble(), 4);
    switch (d.change) {
      case RowChange::Unchanged: break;
      case RowChange::Inserted:
        // The new IDDAT goes into the plan's own row, which is taken by reference, so the caller
        // sees it.
        r.iddat = debtIds_.take(idBlock_);
        {
          QStringList fields{"IDDAT", "IDGOS", "DINDATA", "CANT"}, values{sql::number(r.iddat), owner, firstDay, quantity};
          kDebtFields.insert(r, fields, values);
          sql::execute(db_, "INSERT INTO " + debts + "\n(" + fields.join(", ") + ")\nVALUES (" + values.join(", ") + ")");
        }
        break;
      case RowChange::Updated: {
        const DebtRow& o = d.original;
        Assignments set;
        // Only changed fields enter the SET list; when none changed, no UPDATE runs.
        kDebtFields.update(r, o, set);
        set.add("DINDATA", r.firstDay != o.firstDay, [&] { return firstDay; });
        set.add("CANT", r.quantity != o.quantity, [&] { return quantity; });
        if (!set.isEmpty())
          sql::execute(db_, "UPDATE " + debts + "\nSET " + set.text() + "\nWHERE IDDAT=" + sql::number(r.iddat) +
                                " AND IDGOS=" + owner);
        break;
      }
      case RowChange::Deleted:
        // Deletes by IDDAT and owner, the same pair the update matches.
        sql::execute(db_, "DELETE FROM " + debts + "\nWHERE IDDAT=" + sql::number(r.iddat) + " AND IDGOS=" + owner);
        break;
    }
  }
  for (auto& b : plan.balances) {
    BalanceRow& r = b.row;
    // Balance rows issue statements only when inserted or updated; any other change runs none.
    if (b.change == RowChange::Inserted) {
      // The new IDRES from the balance counter is kept in the plan's row.
      r.idres = balanceIds_.take(idBlock_);
      QStringList fields{"IDRES", "IDGOS"}, values{sql::number(r.idres), owner};
      kBalanceFields.insert(r, fields, values);
      sql::execute(db_, "INSERT INTO " + balances + "\n(" + fields.join(", ") + ")\nVALUES (" + values.join(", ") + ")");
    } else if (b.change == RowChange::Updated) {
      const BalanceRow& o = b.original;
      Assignments set;
      kBalanceFields.update(r, o, set);
      if (!set.isEmpty())
        sql::execute(db_, "UPDATE " + balances + "\nSET " + set.text() + "\nWHERE IDRES=" + sql::number(r.idres) +
                              " AND IDGOS=" + owner);
    }
  }
}

}  // namespace dajdor::reg
