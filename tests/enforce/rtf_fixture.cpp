/*
 * Helpers for the RTF filling tests. The filler's opener only records the document path. useModel
 * writes a model with CR LF line ends and makes it the filler's source, documentLines reads the
 * destination back as lines, and libreOfficeLines renders a document to plain text through
 * LibreOffice to check how it reads.
 */
#include "enforce/rtf_fixture.h"

#include "support/external_tool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace dajdor::testing {

RtfFillTest::RtfFillTest()
    : filler_([this](const QString& document) {
        opened_.append(document);
        return true;
      }) {}

void RtfFillTest::useModel(const QList<QByteArray>& lines) {
  QFile model(path("Model.rtf"));
  ASSERT_TRUE(model.open(QIODevice::WriteOnly));
  // Every line gets CR LF, the ending that documentLines expects back.
  for (const QByteArray& line : lines) model.write(line + "\r\n");
  filler_.setRTFSursa(model.fileName());
}

QList<QByteArray> RtfFillTest::documentLines() const {
  QFile document(filler_.RTFDest());
  EXPECT_TRUE(document.open(QIODevice::ReadOnly)) << document.fileName().toStdString();
  const QByteArray text = document.readAll();
  EXPECT_TRUE(text.isEmpty() || text.endsWith("\r\n"));
  QList<QByteArray> lines = text.split('\n');
  lines.removeLast();  // after the last CR LF
  // split removes each LF, and chop then removes the CR that must remain before it.
  for (QByteArray& line : lines) {
    EXPECT_TRUE(line.endsWith('\r'));
    line.chop(1);
  }
  return lines;
}

void RtfFillTest::lock(const QString& name) const {
  // A directory that holds a file cannot be removed as a file.
  ASSERT_TRUE(QDir(dir_.path()).mkpath(name + "/held"));
}

QStringList RtfFillTest::libreOfficeLines(const QString& document) const {
  const std::string out = path("text").toStdString();
  // HOME points inside the test directory, so LibreOffice keeps its profile there. Its console
  // output is discarded, and the text file is looked up by the document's base name.
  witness::output("HOME=" + witness::shellQuote(path("home").toStdString()) +
                  " soffice --headless --norestore --convert-to 'txt:Text (encoded):UTF8' --outdir " +
                  witness::shellQuote(out) + " " + witness::shellQuote(document.toStdString()) + " >/dev/null 2>&1");
  QFile text(path("text/" + QFileInfo(document).completeBaseName() + ".txt"));
  EXPECT_TRUE(text.open(QIODevice::ReadOnly)) << "LibreOffice wrote no text";
  QString read = QString::fromUtf8(text.readAll());
  // The text export marks a run of spaces with six-per-em spaces of its own.
  read.remove(QChar(0xFEFF)).remove(QChar(0x2006)).remove('\r');
  // Empty lines are skipped, so blank paragraphs are not counted.
  return read.split('\n', Qt::SkipEmptyParts);
}

}  // namespace dajdor::testing
