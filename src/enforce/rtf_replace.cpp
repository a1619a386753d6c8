/*
 * Fills an RTF model into a destination file. The model is read again on every fill and split at
 * its first line holding "\pard": the lines before it are the header, and from that line on is the
 * body. WriteHeader and ReplaceWholeFile truncate the destination, while AppendBody,
 * AppendPageBreak and CloseDocument append to it. Each fill clears the registered pairs as it
 * ends, so pairs must be added again before every body. Once a step fails, failed_ stays set until
 * setRTFDest: every later fill returns false and OpenDocument refuses to open the file.
 */
#include "enforce/rtf_replace.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace dajdor::enforce {
namespace {

// ChooseDestination tries prefix + "0.rtf" up to prefix + "999.rtf".
constexpr int kDestinationNames = 1000;
const QByteArray kBodyStart = "\\pard";

// Lines as the model holds them, without their CR LF.
QList<QByteArray> splitLines(const QByteArray& text) {
  QList<QByteArray> lines = text.split('\n');
  // A text ending in a newline gives one last empty piece, which is not a model line.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QByteArray& line : lines)
    if (line.endsWith('\r')) line.chop(1);
  return lines;
}

qsizetype firstBodyLine(const QList<QByteArray>& lines) {
  const auto found = std::find_if(lines.begin(), lines.end(),
                                  [](const QByteArray& line) { return line.contains(kBodyStart); });
  return found == lines.end() ? -1 : found - lines.begin();
}

int braceBalance(const QByteArray& line) {
  return static_cast<int>(line.count('{') - line.count('}'));
}

}  // namespace

TRTFReplace::TRTFReplace(DesktopOpener open) : open_(std::move(open)) {}

void TRTFReplace::setRTFDest(const QString& documentPath) {
  RTFDest_ = documentPath;
  failed_ = false;
}

bool TRTFReplace::fail(const QString& message) {
  error_ = message;
  failed_ = true;
  return false;
}

bool TRTFReplace::endFill(bool done) {
  pairs_.clear();
  return done;
}

bool TRTFReplace::ChooseDestination(const QString& prefix) {
  for (int n = 0; n < kDestinationNames; ++n) {
    const QString name = prefix + QString::number(n) + ".rtf";
    // A name is used when the file is absent or can be removed; a file that cannot be removed
    // moves on to the next number.
    if (!QFile::exists(name) || QFile::remove(name)) {
      setRTFDest(name);
      return true;
    }
  }
  return fail(QString("Nu pot scrie documentul: fisierele %1 pana la %2 sunt toate deschise in alt program.\r"
                      "Inchideti documentele deschise si reluati.")
                  .arg(prefix + "0.rtf", prefix + QString::number(kDestinationNames - 1) + ".rtf"));
}

std::optional<QList<QByteArray>> TRTFReplace::readModel() {
  QFile model(RTFSursa_);
  // An empty source path is refused before any open is attempted.
  if (RTFSursa_.isEmpty() || !model.open(QIODevice::ReadOnly)) {
    fail(QString("Nu pot citi modelul %1.").arg(RTFSursa_));
    return std::nullopt;
  }
  const QByteArray text = model.readAll();
  // Catches a read error after a successful open.
  if (model.error() != QFileDevice::NoError) {
    fail(QString("Nu pot citi modelul %1:\r%2").arg(RTFSursa_, model.errorString()));
    return std::nullopt;
  }
  return splitLines(text);
}

bool TRTFReplace::writeLines(const QList<QByteArray>& lines, bool append) {
  QFile document(RTFDest_);
  const auto mode = QIODevice::WriteOnly | (append ? QIODevice::Append : QIODevice::Truncate);
  bool written = !RTFDest_.isEmpty() && document.open(mode);
  for (const QByteArray& line : lines) {
    if (!written) break;
    // Every line gets CR LF, and a short write counts as a failure and stops the loop.
    written = document.write(line + "\r\n") == line.size() + 2;
  }
  if (written) written = document.flush();
  if (!written) return fail(QString("Nu pot scrie fisierul %1:\r%2").arg(RTFDest_, document.errorString()));
  return true;
}

