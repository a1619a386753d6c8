/*
 * Draws a laid-out report on a paged device by scaling every millimetre rectangle to device dots.
 * renderReport sets the page layout, begins the painter, paints every page and ends it. paintPages
 * opens a new device page before each page except the first. Its `first` flag is passed by
 * reference, so its value carries from one call to the next.
 */
#include "report/report_painter.h"

#include "report/report_text.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

namespace dajdor::report {

namespace {

// Each coordinate is scaled on its own; at 600 dpi dotsPerMm is about 23.6, so a 10 mm left edge
// lands near 236 dots.
QRectF toDots(const QRectF& rect, double dotsPerMm) {
  return QRectF(rect.left() * dotsPerMm, rect.top() * dotsPerMm, rect.width() * dotsPerMm,
                rect.height() * dotsPerMm);
}

QPen itemPen(const ReportItem& item, double dotsPerMm) {
  QPen pen(Qt::black);
  // Pen widths are kept in millimetres as well, so 0.2 mm at 600 dpi becomes about 4.7 dots.
  pen.setWidthF(item.penWidth * dotsPerMm);
  pen.setStyle(item.dashed ? Qt::DashLine : Qt::SolidLine);
  return pen;
}

}  // namespace

void paintPage(QPainter& painter, const ReportPage& page, double dotsPerMm) {
  for (const ReportItem& item : page.items) {
    const QRectF area = toDots(item.rect, dotsPerMm);
    switch (item.kind) {
      case ItemKind::Line:
        painter.setPen(itemPen(item, dotsPerMm));
        painter.drawLine(area.topLeft(), area.bottomRight());
        break;
      case ItemKind::Box:
        painter.setPen(itemPen(item, dotsPerMm));
        // Clears any brush left by an earlier item, so the box is drawn as an outline only.
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area);
        break;
      case ItemKind::Text:
        // A text item without lines draws nothing and leaves the painter's pen and font as they
        // were.
        if (item.lines.isEmpty()) break;
        painter.setPen(Qt::black);
        painter.setFont(reportFont(item.style));
        // The lines were fitted by the layout; the area only clips what a
        // device's rounding would push out of it.
        painter.drawText(area, static_cast<int>(item.alignment), item.text());
        break;
    }
  }
}

bool beginPages(QPainter& painter, QPagedPaintDevice& device, const QSizeF& pageSize) {
  const QPageSize size(pageSize, QPageSize::Millimeter);
  // The orientation follows the size: a 297 × 210 page is wider than tall, so it is landscape.
  const auto orientation = pageSize.width() > pageSize.height() ? QPageLayout::Landscape : QPageLayout::Portrait;
  device.setPageLayout(QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
  if (!painter.begin(&device)) return false;
  painter.setRenderHint(QPainter::Antialiasing);
  return true;
}

bool paintPages(QPainter& painter, QPagedPaintDevice& device, const ReportDocument& document, bool& first) {
  // The horizontal dpi is used for both axes, at 25.4 mm per inch; 300 dpi gives about 11.8 dots
  // per millimetre.
  const double dotsPerMm = device.logicalDpiX() / 25.4;
  for (const ReportPage& page : document.pages) {
    // The device is already on its first page once painting begins; every later page needs
    // newPage, and a refusal stops the drawing.
    if (!first && !device.newPage()) return false;
    first = false;
    paintPage(painter, page, dotsPerMm);
  }
  return true;
}

bool renderReport(const ReportDocument& document, QPagedPaintDevice& device) {
  QPainter painter;
  bool first = true;
  // A failed begin skips painting, and the result of end also counts, since end finishes the
  // output.
  return beginPages(painter, device, document.pageSize) && paintPages(painter, device, document, first) &&
         painter.end();
}

}  // namespace dajdor::report
