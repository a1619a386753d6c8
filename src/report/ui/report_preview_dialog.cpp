/*
 * Shows a report in Qt's print preview window or prints it on the default printer. Both paths go
 * through renderReport on a high-resolution, full-page QPrinter named after the document. The
 * desktop presenter passes PDF paths to openWithDesktop.
 */
#include "report/ui/report_preview_dialog.h"

#include "report/pdf_export.h"
#include "report/report_painter.h"

#include <QAction>
#include <QGuiApplication>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

namespace dajdor::report {

namespace {

// The document's own page and no printer margins: the layout already holds them.
void preparePrinter(QPrinter& printer, const ReportDocument& document) {
  // Full-page mode puts the coordinate origin at the paper's corner, which matches the layout's
  // millimetres measured from the top-left.
  printer.setFullPage(true);
  printer.setDocName(document.title);
}

// Large enough to read a receipt: most of the screen, the page as wide as the window.
void openLarge(QPrintPreviewDialog& dialog, const QWidget* parent) {
  const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
  // Ninety per cent of the available area: a 1920 × 1040 area gives a 1728 × 936 window. Without a
  // screen, the size is left as it is.
  if (screen) dialog.resize(screen->availableGeometry().size() * 0.9);
  // The fit-width action is found by its object name; if no such action exists, the zoom is left
  // as it is.
  if (auto* fitWidth = dialog.findChild<QAction*>(QStringLiteral("fitWidthAction"))) fitWidth->trigger();
}

}  // namespace

bool previewReport(const ReportDocument& document, QWidget* parent) {
  QPrinter printer(QPrinter::HighResolution);
  preparePrinter(printer, document);
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setObjectName(QStringLiteral("ReportPreview"));
  dialog.setWindowTitle(document.title);
  openLarge(dialog, parent);
  bool painted = true;
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&](QPrinter* target) { painted = renderReport(document, *target) && painted; });
  dialog.exec();
  return painted;
}

bool printReport(const ReportDocument& document) {
  // A missing default printer gives false before any printer is set up.
  if (QPrinterInfo::defaultPrinter().isNull()) return false;
  QPrinter printer(QPrinter::HighResolution);
  preparePrinter(printer, document);
  return printer.isValid() && renderReport(document, printer);
}

bool DesktopReportPresenter::open(const QString& path) { return openWithDesktop(path); }

}  // namespace dajdor::report
