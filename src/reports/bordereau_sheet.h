// The new workbook of "Lista borderouri" and of the "Centralizator": the town
// hall, the titles, two heading rows over the line's own columns, one column
// per tax group under "S U M A" and a "TOTAL" column, the lines framed at the
// bottom, and the row of totals. Any number of groups.
#pragma once

#include "sheet/workbook_writer.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace dajdor::reports {

// A column of the line before the groups: its two headings and width.
struct BordereauColumn {
  QString top, bottom;
  double width;
};

// A cell of the line's own columns: a text, a number or a date.
struct BordereauCell {
  QString text;
  std::optional<double> number = std::nullopt;
  QDate day = {};
  sheet::Alignment alignment = sheet::Alignment::Right;
};

struct BordereauLine {
  std::vector<BordereauCell> cells;            // one per BordereauColumn
  std::map<QString, std::int64_t> amounts;     // by group; only the groups on the line
  std::int64_t total() const;
};

struct BordereauSheet {
  QString townHall;
  QStringList titles;  // in the large font from row 3, column B
  std::vector<BordereauColumn> columns;
  std::vector<BordereauLine> lines;  // their groups get the columns, in ascending order of name
};

// Writes the workbook to `path`; sheet::Error when it cannot be written.
void writeBordereauSheet(const std::string& path, const BordereauSheet& content);

}  // namespace dajdor::reports
