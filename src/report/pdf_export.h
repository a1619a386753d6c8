// PDF files of laid-out reports, and opening a produced file with the desktop's
// application for it.
#pragma once

#include "report/report_document.h"

#include <QPainter>
#include <QString>

#include <memory>

class QPdfWriter;

namespace dajdor::report {

// Writes the document; false when the file cannot be written (a partial file it
// created is removed).
bool writePdf(const ReportDocument& document, const QString& path);

// A PDF written one document after another, so that a long run never holds all
// its pages at once. Every document has the page size of the first.
class PdfStream {
 public:
  PdfStream(const QString& path, const QString& title);
  // A file this stream created and did not finish is removed.
  ~PdfStream();
  PdfStream(const PdfStream&) = delete;
  PdfStream& operator=(const PdfStream&) = delete;

  // False once the file cannot be painted on.
  bool append(const ReportDocument& document);
  // Closes the file; false when it was not written.
  bool finish();

 private:
  QString path_;
  bool existed_;
  std::unique_ptr<QPdfWriter> writer_;
  QPainter painter_;
  bool begun_ = false;
  bool first_ = true;
  bool failed_ = false;
  bool finished_ = false;
};

// Opens the file with the application the desktop associates with it.
bool openWithDesktop(const QString& path);

}  // namespace dajdor::report
