/*
 * Copies bundled template documents from a resource root into the data directory when they are
 * missing there. UpkeepModels walks the fixed list from modelUpkeepList and skips any entry whose
 * target already exists or whose resource is absent. It extracts each remaining entry through
 * ExtractModel and records the target path as written or failed. An entry's superseded older file
 * is removed only after its replacement has been written.
 */
#include "store/models.h"

#include "store/files.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace dajdor {
namespace {

QString resourcePath(const QString& root, const QString& resource) { return root + QLatin1Char('/') + resource; }

}  // namespace

const QList<ModelFile>& modelUpkeepList() {
  // Spreadsheet templates are .xlsx in this program.
  static const QList<ModelFile> list = {
      {"ListPlat.xlsx", "LISTPLAT", ""},
      {"RegCasa.xlsx", "REGCASA", ""},
      {"Instiintare.rtf", "INSTIINTARE", ""},
      {"ConfirmareD.rtf", "CONFIRMARED", ""},
      {"Titlu.rtf", "TITLU", ""},
      {"PopAngaj2.rtf", "POPANGAJ", "PopAngaj.rtf"},
      {"PopBanca2.rtf", "POPBANCA", "PopBanca.rtf"},
      {"CFiscal3.rtf", "CFISCAL", "CFiscal2.rtf"},
  };
  return list;
}

bool ExtractModel(const QString& resource, const QString& file, const QString& resourceRoot) {
  QFile source(resourcePath(resourceRoot, resource));
  if (!source.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = source.readAll();
  QSaveFile target(file);
  // QSaveFile writes to a temporary copy and replaces the target only on commit, so a failed open,
  // a short write or a failed commit leaves no partial template behind.
  return target.open(QIODevice::WriteOnly) && target.write(bytes) == bytes.size() && target.commit();
}

ModelUpkeepResult UpkeepModels(const QString& dataDir, const QString& resourceRoot) {
  ModelUpkeepResult result;
  for (const ModelFile& model : modelUpkeepList()) {
    const QString target = fileInDir(dataDir, model.file);
    // An existing file is never overwritten, so edits made to a template survive. A resource
    // absent from the root is skipped silently and appears in neither list of the result.
    if (QFile::exists(target) || !QFile::exists(resourcePath(resourceRoot, model.resource))) continue;
    if (!ExtractModel(model.resource, target, resourceRoot)) {
      result.failed.append(target);
      continue;
    }
    result.written.append(target);
    // The removal's result is ignored, and the old file stays whenever the new one failed to
    // extract.
    if (!model.superseded.isEmpty()) QFile::remove(fileInDir(dataDir, model.superseded));
  }
  return result;
}

}  // namespace dajdor
