/*
 * Chooses how a receipt is delivered from the rates' settings, then hands a laid-out report to the
 * presenter for preview or printing, or writes it to a PDF file and asks the presenter to open
 * that file.
 */
#include "report/report_output.h"

#include "admin/rates.h"
#include "report/pdf_export.h"
#include "store/files.h"

namespace dajdor::report {

ReportOutput receiptOutput(const admin::Rates& rates) {
  // The PDF setting is checked first, so it wins when preview is also set; with neither set the
  // receipt goes to the printer.
  if (rates.pdfReceipts()) return ReportOutput::Pdf;
  return rates.previewReceipts() ? ReportOutput::Preview : ReportOutput::Printer;
}

bool deliverReport(const ReportDocument& document, ReportOutput output, const QString& pdfDir,
                   const QString& pdfPrefix, ReportPresenter& presenter) {
  switch (output) {
    case ReportOutput::Preview:
      return presenter.preview(document);
    case ReportOutput::Printer:
      return presenter.print(document);
    case ReportOutput::Pdf:
      break;
  }
  const QString path = ResultFileName(pdfDir, pdfPrefix, QStringLiteral(".pdf"));
  // Each step runs only if the one before succeeded: an empty path skips writing, and the file is
  // opened only after writePdf returned true.
  return !path.isEmpty() && writePdf(document, path) && presenter.open(path);
}

}  // namespace dajdor::report
