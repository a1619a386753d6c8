/*
 * Writes a notice run into one RTF document: checks the model file, makes it the document's
 * source, writes the header, then selects the taxpayers. Each notice forEachNotice hands over
 * becomes its pairs plus one body, with a page break before each notice but the first. The
 * document is then closed and opened. The header is written before the selection, so a run without
 * taxpayers leaves the destination holding only a header. Each refusal or failed write is told
 * through `interaction` and gives nullopt.
 */
#include "enforce/notice_document.h"

#include <QFileInfo>

namespace dajdor::enforce {
namespace {

const QString kTitle = QStringLiteral("Instiintari de plata");

}  // namespace

QString noticeModelPath(const QString& dataDir) { return dataDir + "/Instiintare.rtf"; }

std::optional<QList<NoticeWritten>> ProduceNotices(TRTFReplace& document, Interaction& interaction,
                                                   engine::Database& data, const QString& dataDir,
                                                   const report::TownHall& townHall, const NoticeRun& run) {
  const QString model = noticeModelPath(dataDir);
  if (!QFileInfo(model).isFile()) {
    interaction.error(kTitle, "Va lipseste fisierul " + model +
                                  " !\rActualizati programul de pe pagina producatorului: https://www.dajdor.ro");
    return std::nullopt;
  }
  document.setRTFSursa(model);
  // Reads errorText() when it is called, so the message is the last one the document recorded; the
  // nullopt returned converts to the function's empty optional.
  const auto failed = [&] {
    interaction.error(kTitle, document.errorText());
    return std::nullopt;
  };
  if (!document.WriteHeader()) return failed();

  const QList<NoticeTaxpayer> taxpayers = selectNoticeTaxpayers(data, dataDir, run);
  if (taxpayers.isEmpty()) {
    interaction.error("Listare Formular", "Nu exista nici un ROL in conditiile alese!");
    return std::nullopt;
  }

  QList<NoticeWritten> written;
  bool ok = true;
  {
    ProgressScope progress(interaction, "Generare Instiintari...", static_cast<int>(taxpayers.size()));
    forEachNotice(
        data, dataDir, townHall, run, taxpayers,
        [&](const Notice& notice) {
          // After a failed write, later notices are skipped, but forEachNotice still computes
          // every taxpayer and steps the progress.
          if (!ok) return;
          // The break must come before the pairs are added, because every fill, page break
          // included, clears the registered pairs when it ends.
          if (!written.isEmpty() && !document.AppendPageBreak()) {
            ok = false;
            return;
          }
          for (const auto& [key, value] : notice.pairs) document.AddPair(key, value);
          ok = document.AppendBody(1);
          written.append({notice.taxpayer.ROL, notice.taxpayer.IDGOS, notice.number, notice.total});
        },
        [&] { progress.step(); });
  }
  // Short-circuits: the closing brace is written only after every body succeeded, and the document
  // is opened only once it is closed.
  if (!ok || !document.CloseDocument() || !document.OpenDocument()) return failed();
  return written;
}

}  // namespace dajdor::enforce
