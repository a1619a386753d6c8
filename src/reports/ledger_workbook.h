// The ROL register's workbook: the ledger pages of a selection one after the
// other in one new sheet, each with its heading, the property summary, the
// two-row column heading and its lines, two empty rows between taxpayers.
#pragma once

#include "reports/ledger_page.h"
#include "sheet/workbook_writer.h"

#include <QStringList>

namespace dajdor::reports {

// The words of `text` in lines of at most `width` characters (a longer word on a line of its own).
QStringList wrappedLines(const QString& text, int width);

class LedgerWorkbook {
 public:
  // Nothing is written to `path` before save().
  explicit LedgerWorkbook(const QString& path);

  void add(const LedgerPage& page);
  // Throws sheet::Error naming the file when it cannot be written.
  void save() { out_.save(); }

 private:
  void heading(const LedgerHeading& heading);
  void columnHeadings();

  sheet::WorkbookWriter out_;
  int row_ = 1;
};

}  // namespace dajdor::reports