bool TRTFReplace::WriteHeader() {
  if (failed_) return endFill(false);
  const auto model = readModel();
  if (!model) return endFill(false);
  if (model->isEmpty()) return endFill(fail(QString("Modelul %1 este gol.").arg(RTFSursa_)));
  const qsizetype bodyLine = firstBodyLine(*model);
  // Without a "\pard" line, mid(0, -1) makes the whole model the header.
  QList<QByteArray> header = model->mid(0, bodyLine < 0 ? -1 : bodyLine);
  if (bodyLine >= 0) {
    // Text before "\pard" on the body line ends the header; "{\f0 \pard x" adds the header line
    // "{\f0".
    const QByteArray lead = model->at(bodyLine).left(model->at(bodyLine).indexOf(kBodyStart)).trimmed();
    if (!lead.isEmpty()) header.append(lead);
  }
  return endFill(writeLines(header, false));
}

void TRTFReplace::AddPair(const QByteArray& key, const RtfValue& value) { pairs_.add(key, value); }

void TRTFReplace::ClearPairs() { pairs_.clear(); }

bool TRTFReplace::AppendBody(int count) {
  if (failed_) return endFill(false);
  const auto model = readModel();
  // A model that cannot be read gives -1, so no body is built and the fill returns false.
  const qsizetype bodyLine = model ? firstBodyLine(*model) : -1;
  QList<QByteArray> out;
  for (int i = 1; bodyLine >= 0 && i <= count; ++i) {
    // Copies after the first are separated by "\page".
    if (i > 1) out.append("\\page");
    QByteArray line = model->at(bodyLine).mid(model->at(bodyLine).indexOf(kBodyStart));
    qsizetype next = bodyLine + 1;
    // The document's outer group opened in the header; its closing brace ends the body.
    int depth = braceBalance(line) + 1;
    while (next < model->size() && depth != 0) {
      // Empty lines are dropped, and one model line may expand to several copies.
      if (!line.isEmpty()) out.append(pairs_.bodyLineCopies(line));
      line = model->at(next++);
      depth += braceBalance(line);
    }
    line = line.trimmed();
    // The closing brace is cut, so the outer group stays open for later bodies until CloseDocument
    // writes "}". The closing line is filled only once.
    line.chop(1);
    if (!line.isEmpty()) out.append(pairs_.replaceBodyLine(line));
  }
  return endFill(model && writeLines(out, true));
}

bool TRTFReplace::ReplaceWholeFile(const QByteArray& marker) {
  if (failed_) return endFill(false);
  const auto model = readModel();
  if (!model) return endFill(false);
  QList<QByteArray> out;
  bool replacing = false;
  for (const QByteArray& line : *model) {
    // From the first line holding the marker on, every line is filled; earlier lines are copied
    // unchanged.
    replacing = replacing || line.contains(marker);
    out.append(replacing ? pairs_.replaceWholeFileLine(line) : line);
  }
  return endFill(writeLines(out, false));
}

bool TRTFReplace::AppendPageBreak() { return endFill(!failed_ && writeLines({"\\par \\page"}, true)); }

bool TRTFReplace::CloseDocument() { return endFill(!failed_ && writeLines({"}"}, true)); }

bool TRTFReplace::OpenDocument() {
  if (failed_) return false;  // a document left half-written is not shown as if it were whole
  // A destination with no directory part is not opened, and no message is set for it.
  if (RTFDest_.isEmpty() || QFileInfo(RTFDest_).path() == ".") return false;
  if (open_(RTFDest_)) return true;
  // Only the message is set and failed_ stays false, so later fills on the same destination still
  // run.
  error_ = QString("Nu pot deschide documentul %1 cu programul asociat.").arg(RTFDest_);
  return false;
}

}  // namespace dajdor::enforce
