/*
 * Fills the three template-based centralisers. Each writer copies an embedded template into a
 * private scratch directory, opens it as a workbook, replaces the heading markers on its first
 * sheet, pours its rows through sheet::fillRecordRows and saves to the caller's path. RowRecords
 * adapts a QList of rows to the RecordSource interface: one named field per marker, each a
 * function evaluated on the current row as the fill steps forward. For the account-name
 * centraliser, repeatOtherGroups first widens the sheet with one three-column block per extra
 * group and writes that block's record-row markers, so it has to run before the fill.
 */
#include "cash/centraliser_templates.h"

#include "sheet/record_rows.h"
#include "sheet/workbook.h"
#include "store/models.h"

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace dajdor::cash {
namespace {

using sheet::FieldValue;

// An embedded template loaded from a copy private to this run; the copy goes
// with the object.
class EmbeddedTemplate {
 public:
  // scratch_ is a member and is constructed before this body runs. If it could not be created, or
  // the resource could not be extracted into it, the constructor throws and no workbook is opened.
  explicit EmbeddedTemplate(const QString& resource) {
    const QString copy = scratch_.filePath(resource + ".xlsx");
    if (!scratch_.isValid() || !ExtractModel(resource, copy))
      throw sheet::Error("Modelul " + resource.toStdString() + " nu poate fi scris in " +
                         QFile::encodeName(scratch_.path()).toStdString() + ".");
    book_ = std::make_unique<sheet::Workbook>(QFile::encodeName(copy).toStdString());
  }
  // Each writer here fills only the first sheet of its template.
  sheet::Worksheet& sheet() { return book_->sheet(0); }
  void marker(const char* marker, const QString& text) { sheet().replaceMarker(marker, text.toStdString()); }
  void save(const std::string& path) { book_->save(path); }

 private:
  // Declared before book_, so it is destroyed after it. The workbook is therefore released before
  // QTemporaryDir removes the directory that holds its copy, including when a writer throws.
  QTemporaryDir scratch_;
  std::unique_ptr<sheet::Workbook> book_;
};

// The rows of a list as records, one field function per marker name.
template <typename Row>
class RowRecords : public sheet::RecordSource {
 public:
  using Field = std::function<FieldValue(const Row&)>;
  // rows_ keeps a reference to the caller's list, so that list must outlive the records. Each
  // writer builds its records from a list it holds for the whole fill.
  RowRecords(const QList<Row>& rows, std::vector<std::pair<std::string, Field>> fields)
      : rows_(rows), fields_(std::move(fields)) {}
  std::vector<std::string> fieldNames() const override {
    std::vector<std::string> names;
    for (const auto& field : fields_) names.push_back(field.first);
    return names;
  }
  // position_ starts at -1, so the first call moves to row 0, and an empty list returns false at
  // once. With 3 rows, next() returns true at positions 0, 1 and 2, then false at 3.
  bool next() override { return ++position_ < rows_.size(); }
  // Valid only after next() returned true. index follows the order of fieldNames().
  FieldValue field(std::size_t index) const override { return fields_[index].second(rows_[position_]); }
  std::optional<std::size_t> count() const override { return static_cast<std::size_t>(rows_.size()); }

 private:
  const QList<Row>& rows_;
  std::vector<std::pair<std::string, Field>> fields_;
  qsizetype position_ = -1;
};

FieldValue text(const QString& value) { return FieldValue::ofText(value.toStdString()); }
FieldValue number(std::int64_t value) { return FieldValue::ofNumber(static_cast<double>(value)); }
// An invalid date gives a default FieldValue instead of a date cell.
FieldValue date(const QDate& day) { return day.isValid() ? FieldValue::ofDate(calendarDay(day)) : FieldValue{}; }

// The cell holding `marker` (row, column), or (0, 0).
std::pair<int, int> findMarker(const sheet::Worksheet& s, const std::string& marker) {
  // Scans row by row, left to right, so the first match in reading order wins. (0, 0) never names
  // a real cell, because rows and columns start at 1.
  for (int row = 1; row <= s.lastRow(); ++row)
    for (int column = 1; column <= s.lastColumn(); ++column)
      if (s.text(row, column) == marker) return {row, column};
  return {0, 0};
}

// The other groups' block of three columns once per group (none: deleted),
// each copy headed by its group and account and filling its own columns.
void repeatOtherGroups(sheet::Worksheet& s, const AccountNameCentraliser& data) {
  // The template holds a single three-column block at the #TAXA marker, and every group after the
  // first four needs one such block.
  constexpr int kWidth = 3, kMainGroups = 4;
  const auto [nameRow, first] = findMarker(s, "#TAXA");
  const int accountRow = findMarker(s, "#CONT").first, recordRow = sheet::findRecordRow(s);
  if (nameRow == 0 || accountRow == 0 || recordRow == 0)
    throw sheet::Error("Modelul BordRCInc nu are coloanele #TAXA / #CONT.");
  // With 6 groups, others = 2. One copy of the block is inserted right after the original, and the
  // loop heads columns first..first+2 for group 4 (markers #C41..#C43) and first+3..first+5 for
  // group 5 (#C44..#C46). That matches columnCount() = 46.
  const int others = static_cast<int>(data.groups.size()) - kMainGroups;
  if (others == 0) {
    // With only the four main groups, the block is removed so no unlabelled columns remain.
    s.deleteColumns(first, kWidth);
    return;
  }
  if (others > 1) s.insertColumnCopies(first, kWidth, first + kWidth, others - 1);
  for (int j = 0; j < others; ++j) {
    const int column = first + kWidth * j, k = kMainGroups + j;
    // Only the natural-person account heads each block; an empty account shows "-".
    const QString& account = data.accounts[k].natural;
    s.setText(nameRow, column, data.groups[k].toStdString());
    s.setText(accountRow, column, account.isEmpty() ? "-" : account.toStdString());
    for (int i = 0; i < kWidth; ++i) s.setText(recordRow, column + i, "#C" + std::to_string(3 * k + 29 + i));
  }
}

}  // namespace

int writeAccountNameCentraliser(const std::string& path, const CentraliserHeading& heading,
                                const AccountNameCentraliser& data) {
  // data.accounts must hold at least the four main groups. Group g fills markers [C(2g+1)] and
  // [C(2g+2)]; for example, group 2 fills [C5] and [C6].
  EmbeddedTemplate book("BORDRCINC");
  book.marker("#PRIMARIA", "UAT " + heading.townHall);
  book.marker("#CASIER", heading.cashier);
  book.marker("#PERIOADA", "in perioada " + periodText(heading.first, heading.last));
  for (int g = 0; g < 4; ++g) {
    book.marker(("[C" + std::to_string(2 * g + 1) + "]").c_str(), data.accounts[g].natural);
    book.marker(("[C" + std::to_string(2 * g + 2) + "]").c_str(), data.accounts[g].legal);
  }
  // Must run before the fill, because it writes the record-row markers for the extra groups'
  // columns.
  repeatOtherGroups(book.sheet(), data);
  using Records = RowRecords<NamedDocument>;
  std::vector<std::pair<std::string, Records::Field>> fields = {
      {"ROL", [](const NamedDocument& d) { return text(d.rol); }},
      {"NUMEP", [](const NamedDocument& d) { return text(d.holder); }},
      {"TIP", [](const NamedDocument& d) { return text(d.type); }},
      {"SERIA", [](const NamedDocument& d) { return text(d.series); }},
      {"NR", [](const NamedDocument& d) { return number(d.number); }},
      {"DATAI", [](const NamedDocument& d) { return date(d.day); }},
      {"TOTAL", [](const NamedDocument& d) { return number(d.total); }}};
  // Adds one field C1...Cn, with n = columnCount(). Every document's amounts must hold at least n
  // values, since each lambda reads amounts[c] directly.
  for (std::size_t c = 0; c < static_cast<std::size_t>(data.columnCount()); ++c)
    fields.emplace_back("C" + std::to_string(c + 1), [c](const NamedDocument& d) { return number(d.amounts[c]); });
  Records records(data.documents, std::move(fields));
  // The value returned is the count fillRecordRows reports.
  const int rows = sheet::fillRecordRows(book.sheet(), records);
  book.save(path);
  return rows;
}

int writeAccountTotals(const std::string& path, const CentraliserHeading& heading, const QList<AccountTotals>& rows) {
  EmbeddedTemplate book("MODCONTOT");
  // Unlike the account-name centraliser, the town hall goes in without the "UAT " prefix.
  book.marker("#PRIMARIA", heading.townHall);
  book.marker("#PERIOADA", "perioada " + periodText(heading.first, heading.last));
  book.marker("#CONTABIL", heading.accountant);
  RowRecords<AccountTotals> records(
      rows, {{"CODCLAS", [](const AccountTotals& t) { return text(t.account); }},
             {"CURENT", [](const AccountTotals& t) { return number(t.current); }},
             {"BONIF", [](const AccountTotals& t) { return number(t.reduction); }},
             {"MAJORC", [](const AccountTotals& t) { return number(t.currentPenalty); }},
             {"RESTANT", [](const AccountTotals& t) { return number(t.arrears); }},
             {"MAJORR", [](const AccountTotals& t) { return number(t.arrearsPenalty); }},
             {"TOTAL", [](const AccountTotals& t) { return number(t.total); }}});
  const int written = sheet::fillRecordRows(book.sheet(), records);
  book.save(path);
  return written;
}

int writeArrearsCollected(const std::string& path, const CentraliserHeading& heading,
                          const QList<ArrearsReceipt>& rows) {
  EmbeddedTemplate book("CHITRAM");
  // Only the period heading is set here, with no prefix text.
  book.marker("#PERIOADA", periodText(heading.first, heading.last));
  RowRecords<ArrearsReceipt> records(
      rows, {{"SATUL", [](const ArrearsReceipt& r) { return text(r.village); }},
             {"TIPF", [](const ArrearsReceipt& r) { return text(r.personType); }},
             {"ROL", [](const ArrearsReceipt& r) { return text(r.rol); }},
             {"DOCJUS", [](const ArrearsReceipt& r) { return text(r.document); }},
             {"NR", [](const ArrearsReceipt& r) { return number(r.number); }},
             {"DATAI", [](const ArrearsReceipt& r) { return date(r.day); }},
             {"GRUPA", [](const ArrearsReceipt& r) { return text(r.group); }},
             {"RESTANTA", [](const ArrearsReceipt& r) { return number(r.arrears); }},
             {"MAJOREST", [](const ArrearsReceipt& r) { return number(r.arrearsPenalty); }}});
  const int written = sheet::fillRecordRows(book.sheet(), records);
  book.save(path);
  return written;
}

}  // namespace dajdor::cash
