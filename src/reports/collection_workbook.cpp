// The detailed collection list laid out in a new workbook: the heading rows,
// "ROL", "TITULAR", "CNP", a column group per tax group named in row 7 with its
// sub-headings in row 8, one row per taxpayer from row 9, the TOTAL column after
// the last group and the totals row under the last taxpayer.
#include "reports/collection_list.h"

#include "report/receipt.h"
#include "reports/listing_workbook.h"
#include "store/interaction.h"

#include <QFile>

namespace dajdor::reports {
namespace {

// Font indices passed to setFont.
constexpr int kPlain = 0;
constexpr int kBold = 1;
constexpr int kLarge = 2;
// Columns 1 to 3 hold ROL, TITULAR and CNP, so the first group starts in column 4.
constexpr int kGroupRow = 7;
constexpr int kSubRow = 8;
constexpr int kFirstRow = 9;
constexpr int kFirstGroupColumn = 4;
const QString kTitle = QStringLiteral("Lista de incasat");

// Penalty groups span three columns, the others two. For example, four main groups take columns 4
// to 15, two other groups take 16 to 19, and TOTAL lands in 20.
int width(const CollectionGroup& group) { return group.withPenalties ? 3 : 2; }

// Wraps one workbook writer whose font, alignment and borders persist between writes, so each
// method sets them before writing. Calls run heading, groupHeadings, row for each taxpayer,
// totals, then save; row and totals need the total column that groupHeadings returns.
class CollectionSheet {
 public:
  explicit CollectionSheet(const QString& path) : out_(QFile::encodeName(path).toStdString()) {
    setUpListingPage(out_, kNoticeFonts);
    out_.setColumnWidth(1, 8);
    out_.setColumnWidth(2, 24);
    out_.setColumnWidth(3, 14);
  }

  void heading(const QString& townHall, const QString& village, const QDate& date) {
    out_.setFont(kBold);
    out_.writeText(1, 1, utf8("Primaria " + townHall));
    out_.writeText(2, 1, utf8("Localitatea " + village));
    out_.setFont(kLarge);
    out_.writeText(4, 3, "LISTA DE INCASAT");
    out_.setFont(kBold);
    out_.writeText(5, 3, utf8("la data de " + date.toString("dd.MM.yyyy")));
    const char* const titles[] = {"ROL", "TITULAR", "CNP"};
    // Each of the three title cells is framed over the group row and the sub-heading row.
    for (int c = 0; c < 3; ++c) headingOverTwoRows(c + 1, titles[c]);
  }

  // The group headings, and the column after the last one for the totals.
  int groupHeadings(const QList<CollectionGroup>& groups) {
    int column = kFirstGroupColumn;
    for (const CollectionGroup& group : groups) {
      out_.setFont(kBold);
      // The name reads from its first column on, over the others, framed as one cell.
      out_.setAlignment(sheet::Alignment::Left);
      out_.setBorders({.top = true, .bottom = true, .left = true});
      out_.writeText(kGroupRow, column, utf8(group.name));
      // The following cells of the name are framed as well, and only the last one closes the frame
      // on the right.
      for (int c = 1; c < width(group); ++c) {
        out_.setBorders({.top = true, .bottom = true, .right = c + 1 == width(group)});
        out_.writeFramed(kGroupRow, column + c);
      }
      out_.setFont(kPlain);
      out_.setBorders(sheet::Borders::all());
      out_.setAlignment(sheet::Alignment::Center);
      const char* const subs[] = {"Ramas.", "Curent", "Major."};
      // A two-column group gets only "Ramas." and "Curent".
      for (int c = 0; c < width(group); ++c) out_.writeText(kSubRow, column + c, subs[c]);
      column += width(group);
    }
    // column now points just past the last group.
    out_.setColumnWidth(column, 8);
    headingOverTwoRows(column, "TOTAL");
    return column;
  }

  void row(int at, const CollectionRow& r, const QList<CollectionGroup>& groups, int totalColumn) {
    plain();
    out_.writeText(at, 1, utf8(r.role));
    out_.writeText(at, 2, utf8(r.name));
    out_.writeText(at, 3, utf8(r.code));
    int column = kFirstGroupColumn;
    // Groups beyond the row's own list are left blank, but column still advances so later cells
    // stay aligned.
    for (qsizetype g = 0; g < groups.size(); ++g) {
      if (g < r.groups.size()) amounts(at, column, r.groups[g], groups[g].withPenalties, false);
      column += width(groups[g]);
    }
    number(at, totalColumn, r.total);
  }

  void totals(int at, const CollectionList& list, int totalColumn) {
    plain();
    out_.setFont(kBold);
    out_.writeText(at, 2, "TOTAL");
    int column = kFirstGroupColumn;
    for (const CollectionGroup& group : list.groups) {
      amounts(at, column, group.total, group.withPenalties, true);
      column += width(group);
    }
    number(at, totalColumn, list.total());
  }

  void save() { out_.save(); }

 private:
  void plain() {
    out_.setFont(kPlain);
    out_.setAlignment(sheet::Alignment::Left);
    out_.setBorders(sheet::Borders::none());
  }
  void headingOverTwoRows(int column, const char* text) {
    out_.setFont(kBold);
    out_.setAlignment(sheet::Alignment::Center);
    out_.setBorders({.top = true, .left = true, .right = true});
    out_.writeText(kGroupRow, column, text);
    out_.setBorders({.bottom = true, .left = true, .right = true});
    out_.writeFramed(kSubRow, column);
  }
  // A row's zeros stay empty; the totals row shows every sum.
  void amounts(int row, int column, const DueAmounts& a, bool withPenalties, bool zeros) {
    const std::int64_t values[] = {a.arrears, a.current, a.penalties};
    for (int c = 0; c < (withPenalties ? 3 : 2); ++c)
      if (zeros || values[c] != 0) number(row, column + c, values[c]);
  }
  void number(int row, int column, std::int64_t value) {
    out_.setAlignment(sheet::Alignment::Right);
    out_.writeNumber(row, column, static_cast<double>(value));
  }

  sheet::WorkbookWriter out_;
};

}  // namespace

std::optional<int> collectionListDetailed(const ListingContext& context, const ListingSelection& selection,
                                          const ListingFiles& files, Interaction& interaction) {
  // An empty village means all villages, both in the heading and in the error message.
  const QString village = selection.village.isEmpty() ? kAllVillages : selection.village;
  CollectionList list;
  {
    // The progress scope lives in its own block, so it closes before any message or writing.
    ProgressScope progress(interaction, QStringLiteral("Calculez Lista de incasat..."), 0);
    list = collectionList(context, selection);
  }
  // No file is written when the selection has no taxpayer. A selection whose taxpayers all owe
  // nothing still gets a workbook with headings and the totals row.
  if (list.selected == 0) {
    interaction.error(kTitle, "Nu exista nici un ROL in " + village + "!");
    return std::nullopt;
  }
  CollectionSheet sheet(files.output);
  sheet.heading(report::TownHall::fromRates(context.rates).name, village, selection.date);
  const int totalColumn = sheet.groupHeadings(list.groups);
  int row = kFirstRow;
  for (const CollectionRow& r : list.rows) sheet.row(row++, r, list.groups, totalColumn);
  sheet.totals(row, list, totalColumn);
  sheet.save();
  // The count of taxpayer rows written.
  return static_cast<int>(list.rows.size());
}

}  // namespace dajdor::reports
