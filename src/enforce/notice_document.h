// ProduceNotices: the notices of a run written into one document from the data
// directory's "Instiintare.rtf" as the town hall left it: a header, one body
// per notice, a page break between two.
#pragma once

#include "enforce/notices.h"
#include "enforce/rtf_replace.h"
#include "store/interaction.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace dajdor::enforce {

// A notice as written, for a list of the run.
struct NoticeWritten {
  QString ROL;
  std::int64_t IDGOS = 0;
  std::int64_t number = 0;
  std::int64_t total = 0;
};

// The model's path in the data directory.
QString noticeModelPath(const QString& dataDir);

// Writes the run into `document`'s RTFDest (already chosen) and opens it. A
// missing model, a village or range without taxpayers, or a failed write is
// told through `interaction` and gives nullopt; the document is then not
// opened. Throws engine::Error when a table cannot be read.
std::optional<QList<NoticeWritten>> ProduceNotices(TRTFReplace& document, Interaction& interaction,
                                                   engine::Database& data, const QString& dataDir,
                                                   const report::TownHall& townHall, const NoticeRun& run);

}  // namespace dajdor::enforce
