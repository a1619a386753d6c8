/*
 * Fills an empty data directory with a synthetic commune and returns the number of rows written
 * per table file. It first creates every commune table, then writes everything inside one
 * transaction. The order is: reference tables, then one taxpayer file per taxpayer built from a
 * seeded random source, then all payment documents. Payments are gathered across every taxpayer
 * and written last, because their document ids and receipt numbers follow the date order of the
 * whole commune. TableAppender gives identifier fields 1, 2, 3, … in append order, so the ids
 * match the row order of each table.
 */
#include "commune_generator.h"

#include "commune_layout.h"
#include "commune_names.h"
#include "taxpayer_file.h"

#include "store/engine/sql_text.h"

#include <algorithm>
#include <array>
#include <memory>
#include <tuple>
#include <vector>

namespace gencommune {
namespace {

// The page tables a taxpayer file can contain; each gets its own appender keyed by file name. A
// page whose layout names any other file makes pages.at throw.
constexpr std::array kPages = {"Pag1.dbf", "Pag2.dbf", "Pag4.dbf", "Pag5.dbf", "Pag6.dbf", "Pag7.dbf", "Pag8.dbf"};

// Appends rows to one table through a cursor, numbering its identifier field.
class TableAppender {
 public:
  // The appender reads field names by position from layout_, so every record passed to add must be
  // built from the same communeTable(file) layout.
  TableAppender(engine::Database& db, const std::string& file, std::string idField = "")
      : layout_(communeTable(file)), cursor_(db.openTable(file)), idField_(std::move(idField)) {}

  void add(TableRecord& record) {
    // The id is count_ + 1 taken before the append, so the first row gets 1 and the fifth gets 5.
    // It overwrites any value the caller set in that field.
    if (!idField_.empty()) record.set(idField_, static_cast<std::int64_t>(count_ + 1));
    cursor_->append();
    const auto& values = record.values();
    // The record's values are matched to the layout's fields by index, not by name.
    for (std::size_t i = 0; i < values.size(); ++i) cursor_->setField(layout_.fields[i].name, values[i]);
    cursor_->post();
    ++count_;
  }
  std::size_t count() const { return count_; }

