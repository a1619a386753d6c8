// The printed ledger (ROLP): the heading of the taxpayer, the column headings
// on every page, a band per tax group and the ledger's lines, on A4. Each
// taxpayer of a selection starts a new page.
#pragma once

#include "report/report_data.h"
#include "report/report_definition.h"
#include "report/report_document.h"
#include "reports/ledger_page.h"

namespace dajdor::reports {

report::ReportDefinition ledgerReportDefinition();
// The lines of a page as the report's rows; every row carries the heading.
report::PlainRows ledgerReportRows(const LedgerPage& page);
// The pages of the ledgers one after the other, each ledger from a new page.
report::ReportDocument layOutLedgers(const QList<LedgerPage>& pages);

}  // namespace dajdor::reports
