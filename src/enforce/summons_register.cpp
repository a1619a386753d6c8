/*
 * Lists every summons joined with its Gospodar row for the register grid, and writes that grid to
 * a workbook. One column list drives the sort choice, the cell texts and the export. Date columns
 * end in "S": they show as text but sort by the stored day numbers. A field that registerCell does
 * not know gives an empty cell.
 */
#include "enforce/summons_register.h"

#include "sheet/workbook_writer.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

namespace dajdor::enforce {
namespace {

// An unset date reads " - ", both in the grid and in the export.
QString dayText(const QDate& day) { return day.isValid() ? documentDate(day) : QStringLiteral(" - "); }

// The statement's name of a column's field.
QString orderOf(const QString& field) {
  // The date text fields map back to their day-number columns, so sorting follows time, not text.
  if (field == QLatin1String("DINDATAS")) return QStringLiteral("A.DINDATA");
  if (field == QLatin1String("DATACONFS")) return QStringLiteral("A.DATACONF");
  for (const char* own : {"NR", "ANULAT", "OBS", "SUMA", "TIPCONF"})
    if (field == QLatin1String(own)) return "A." + field;
  // Any other column field belongs to the taxpayer, so "ROL" sorts by "B.ROL". An empty or unknown
  // field falls back to name, then number.
  for (const RegisterColumn& column : summonsRegisterColumns())
    if (column.field == field) return "B." + field;
  return QStringLiteral("B.NUMEP, A.NR");
}

}  // namespace

const QList<RegisterColumn>& summonsRegisterColumns() {
  static const QList<RegisterColumn> columns = {
      {"Titulat", "Nume si prenume", "NUMEP"},
      {"Titulat", "ROL", "ROL"},
      {"Titulat", "CNP", "CNP"},
      {"Titulat", "Localitatea", "SATUL"},
      {"Somatie - Titlu", "Nr.", "NR"},
      {"Somatie - Titlu", "Din data", "DINDATAS"},
      {"Somatie - Titlu", "Anulat", "ANULAT"},
      {"Somatie - Titlu", "Motivul anularii", "OBS"},
      {"Somatie - Titlu", "Suma", "SUMA"},
      {"Confirmare", "Data", "DATACONFS"},
      {"Confirmare", "Mod de confirmare", "TIPCONF"},
      {"Titulat", "Adresa", "ADRESA"},
      {"Titulat", "Tip P/J", "TIP"},
  };
  return columns;
}

QList<SummonsRegisterRow> readSummonsRegister(engine::Database& data, const QString& dataDir,
                                              const QString& sortField) {
  const auto rows =
      sql::query(data, "SELECT A.IDSOM, A.IDGOS, A.NR, A.DINDATA, A.SUMA, A.DATACONF, A.ANULAT, A.OBS, A.TIPCONF,"
                       "\nB.NUMEP, B.CNP, B.SATUL, B.ADRESA, B.TIP, B.ROL\nFROM " +
                           sql::table(dataDir, tables::Somatii) + " A, " + sql::table(dataDir, tables::Gospodar) +
                           " B\nWHERE A.IDGOS=B.IDGOS\nORDER BY " + orderOf(sortField) + ", A.IDSOM");
  QList<SummonsRegisterRow> register_;
  const auto text = [&](const char* field) { return QString::fromStdString(rows->asText(field)).trimmed(); };
  for (rows->first(); !rows->eof(); rows->next())
    register_.append({summonsFrom(*rows), text("NUMEP"), text("CNP"), text("SATUL"), text("ADRESA"), text("TIP"),
                      text("ROL")});
  return register_;
}

QString registerCell(const SummonsRegisterRow& row, const QString& field) {
  const Summons& s = row.summons;
  if (field == QLatin1String("NUMEP")) return row.NUMEP;
  if (field == QLatin1String("ROL")) return row.ROL;
  if (field == QLatin1String("CNP")) return row.CNP;
  if (field == QLatin1String("SATUL")) return row.SATUL;
  if (field == QLatin1String("NR")) return QString::number(s.NR);
  if (field == QLatin1String("DINDATAS")) return dayText(s.DINDATA);
  if (field == QLatin1String("ANULAT")) return s.ANULAT;
  if (field == QLatin1String("OBS")) return s.OBS;
  if (field == QLatin1String("SUMA")) return QString::number(s.SUMA);
  if (field == QLatin1String("DATACONFS")) return dayText(s.DATACONF);
  if (field == QLatin1String("TIPCONF")) return s.TIPCONF;
  if (field == QLatin1String("ADRESA")) return row.ADRESA;
  if (field == QLatin1String("TIP")) return row.TIP;
  return {};
}

void exportSummonsRegister(const QList<SummonsRegisterRow>& rows, const QString& path) {
  sheet::WorkbookWriter out(path.toStdString(), "Somatii si Titluri");
  out.addFont({"Arial", 10});
  out.addFont({"Arial", 10, true});
  const auto utf8 = [](const QString& text) { return text.toStdString(); };
  const QList<RegisterColumn>& columns = summonsRegisterColumns();
  out.setFont(1);
  for (int c = 0; c < columns.size(); ++c) {
    // Row 1 holds the bands, row 2 the titles, and data starts at row 3, with columns counted from
    // 1. A band is written only where it changes: "Titulat" once in column 1, then "Somatie -
    // Titlu" in column 5.
    if (c == 0 || columns[c].band != columns[c - 1].band) out.writeText(1, c + 1, utf8(columns[c].band));
    out.writeText(2, c + 1, utf8(columns[c].title));
  }
  out.setFont(0);
  for (int r = 0; r < rows.size(); ++r) {
    for (int c = 0; c < columns.size(); ++c) {
      const QString& field = columns[c].field;
      // NR and SUMA go in as numbers; every other cell is written as text.
      if (field == QLatin1String("NR") || field == QLatin1String("SUMA"))
        out.writeNumber(r + 3, c + 1, registerCell(rows[r], field).toDouble());
      else
        out.writeText(r + 3, c + 1, utf8(registerCell(rows[r], field)));
    }
  }
  out.save();
}

}  // namespace dajdor::enforce