 private:
  const TableLayout& layout_;
  std::unique_ptr<engine::Cursor> cursor_;
  std::string idField_;
  std::size_t count_ = 0;
};

// Writes one CODCL row per tax group and one DefZone row per village, in array order. IDCOD and ID
// therefore run 1…12 and 1…6.
void writeReferenceTables(engine::Database& db, RowCounts& counts) {
  TableAppender codes(db, "CODCL.dbf", "IDCOD");
  for (const auto& g : taxGroups()) {
    TableRecord r(communeTable("CODCL.dbf"));
    r.set("GRUPA", g.name).set("CODCLF", g.codePerson).set("CODCLJ", g.codeCompany).set("TIP", std::string(1, g.kind));
    codes.add(r);
  }
  TableAppender zones(db, "DefZone.dbf", "ID");
  for (const auto& v : villages()) {
    TableRecord r(communeTable("DefZone.dbf"));
    r.set("LOCALIT", v.name).set("ZONA", std::string(1, v.zone)).set("RANG", v.rank);
    zones.add(r);
  }
  counts["CODCL.dbf"] = codes.count();
  counts["DefZone.dbf"] = zones.count();
}

// Documents are numbered in date order, as the cashiers issued them.
void writePayments(engine::Database& db, std::vector<PaymentDocument>& documents,
                   const std::vector<TaxpayerHeader>& taxpayers, RowCounts& counts) {
  // stable_sort keeps documents dated the same day in the order they were generated, so the
  // numbering is the same for a given seed.
  std::stable_sort(documents.begin(), documents.end(),
                   [](const PaymentDocument& a, const PaymentDocument& b) { return a.day < b.day; });
  TableAppender lines(db, "Chitante.dbf");
  // One receipt counter per cashier, indexed by doc.cashier. Only receipts ('C') take the next
  // number from it; other kinds keep their typedNumber. Example: cashier 0's receipts on days 3
  // and 9 get 1 and 2, and cashier 1's first receipt also gets 1.
  std::vector<std::int64_t> receiptNumbers(cashiers().size());
  std::int64_t documentId = 0;
  for (auto& doc : documents) {
    const TaxpayerHeader& who = taxpayers[doc.taxpayer];
    const Cashier& cashier = cashiers()[static_cast<std::size_t>(doc.cashier)];
    // documentId is shared by every line of one document and is written both as IDCHIT and as
    // IDANUL.
    ++documentId;
    const bool receipt = doc.kind == 'C';
    const std::int64_t number = receipt ? ++receiptNumbers[static_cast<std::size_t>(doc.cashier)] : doc.typedNumber;
    // Lines within a document are written ordered by denum, then by group name.
    std::sort(doc.lines.begin(), doc.lines.end(), [](const DocumentLine& a, const DocumentLine& b) {
      return std::tie(a.denum, a.group) < std::tie(b.denum, b.group);
    });
    for (const auto& line : doc.lines) {
      const TaxGroup& group = taxGroup(line.group);
      TableRecord r(communeTable("Chitante.dbf"));
      r.set("IDCHIT", documentId)
          .set("IDGOS", who.idgos)
          .set("IDANUL", documentId)
          .set("SERIA", receipt ? cashier.series : " - ")
          .set("NR", number)
          .setDate("DATAI", doc.day)
          .set("SATUL", villages()[who.village].name)
          .set("ROL", who.rol)
          .set("GRUPA", line.group)
          .set("DENUM", line.denum)
          .set("CODCLAS", who.legal ? group.codeCompany : group.codePerson)
          .set("NUMEP", who.name)
          .set("CNP", who.code)
          .set("ADRESA", who.address)
          .set("TIPF", who.legal ? "J" : "F")
          .set("PLATNUME", who.name)
          .set("INCANUME", cashier.name)
          .set("LEGITIMA", cashier.identity)
          .set("RESTANTA", line.arrears)
          .set("MAJOREST", line.carriedPenalty)
          .set("CURENT", line.current)
          .set("MAJOR", line.penalty)
          .set("REDUCERE", line.reduction)
          .set("TOTAL", line.total())
          .set("TIP", std::string(1, doc.kind));
      lines.add(r);
    }
  }
  counts["Chitante.dbf"] = lines.count();
}

}  // namespace

RowCounts generateCommune(engine::Database& db, const GeneratorOptions& options) {
  // Every table is checked before any is created, so a directory holding even one commune table is
  // refused without being changed.
  for (const auto& table : communeTables())
    if (db.tableExists(table.file)) throw engine::Error("Directorul contine deja tabela " + table.file + ".");
  for (const auto& table : communeTables()) db.execute(table.createStatement);

  CommuneYear year;
  year.year = options.year;
  // The year's last day is set to 19 December of the chosen year.
  engine::dayFromDate(options.year, 12, 19, year.lastDay);

  RowCounts counts;
  // All appends below share this transaction; nothing is committed until every taxpayer and every
  // payment has been written.
  engine::Transaction transaction(db);
  writeReferenceTables(db, counts);

  TableAppender registerRows(db, "Gospodar.dbf");
  std::map<std::string, std::unique_ptr<TableAppender>> pages;
  for (const char* page : kPages) pages[page] = std::make_unique<TableAppender>(db, page);
  TableAppender vehicles(db, "AutoDet.dbf", "IDDETA");
  TableAppender debts(db, "Datorii.dbf", "IDDAT");
  TableAppender balances(db, "SoldCalc.dbf", "IDRES");
  TableAppender debits(db, "Debit.dbf", "IDDEB");

  std::vector<TaxpayerHeader> taxpayers;
  std::vector<PaymentDocument> documents;
  // Role numbers count from 1 separately in each village, in the order taxpayers are drawn.
  std::vector<int> lastRole(villages().size(), 0);
  RandomSource communeRandom(options.seed);
  for (std::size_t i = 0; i < options.taxpayers; ++i) {
    const std::size_t village = communeRandom.weighted(villageWeights());
    std::string role = std::to_string(++lastRole[village]);
    // Both rare cases still use up the village's counter. A suffixed role is, for example, "17A";
    // an emptied role leaves its number unused by anyone.
    if (communeRandom.chance(0.004)) role += "A";  // a split household keeps its old number
    if (communeRandom.chance(0.002)) role.clear();   // never given a number
    // Each taxpayer's own draws come from a source made only from the seed and the index.
    // communeRandom supplies just the village and the role chances.
    RandomSource rng = RandomSource::forItem(options.seed, i);
    TaxpayerFile file = makeTaxpayerFile(rng, year, i, static_cast<std::int64_t>(i + 1), village, role);
    for (auto& r : file.register_) registerRows.add(r);
    for (auto& page : file.pages) pages.at(page.layout().file)->add(page);
    for (auto& r : file.vehicles) vehicles.add(r);
    for (auto& r : file.debts) debts.add(r);
    for (auto& r : file.balances) balances.add(r);
    for (auto& r : file.debits) debits.add(r);
    for (auto& d : file.payments) documents.push_back(std::move(d));
    taxpayers.push_back(std::move(file.header));
  }
  // Payments are written only after the loop, because numbering needs every document of the
  // commune sorted together.
  writePayments(db, documents, taxpayers, counts);
  transaction.commit();

  // The appenders keep their counts after the commit, so the totals are read here from the same
  // objects.
  counts["Gospodar.dbf"] = registerRows.count();
  for (const auto& [file, appender] : pages) counts[file] = appender->count();
  counts["AutoDet.dbf"] = vehicles.count();
  counts["Datorii.dbf"] = debts.count();
  counts["SoldCalc.dbf"] = balances.count();
  counts["Debit.dbf"] = debits.count();
  return counts;
}

}  // namespace gencommune
