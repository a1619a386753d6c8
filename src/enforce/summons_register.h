// The register "Somatii si Titluri": every summons with its taxpayer, in the
// order the operator chose, and its export to a workbook.
#pragma once

#include "enforce/summons.h"

#include <QList>
#include <QString>

namespace dajdor::enforce {

struct SummonsRegisterRow {
  Summons summons;
  QString NUMEP, CNP, SATUL, ADRESA, TIP, ROL;
};

// A column of the register's grid: its band, title and field ("DINDATAS" and
// "DATACONFS" are the dates as text).
struct RegisterColumn {
  QString band, title, field;
};
const QList<RegisterColumn>& summonsRegisterColumns();

// The rows by taxpayer name and number, or by `sortField` (a column's field;
// the date texts sort by their day numbers) when given.
QList<SummonsRegisterRow> readSummonsRegister(engine::Database& data, const QString& dataDir,
                                              const QString& sortField = {});

// The text of a column's cell; a date that is not set reads " - ".
QString registerCell(const SummonsRegisterRow& row, const QString& field);

// "Export in Excel": the rows as the grid shows them, under the bands and
// titles. Throws sheet::Error when the workbook cannot be written.
void exportSummonsRegister(const QList<SummonsRegisterRow>& rows, const QString& path);

}  // namespace dajdor::enforce
