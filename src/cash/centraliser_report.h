// One collection centraliser from the stored document lines to a workbook, the
// same for the cash register window and the command line. Nothing is written
// to the data directory.
#pragma once

#include "cash/centraliser_lines.h"

#include <string>

namespace dajdor::cash {

struct CentraliserRequest {
  Centraliser report;
  CentraliserPeriod period;
  QString townHall;    // PrimariaLab
  QString accountant;  // ContabilLab
};

// Reads the period's lines, computes the rows and writes them to `path`; the
// number of documents (or rows) written. Throws the engine's errors and sheet::Error.
int writeCentraliser(engine::Database& db, const QString& dataDir, const CurrentUser& user,
                     const CentraliserRequest& request, const std::string& path);

// The button or menu caption: "Incasari - Denumire Cont" ... "Centralizator compensari".
QString centraliserCaption(Centraliser report);
// The start of the result's file name: "CentrZ", "ListaC", "BordCen", "Bord" for
// the workbooks laid out cell by cell, "Rap" for the templates filled.
QString resultPrefix(Centraliser report);

}  // namespace dajdor::cash
