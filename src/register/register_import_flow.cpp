/*
 * Carries out the register import for its three callers: the .rg1 backup route, the
 * register-folder route and the daily update. Each route first fills a work folder of its own, by
 * unpacking the backup or copying the folder, and then hands it to importCopy. importCopy prepares
 * the copy, counts the positions, asks for the selection, refuses duplicate roles, runs the
 * optional beforeImport hook and only then imports. Every refusal or exception is shown through
 * `ui` under the route's own titles and yields nullopt; only a finished import yields a summary.
 */
#include "register/register_import_flow.h"

#include "register/register_copy.h"
#include "store/backup.h"
#include "store/files.h"
#include "store/store_error.h"
#include "store/sql_helpers.h"

#include <QDir>
#include <QFileInfo>

namespace dajdor::reg {
namespace {

const QString kEmptyRegister =
    QStringLiteral("Baza de date specificata este goala\rsau nu are trecut numarul unic de ROL!");
const QString kFailed = QStringLiteral("Preluare esuata !");

// The titles each way in shows its messages under.
struct Titles {
  QString empty;
  QString duplicates;
  QString failed;
};
// The backup route reuses kImportTitle for an empty register, while the directory route has a
// title of its own for each of the three cases.
const Titles kBackupTitles{kImportTitle, QStringLiteral("Problema in baza RA"), QStringLiteral("Preluare date RA 2010")};
const Titles kDirectoryTitles{QStringLiteral("Actualizare din RA"), QStringLiteral("Problema in baza RA 2010"),
                              QStringLiteral("Actualizare din RA")};

// From the prepared copy on: count, selection, duplicates, import.
std::optional<RegisterImportSummary> importCopy(const QString& dir, const RegisterImportRequest& request,
                                                const Titles& titles, Interaction& ui) {
  // Everything from preparing the copy to the import itself, including a throw from beforeImport,
  // ends in this one catch; the engine or store text follows kFailed after a "\r", which these
  // messages use as their line break.
  try {
    PrepareRegisterCopy(dir, request.target.workYear, ui);
    const std::int64_t positions = CountRegisterPositions(dir);
    // An empty copy stops before the selection question is ever asked.
    if (positions == 0) {
      ui.error(titles.empty, kEmptyRegister);
      return std::nullopt;
    }
    // A nullopt answer means the user cancelled, so the function returns without showing any
    // message.
    const std::optional<RegisterSelection> selection = request.choose(request.target.workYear, positions);
    if (!selection) return std::nullopt;
    // A non-empty text from FindDuplicateRoles is the list to show; the import is refused while
    // any duplicate role remains.
    const QString duplicates = FindDuplicateRoles(dir);
    if (!duplicates.isEmpty()) {
      ui.error(titles.duplicates, duplicates);
      return std::nullopt;
    }
    // The hook runs only after every check has passed, so a cancelled or refused import never
    // triggers it; if it throws, the catch below reports it and ImportFromRegister is never
    // reached.
    if (request.beforeImport) request.beforeImport();
    return ImportFromRegister(request.target, dir, *selection, ui);
  } catch (const std::exception& e) {
    ui.error(titles.failed, kFailed + QStringLiteral("\r") + sql::message(e));
    return std::nullopt;
  }
}

}  // namespace

std::optional<RegisterImportSummary> ImportRegisterBackup(const QString& file, const RegisterImportRequest& request,
                                                          Interaction& ui) {
  const QFileInfo info(file);
  // The extension is compared exactly: ".RG1" is no register backup.
  if (!info.isFile() || info.suffix() != QLatin1String("rg1")) {
    ui.error(kImportTitle, QStringLiteral("Fisierul %1 nu este salvare a Registrului Agricol 2010!").arg(info.fileName()));
    return std::nullopt;
  }
  const RegisterWorkDir work(QStringLiteral("RA"));
  try {
    // An unusable work folder is turned into an exception so that it shares the unpacking failure
    // path; that catch shows only kFailed, without the exception text.
    if (!work.isValid()) throw std::runtime_error("no work folder");
    ProgressScope progress(ui, QStringLiteral("Despachetare baza de date..."));
    // The progress bar advances one step per callback; the callback's argument is ignored.
    DecompressFiles(file, work.path(), [&](int) { progress.step(); });
  } catch (const std::exception&) {
    ui.error(kBackupTitles.failed, kFailed);
    return std::nullopt;
  }
  return importCopy(work.path(), request, kBackupTitles, ui);
}

std::optional<RegisterImportSummary> ImportRegisterDirectory(const QString& registerDir,
                                                             const RegisterImportRequest& request, Interaction& ui) {
  const RegisterWorkDir work(QStringLiteral("ActualizareRA"));
  // Because of short-circuiting, CopyDirectory is only attempted on a valid work folder; either
  // failure gives the same message naming `registerDir`.
  if (!work.isValid() || !CopyDirectory(registerDir, work.path())) {
    ui.error(kDirectoryTitles.failed, QStringLiteral("Directorul %1 nu poate fi copiat!").arg(registerDir));
    return std::nullopt;
  }
  return importCopy(work.path(), request, kDirectoryTitles, ui);
}

std::optional<RegisterImportSummary> RunDailyRegisterUpdate(const QString& registerDir, const QString& safetyCopy,
                                                            const RegisterImportTarget& target,
                                                            const std::function<void()>& unattended, Interaction& ui) {
  const RegisterImportRequest request{
      target,
      [](int, std::int64_t) { return std::optional<RegisterSelection>(RegisterSelection{}); },
      [&] {
        // The steps run in order: the old safety copy is deleted, the folder is recreated, and
        // then the data directory is copied into it. Any failing step throws StoreError, which
        // importCopy catches, so `unattended` is not called and nothing is imported.
        if (!DeleteDirectory(safetyCopy) || !QDir().mkpath(safetyCopy) || !CopyDirectory(target.dataDir, safetyCopy))
          throw StoreError(QStringLiteral("Copia de siguranta %1 nu a putut fi facuta.").arg(safetyCopy));
        if (unattended) unattended();
      }};
  return ImportRegisterDirectory(registerDir, request, ui);
}

}  // namespace dajdor::reg
