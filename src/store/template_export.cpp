/*
 * Fills a spreadsheet template and writes the result: OpenTemplate loads the workbook, SetMarker,
 * SetMarkerNumber and FillRows edit its active sheet, and FinishWorkbook saves it under a free
 * report name and may open it. Each editing call does nothing while no workbook is loaded, and
 * saving gives the workbook up, so every report needs its own OpenTemplate.
 */
#include "store/template_export.h"

#include "store/files.h"

#include <QFile>

namespace dajdor {
namespace {

const QString kTitle = QStringLiteral("Export Excel");

std::string localPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

bool TemplateExport::OpenTemplate(const QString& path) {
  // Dropped first, so a missing or unreadable template leaves no earlier workbook to edit; a
  // missing file returns false with no message.
  book_.reset();
  if (!QFile::exists(path)) return false;
  try {
    book_ = std::make_unique<sheet::Workbook>(localPath(path));
  } catch (const std::exception& e) {
    book_.reset();
    interaction_.error(kTitle, QString::fromStdString(e.what()));
    return false;
  }
  return true;
}

void TemplateExport::SetMarker(const QString& marker, const QString& text) {
  if (book_) activeSheet().replaceMarker(marker.toStdString(), text.toStdString());
}

void TemplateExport::SetMarkerNumber(const QString& marker, std::int64_t number) {
  if (book_) activeSheet().replaceMarkerNumber(marker.toStdString(), static_cast<double>(number));
}

int TemplateExport::FillRows(sheet::RecordSource& records) {
  if (!book_) return 0;
  return sheet::fillRecordRows(activeSheet(), records);
}

bool TemplateExport::saveAs(const QString& path) {
  if (!book_) return false;
  // Taken out of the member, so after a save, failed or not, the workbook is gone and later calls
  // do nothing.
  std::unique_ptr<sheet::Workbook> book = std::move(book_);
  try {
    book->save(localPath(path));
  } catch (const std::exception& e) {
    interaction_.error(kTitle, QString::fromStdString(e.what()));
    return false;
  }
  return true;
}

QString TemplateExport::FinishWorkbook(const QString& programDir, const Opener& open) {
  if (!book_) return {};
  const QString output = ResultFileName(programDir, QStringLiteral("Rap"), QStringLiteral(".xlsx"));
  if (output.isEmpty()) {
    book_.reset();
    interaction_.error(kTitle, "Nu mai este niciun nume liber pentru rezultat in " + programDir +
                                   ": inchideti rapoartele deschise (Rap0.xlsx ... Rap100.xlsx).");
    return {};
  }
  if (!saveAs(output)) return {};
  // The saved path is returned even when opening it fails, since the file was written.
  if (open && !open(output)) interaction_.error(kTitle, "Fisierul " + output + " nu poate fi deschis.");
  return output;
}

}  // namespace dajdor
