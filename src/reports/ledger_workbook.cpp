#include "reports/ledger_workbook.h"

#include "reports/listing_workbook.h"

namespace dajdor::reports {
namespace {

// Fonts in the order registered.
constexpr int kSmall = 0;
constexpr int kLarge = 1;
constexpr int kLargeBold = 2;

// Characters of the small font across the ten columns of one printed page.
constexpr int kReportLineWidth = 110;

constexpr int kGroupColumn = 1, kTextColumn = 4, kDebitColumn = 7;

// The blocks of the column heading, first and last column: the tax, the
// document, then one column per amount.
struct Block {
  int first, last;
};
constexpr Block kHeadingBlocks[] = {{1, 3}, {4, 6}, {7, 7}, {8, 8}, {9, 9}, {10, 10}};

}  // namespace

QStringList wrappedLines(const QString& text, int width) {
  QStringList lines;
  QString line;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    if (!line.isEmpty() && line.size() + 1 + word.size() > width) {
      lines << line;
      line.clear();
    }
    line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

LedgerWorkbook::LedgerWorkbook(const QString& path) : out_(utf8(path)) {
  setUpListingPage(out_, {{11, false}, {13, false}, {13, true}});
  // The ten columns are wider than a portrait page: shrunk to it, an auditor reads
  // a ledger line on one sheet of paper.
  out_.setA4FitToWidth(sheet::WorkbookWriter::Orientation::Portrait);
  int column = 1;
  for (const double width : {12, 12, 13, 11, 12, 13, 10, 10, 10, 10}) out_.setColumnWidth(column++, width);
}

void LedgerWorkbook::heading(const LedgerHeading& h) {
  out_.setBorders(sheet::Borders::none());
  out_.setAlignment(sheet::Alignment::Left);
  out_.setFont(kLarge);
  out_.writeText(row_, 1, utf8(h.locality));
  out_.setFont(kSmall);
  out_.writeText(row_, 10, "Nr.ROL");
  out_.setFont(kLargeBold);
  out_.writeText(row_ + 1, 10, utf8(h.role));
  out_.setFont(kLarge);
  out_.writeText(row_ + 2, 2, "Contribuabil:");
  out_.writeText(row_ + 3, 2, "Adresa:");
  out_.writeText(row_ + 3, 4, utf8(h.address));
  out_.setFont(kLargeBold);
  out_.writeText(row_ + 2, 4, utf8(h.name + QString(8, QLatin1Char(' ')) + h.code));
  row_ += 4;
  out_.setFont(kSmall);
  for (const QString& line : wrappedLines(h.property, kReportLineWidth)) out_.writeText(row_++, 1, utf8(line));
  ++row_;  // one empty row above the column heading
}

void LedgerWorkbook::columnHeadings() {
  out_.setFont(kLarge);
  out_.setAlignment(sheet::Alignment::Center);
  // Each block framed over both rows: open at the top of the first, at the foot of the second.
  for (int line = 0; line < 2; ++line) {
    for (const Block& block : kHeadingBlocks) {
      for (int column = block.first; column <= block.last; ++column) {
        out_.setBorders({.top = line == 0, .bottom = line == 1, .left = column == block.first,
                         .right = column == block.last});
        out_.writeFramed(row_ + line, column);
      }
    }
  }
  out_.setBorders({.top = true, .left = true});
  out_.writeText(row_, 1, "TIP");
  out_.setBorders({.bottom = true, .left = true});
  out_.writeText(row_ + 1, 1, "IMPOZIT");
  // The document's heading runs over the block's three columns from its left edge.
  out_.setAlignment(sheet::Alignment::Left);
  out_.setBorders({.top = true, .left = true});
  out_.writeText(row_, kTextColumn, "Documentul pe baza caruia");
  out_.setBorders({.bottom = true, .left = true});
  out_.writeText(row_ + 1, kTextColumn, "se face debitarea sau incasarea");
  out_.setAlignment(sheet::Alignment::Center);
  out_.setBorders(sheet::Borders::all());
  int column = kDebitColumn;
  for (const char* title : {"DEBIT", "CREDIT", "SOLD", "MAJ."}) out_.writeText(row_ + 1, column++, title);
  out_.setBorders(sheet::Borders::none());
  out_.setAlignment(sheet::Alignment::Left);
  row_ += 2;
}

void LedgerWorkbook::add(const LedgerPage& page) {
  heading(page.heading);
  columnHeadings();
  QString group;
  for (const LedgerLine& line : page.lines) {
    if (line.text.isEmpty()) continue;
    if (line.group != group) {
      group = line.group;
      out_.setFont(kLargeBold);
      out_.writeText(row_, kGroupColumn, utf8(group));
      out_.setFont(kSmall);
    }
    out_.writeText(row_, kTextColumn, utf8(line.text));
    int column = kDebitColumn;
    out_.setAlignment(sheet::Alignment::Right);
    for (const std::int64_t amount : {line.debit, line.credit, line.balance, line.penalties}) {
      if (amount != 0) out_.writeNumber(row_, column, static_cast<double>(amount));
      ++column;
    }
    out_.setAlignment(sheet::Alignment::Left);
    ++row_;
  }
  row_ += 2;
}

}  // namespace dajdor::reports
