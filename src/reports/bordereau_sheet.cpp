/*
 * Lays out a BordereauSheet into a new workbook, using one Layout object per call. The constructor
 * derives the column plan from the content: the fixed columns from column 1, then one column per
 * distinct group in ascending name order, then the TOTAL column. write then sets the widths and
 * fills the titles, the two heading rows, one row per line from row 8 and a totals row, and saves.
 * Each step sets the font, alignment and borders it needs before writing, so later writes use that
 * style.
 */
#include "reports/bordereau_sheet.h"

#include "reports/listing_table.h"
#include "reports/listing_workbook.h"

namespace dajdor::reports {
namespace {

using sheet::Alignment;
using sheet::Borders;

constexpr int kPlain = 0, kBold = 1, kLarge = 2;
// Headings take rows 6 and 7; lines start at row 8, and with no lines the totals go to row 8.
constexpr int kHeadingRow = 6, kFirstLine = 8;
constexpr double kGroupWidth = 9;


// Every group of any line, once each. Its index in this list fixes its column, so
// groupColumn(QString) always finds the groups of these same lines.
QStringList groupsOf(const std::vector<BordereauLine>& lines) {
  QStringList groups;
  for (const BordereauLine& line : lines)
    for (const auto& [group, amount] : line.amounts) groups.append(group);
  groups.sort();
  groups.removeDuplicates();
  return groups;
}

class Layout {
 public:
  // Members initialise in declaration order, which matches their dependencies: groups_ needs
  // groupNames_, and totalColumn_ needs fixed_ and groups_. Example: 3 fixed columns and 4 groups
  // put the groups in columns 4 to 7 and TOTAL in column 8.
  Layout(const std::string& path, const BordereauSheet& content)
      : out_(path),
        content_(content),
        fixed_(static_cast<int>(content.columns.size())),
        groupNames_(groupsOf(content.lines)),
        groups_(static_cast<int>(groupNames_.size())),
        totalColumn_(fixed_ + groups_ + 1) {
    setUpListingPage(out_, kNoticeFonts);
  }

  void write() {
    widths();
    titles();
    headings();
    int row = kFirstLine;
    for (const BordereauLine& line : content_.lines) writeLine(row++, line);
    totals(row);
    out_.save();
  }

 private:
  // Columns are 1-based, so group 0 sits right after the last fixed column.
  int groupColumn(int index) const { return fixed_ + 1 + index; }
  int groupColumn(const QString& group) const { return groupColumn(int(groupNames_.indexOf(group))); }

  void set(int font, Alignment alignment, Borders borders) {
    out_.setFont(font);
    out_.setAlignment(alignment);
    out_.setBorders(borders);
  }

  void widths() {
    for (int c = 0; c < fixed_; ++c) out_.setColumnWidth(c + 1, content_.columns[static_cast<std::size_t>(c)].width);
    // The TOTAL column gets no width here.
    for (int g = 0; g < groups_; ++g) out_.setColumnWidth(groupColumn(g), kGroupWidth);
  }

  void titles() {
    set(kPlain, Alignment::Left, Borders::none());
    // The town hall goes in A1 in the plain font; setFont then changes only the font for the
    // titles.
    out_.writeText(1, 1, utf8("Primaria " + content_.townHall));
    out_.setFont(kLarge);
    int row = 3;
    for (const QString& title : content_.titles) out_.writeText(row++, 2, utf8(title));
  }

  void headings() {
    const int top = kHeadingRow, bottom = kHeadingRow + 1;
    for (int c = 0; c < fixed_; ++c) {
      const BordereauColumn& column = content_.columns[static_cast<std::size_t>(c)];
      set(kBold, Alignment::Center, {.top = true, .left = true, .right = true});
      out_.writeText(top, c + 1, utf8(column.top));
      set(kBold, Alignment::Center, {.bottom = true, .left = true, .right = true});
      // An empty lower heading is still written framed so that its borders show.
      if (column.bottom.isEmpty()) out_.writeFramed(bottom, c + 1);
      else out_.writeText(bottom, c + 1, utf8(column.bottom));
    }
    // The group columns share one frame on top, "S U M A" over their middle.
    for (int g = 0; g < groups_; ++g) {
      set(kBold, Alignment::Center, {.top = true, .left = g == 0, .right = g == groups_ - 1});
      // Left and right borders only on the first and last group give one frame over all groups. "S
      // U M A" goes to index groups_/2: the third of 4 groups, or the only one of 1. With no
      // groups it is not written.
      if (g == groups_ / 2) out_.writeText(top, groupColumn(g), "S U M A");
      else out_.writeFramed(top, groupColumn(g));
      set(kPlain, Alignment::Center, Borders::all());
      out_.writeText(bottom, groupColumn(g), utf8(groupNames_[g]));
    }
    set(kBold, Alignment::Center, {.top = true, .left = true, .right = true});
    out_.writeText(top, totalColumn_, "TOTAL");
    out_.setBorders({.bottom = true, .left = true, .right = true});
    out_.writeFramed(bottom, totalColumn_);
  }

  void writeLine(int row, const BordereauLine& line) {
    set(kPlain, Alignment::Left, {.bottom = true});
    // Every cell before TOTAL is framed first, so the bottom line also runs under empty group
    // cells.
    for (int c = 1; c < totalColumn_; ++c) out_.writeFramed(row, c);
    for (int c = 0; c < fixed_; ++c) {
      const BordereauCell& cell = line.cells[static_cast<std::size_t>(c)];
      out_.setAlignment(cell.alignment);
      // A number is written in preference to a date, and a date in preference to text.
      if (cell.number) out_.writeNumber(row, c + 1, *cell.number);
      else if (cell.day.isValid()) out_.writeDate(row, c + 1, dateField(cell.day).date);
      else out_.writeText(row, c + 1, utf8(cell.text));
    }
    out_.setAlignment(Alignment::Right);
    for (const auto& [group, amount] : line.amounts) out_.writeNumber(row, groupColumn(group), double(amount));
    // A zero total leaves the TOTAL cell empty. The bold set here is reset by the set call at the
    // start of the next line.
    if (const std::int64_t total = line.total(); total != 0) {
      out_.setFont(kBold);
      out_.writeNumber(row, totalColumn_, double(total));
    }
  }

  void totals(int row) {
    std::map<QString, std::int64_t> sums;
    // Every group is seeded at 0, and the map iterates in name order, which is also the column
    // order.
    for (const QString& group : groupNames_) sums[group] = 0;
    for (const BordereauLine& line : content_.lines)
      for (const auto& [group, amount] : line.amounts) sums[group] += amount;
    set(kBold, Alignment::Left, {.bottom = true});
    out_.writeText(row, 2, "TOTAL");
    out_.setAlignment(Alignment::Right);
    std::int64_t all = 0;
    for (const auto& [group, sum] : sums) {
      out_.writeNumber(row, groupColumn(group), double(sum));
      all += sum;
    }
    out_.writeNumber(row, totalColumn_, double(all));
  }

  sheet::WorkbookWriter out_;
  const BordereauSheet& content_;
  const int fixed_;
  const QStringList groupNames_;
  const int groups_, totalColumn_;
};

}  // namespace

// The sum of the line's group amounts; 0 for a line without amounts.
std::int64_t BordereauLine::total() const {
  std::int64_t sum = 0;
  for (const auto& [group, amount] : amounts) sum += amount;
  return sum;
}

// The constructor opens the writer on path and sets up the page; write saves at the end.
void writeBordereauSheet(const std::string& path, const BordereauSheet& content) { Layout(path, content).write(); }

}  // namespace dajdor::reports
