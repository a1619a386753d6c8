#include "report/pdf_export.h"

#include "report/report_painter.h"

#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QUrl>

namespace dajdor::report {

bool writePdf(const ReportDocument& document, const QString& path) {
  PdfStream pdf(path, document.title);
  return pdf.append(document) && pdf.finish();
}

PdfStream::PdfStream(const QString& path, const QString& title)
    : path_(path), existed_(QFileInfo::exists(path)), writer_(std::make_unique<QPdfWriter>(path)) {
  writer_->setTitle(title);
  writer_->setCreator(QStringLiteral("Dajdor"));
  writer_->setResolution(600);
}

PdfStream::~PdfStream() {
  if (!finished_) {
    failed_ = true;
    finish();
  }
}

bool PdfStream::append(const ReportDocument& document) {
  if (failed_ || finished_) return false;
  if (!begun_) {
    begun_ = true;
    failed_ = !beginPages(painter_, *writer_, document.pageSize);
  }
  failed_ = failed_ || !paintPages(painter_, *writer_, document, first_);
  return !failed_;
}

bool PdfStream::finish() {
  if (finished_) return !failed_;
  finished_ = true;
  if (painter_.isActive() && !painter_.end()) failed_ = true;
  if (!begun_) failed_ = true;
  writer_.reset();
  // QPdfWriter reports a file it could not open only through the painter. Only a
  // file this stream created is taken away again; one that was there stays.
  const bool written = !failed_ && QFileInfo(path_).size() > 0;
  if (!written && !existed_) QFile::remove(path_);
  return written;
}

bool openWithDesktop(const QString& path) { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }

}  // namespace dajdor::report
