// TRTFReplace: builds a document from an RTF model kept in the data directory,
// copying it line by line and putting the registered values in place of its
// bracketed placeholders; the finished document is handed to the desktop.
// One instance serves every document producer, one document at a time.
//
// Every operation that fails says why in errorText() (Romanian, naming the
// file); after a failure the run's document is never opened, until the next
// destination is chosen.
#pragma once

#include "enforce/placeholder_pairs.h"
#include "enforce/rtf_value.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace dajdor::enforce {

class TRTFReplace {
 public:
  // Opens a file with the desktop's application for its type; false when it could not.
  using DesktopOpener = std::function<bool(const QString& path)>;

  explicit TRTFReplace(DesktopOpener open);

  const QString& RTFSursa() const { return RTFSursa_; }
  void setRTFSursa(const QString& modelPath) { RTFSursa_ = modelPath; }
  const QString& RTFDest() const { return RTFDest_; }
  // A document chosen by the caller (a model to retouch); clears an earlier failure.
  void setRTFDest(const QString& documentPath);

  // RTFDest = prefix + n + ".rtf" for the first n of 0..999 whose file is absent
  // or can be deleted (a document still open in the word processor is kept).
  bool ChooseDestination(const QString& prefix);
  // Creates RTFDest with the model's lines before its first "\pard".
  bool WriteHeader();
  void AddPair(const QByteArray& key, const RtfValue& value);
  // Appends the model's body `count` times, placeholders replaced.
  bool AppendBody(int count);
  // RTFDest anew as the whole model, placeholders replaced from the first line
  // holding `marker` (case-sensitive) on.
  bool ReplaceWholeFile(const QByteArray& marker);
  bool AppendPageBreak();
  bool CloseDocument();
  bool OpenDocument();
  void ClearPairs();

  const QString& errorText() const { return error_; }

 private:
  std::optional<QList<QByteArray>> readModel();
  // Writes `lines` to RTFDest (appending or anew), CR LF after each.
  bool writeLines(const QList<QByteArray>& lines, bool append);
  bool fail(const QString& message);
  // Every fill ends with the pair lists empty, whether it worked or not.
  bool endFill(bool done);

  DesktopOpener open_;
  QString RTFSursa_;
  QString RTFDest_;
  PlaceholderPairs pairs_;
  QString error_;
  bool failed_ = false;
};

}  // namespace dajdor::enforce
