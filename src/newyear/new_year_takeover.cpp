/*
 * Takes the previous year's data into an empty data directory for the new year. FacImport checks
 * both directories and copies the current data, then the old year's files, into a staging folder.
 * There it applies the old year's page movements and, when asked, carries each taxpayer's balance
 * into Pag8 and into debts of kind "M". It then drops the old-year copies, writes a closing note
 * and puts the staging folder in place. The note holds the old directory and year;
 * FinishInterruptedTakeover marks that year closed and removes the note only on success, so an
 * interrupted run resumes at the closing step instead of being repeated.
 */
#include "newyear/new_year_takeover.h"

#include "admin/rates.h"
#include "newyear/carried_amounts.h"
#include "newyear/year_end_balance.h"
#include "store/backup.h"
#include "store/files.h"
#include "store/identifier_counters.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/staged_directory.h"
#include "store/store_error.h"
#include "store/table_names.h"
#include "users/users_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace dajdor::newyear {
namespace {

// The previous year's tables read but not taken over, copied beside the
// staged ones (and dropped before the staging folder is put in place).
const QString kOldYearFolder = QStringLiteral("AnulTrecut");

// Files taken into the new year as they are: definitions, settings, users, the page tables and the
// three document templates.
const QStringList& copiedFiles() {
  static const QStringList files{tables::DefZone, tables::Ini,   tables::CODCL,      UsersFile::kFileName,
                                 tables::Gospodar, SettingsFile::kFileName,
                                 tables::Pag1,    tables::Pag2,  tables::Pag4,       tables::Pag5,
                                 tables::Pag6,    tables::Pag7,  tables::Pag8,       tables::AutoDet,
                                 "Executoriu.rtf", "Instiintare.rtf", "Somatie.rtf"};
  return files;
}

// Files only read, to compute balances and movements; they go under kOldYearFolder and never reach
// the new year.
const QStringList& readFiles() {
  static const QStringList files{tables::SoldCalc, tables::Datorii, tables::Debit};
  return files;
}

// `name` as it is spelt in `names`, ignoring case; "" when absent.
QString spelt(const QStringList& names, const QString& name) {
  for (const QString& n : names)
    if (n.compare(name, Qt::CaseInsensitive) == 0) return n;
  return {};
}

QString fileIn(const QString& dir, const QString& name) {
  const QStringList found = QDir(dir).entryList({name}, QDir::Files);  // any case of the name
  // When several spellings exist, the first match is used.
  return found.isEmpty() ? QString() : QDir(dir).filePath(found.first());
}

void checkOldDirectory(const QString& oldDir, const QString& dataDir) {
  // Canonical paths are compared, so another spelling or a link to the same folder is refused too.
  if (QFileInfo(oldDir).canonicalFilePath() == QFileInfo(dataDir).canonicalFilePath())
    throw StoreError("Directorul anului trecut este chiar directorul de date al acestui an.");
  // Gospodar's presence is what marks a directory as holding a year's data.
  if (fileIn(oldDir, tables::Gospodar).isEmpty())
    throw StoreError(QStringLiteral("Directorul %1 nu contine datele anului trecut (lipseste %2).")
                         .arg(QDir::toNativeSeparators(oldDir), tables::Gospodar));
  // A transaction its program did not finish is undone by that program's next
  // start, never here: the old year is only read.
  QFile journal(fileIn(oldDir, "Dajdor.jnl"));
  // Only a journal whose first eight bytes match the marker stops the takeover; a missing or
  // unreadable journal lets it pass.
  if (journal.open(QIODevice::ReadOnly) && journal.read(8) == "DAJDORJ1")
    throw StoreError(QStringLiteral("Anul trecut (%1) are o operatie neterminata.\rPorniti o data programul anului "
                                    "trecut, apoi reluati preluarea.")
                         .arg(QDir::toNativeSeparators(oldDir)));
}

// The old year's files the takeover needs, copied under its read lock.
void copyOldYear(const QString& oldDir, const QString& staging, Interaction& ui) {
  ProgressScope progress(ui, "Preiau setarile...", int(copiedFiles().size() + readFiles().size()));
  const QString oldYear = QDir(staging).filePath(kOldYearFolder);
  if (!QDir().mkpath(oldYear)) throw StoreError("Nu pot crea directorul de lucru " + oldYear + ".");
  // The callback picks each file's target: copied files keep the list's spelling in the staging
  // folder, read files go under kOldYearFolder, and an empty target leaves the file uncopied.
  // Progress steps only for files that are taken.
  CopyUnderReadLock(oldDir, [&](const QString& name) -> QString {
    QString target;
    if (const QString copied = spelt(copiedFiles(), name); !copied.isEmpty()) target = QDir(staging).filePath(copied);
    else if (const QString read = spelt(readFiles(), name); !read.isEmpty()) target = QDir(oldYear).filePath(read);
    if (!target.isEmpty()) progress.step();
    return target;
  });
}

struct OldTaxpayer {
  std::int64_t IDGOS = 0;
  QString SATUL, ROL;
  bool natural = false, noPenalties = false;
};

QList<OldTaxpayer> readTaxpayers(engine::Database& db, const QString& staging, const admin::Rates& oldRates) {
  // Ordered by village and id, so the Pag8 writes and the carried debts follow that order.
  const auto rows = sql::query(db, "SELECT IDGOS, SATUL, ROL, TIP, NOTAX FROM " + sql::table(staging, tables::Gospodar) +
                                       " ORDER BY SATUL, IDGOS");
  QList<OldTaxpayer> taxpayers;
  const auto text = [&](const char* field) { return QString::fromStdString(rows->asText(field)).trimmed(); };
  for (rows->first(); !rows->eof(); rows->next())
    taxpayers.append({rows->asInt("IDGOS"), text("SATUL"), text("ROL"), text("TIP") == "FIZICA",
                      collect::penaltiesWaived(oldRates, text("NOTAX"))});
  return taxpayers;
}

QString taxpayerText(const OldTaxpayer* t) {
  // A null pointer, as for an id that is not among the taxpayers, gives an empty text.
  return t ? QStringLiteral("ROL %1, %2").arg(t->ROL, t->SATUL) : QString();
}

QString pageAssignments(const CarriedAmounts& c) {
  QStringList set;
  // With all values zero, this yields nineteen assignments, "LIN1=0" through "SOLD4=0"; passing {}
  // therefore resets every carried field.
  for (int i = 0; i < 11; ++i) set.append(QStringLiteral("LIN%1=").arg(i + 1) + sql::number(c.LIN[i]));
  for (int k = 0; k < 4; ++k) set.append(QStringLiteral("PEN%1=").arg(k + 1) + sql::number(c.PEN[k]));
  for (int k = 0; k < 4; ++k) set.append(QStringLiteral("SOLD%1=").arg(k + 1) + sql::number(c.SOLD[k]));
  return set.join(", ");
}

// Pag8 of a taxpayer holds what he carries; a taxpayer without a Pag8 row gets one.
void writeCarriedPage(engine::Database& db, const QString& pag8, std::int64_t idgos, const CarriedAmounts& c) {
  // The UPDATE is tried first; only when it touches no row is the INSERT built from the same
  // assignments.
  if (sql::execute(db, "UPDATE " + sql::table(pag8) + " SET " + pageAssignments(c) + " WHERE IDGOS=" +
                           sql::number(idgos)) > 0)
    return;
  QStringList fields{"IDGOS"}, values{sql::number(idgos)};
  // Splitting the assignments back into names and values keeps the INSERT's fields in the UPDATE's
  // order.
  for (const QString& assignment : pageAssignments(c).split(", ")) {
    fields.append(assignment.section('=', 0, 0));
    values.append(assignment.section('=', 1));
  }
  sql::execute(db, "INSERT INTO " + sql::table(pag8) + " (" + fields.join(", ") + ") VALUES (" + values.join(", ") + ")");
}

struct DebtToCarry {
  const OldTaxpayer* owner;
  CarriedDebt debt;
};

void insertCarriedDebts(engine::Database& db, const QString& staging, const QList<DebtToCarry>& debts) {
  if (debts.isEmpty()) return;
  SettingsFile settings(sql::tablePath(staging, SettingsFile::kFileName));
  // A block of IDDAT values is reserved for all the debts, so the i-th debt gets first+i: with
  // first 500 and three debts, 500, 501 and 502.
  const std::int64_t first = IdentifierCounters(db, staging, settings).reserve("IDDAT", debts.size());
  const QString head = "INSERT INTO " + sql::table(staging, tables::Datorii) +
                       "\n(IDDAT, DINDATA, SATUL, ROL, GRUPA, DENUM, DOCJUS, SUMA, REST, REDUC,\n"
                       "UM, CANT, REDUCP, SCUTIT, TIP, SUMA2, RESTINI, IDGOS, NR)\nVALUES ";
  // Batching bounds the statement size: 450 debts make three statements of 200, 200 and 50 rows.
  constexpr qsizetype kRowsPerStatement = 200;
  for (qsizetype start = 0; start < debts.size(); start += kRowsPerStatement) {
    QStringList rows;
    for (qsizetype i = start; i < std::min(debts.size(), start + kRowsPerStatement); ++i) {
      const auto& [owner, d] = debts[i];
      // SUMA is 0, REST and RESTINI carry the amount, the kind is "M", and the unit is "buc" with
      // a quantity of 1.
      rows.append("(" + QStringList{sql::number(first + i), sql::date(d.DINDATA), sql::quote(owner->SATUL),
                                    sql::quote(owner->ROL), sql::quote(d.GRUPA), sql::quote(d.DENUM),
                                    sql::quote(d.DOCJUS), "0", sql::number(d.amount), "0", sql::quote("buc"), "1",
                                    "0", "0", sql::quote("M"), "0", sql::number(d.amount), sql::number(owner->IDGOS),
                                    "0"}
                                .join(", ") +
                  ")");
    }
    sql::execute(db, head + rows.join(",\n"));
  }
}

// Pag8 and the debts of kind "M" from every taxpayer's balance at 31 December.
int carryBalances(engine::Database& db, const QString& staging, const QList<OldTaxpayer>& taxpayers, int oldYear,
                  bool withFees, Interaction& ui) {
  ProgressScope progress(ui, "Calculez ramasitele...", int(taxpayers.size()));
  const OldYearLines lines = readOldYearLines(db, QDir(staging).filePath(kOldYearFolder));
  const QString pag8 = sql::tablePath(staging, tables::Pag8);
  // Every Pag8 row is cleared first, so a taxpayer with nothing to carry keeps no amounts copied
  // from last year; afterwards only nonzero pages are written.
  sql::execute(db, "UPDATE " + sql::table(pag8) + " SET " + pageAssignments({}));
  QList<DebtToCarry> debts;
  for (const OldTaxpayer& t : taxpayers) {
    const CarriedAmounts carried =
        carriedAmounts(YearEndBalance(lines, t.IDGOS, t.noPenalties, oldYear), withFees);
    if (!carried.pageIsZero()) writeCarriedPage(db, pag8, t.IDGOS, carried);
    // The pointer refers into taxpayers, which outlives debts because the caller holds the list.
    for (const CarriedDebt& d : carried.debts) debts.append({&t, d});
    progress.step();
  }
  // All debts are inserted after the loop, using one reserved block of identifiers.
  insertCarriedDebts(db, staging, debts);
  return int(debts.size());
}

void writeClosingNote(const QString& staging, const QString& oldDir, int oldYear) {
  QSaveFile note(QDir(staging).filePath(kClosingNote));
  // QSaveFile commits the note whole or not at all; it holds the old directory's absolute path on
  // the first line and the year on the second.
  if (!note.open(QIODevice::WriteOnly) ||
      note.write((QDir(oldDir).absolutePath() + "\n" + QString::number(oldYear) + "\n").toUtf8()) < 0 || !note.commit())
    throw StoreError("Nu pot scrie fisierul " + note.fileName() + ".");
}

QString closeOldYear(const QString& oldDir, int oldYear) {
  try {
    // The year is closed by writing "DA" under its closed-year key in the old settings' SERVER
    // section. A failure is returned as text rather than thrown, so the completed takeover stands.
    SettingsFile(QDir(oldDir).filePath(SettingsFile::kFileName))
        .WriteSetting("SERVER", admin::Rates::closedYearKey(oldYear), "DA");
    return {};
  } catch (const std::exception& e) {
    return QStringLiteral("Anul %1 nu a putut fi marcat inchis in %2:\r%3")
        .arg(oldYear)
        .arg(QDir::toNativeSeparators(oldDir), sql::message(e));
  }
}

}  // namespace

bool readyForTakeover(const QString& dataDir) {
  const QString gospodar = fileIn(dataDir, tables::Gospodar);
  // With no Gospodar, the directory counts as empty and ready.
  if (gospodar.isEmpty()) return true;
  engine::Database db(dataDir.toStdString());
  return sql::scalar(db, "SELECT COUNT(*) FROM " + sql::table(gospodar)) == 0;
}

TakeoverResult FacImport(const QString& oldDir, const QString& dataDir, int workYear, const TakeoverOptions& options,
                         Interaction& ui) {
  // An interrupted restore is finished before anything is checked.
  FinishInterruptedRestore(dataDir);
  TakeoverResult result;
  // A closing note means the data is already in place and only the closing is left, so nothing is
  // copied again.
  if (QFileInfo::exists(QDir(dataDir).filePath(kClosingNote))) {
    result.resumed = true;
    result.closingProblem = FinishInterruptedTakeover(dataDir);
    return result;
  }
  if (!readyForTakeover(dataDir))
    throw StoreError(QStringLiteral("Directorul de date %1 contine deja contribuabili; preluarea se face doar intr-o "
                                    "baza de date goala.")
                         .arg(QDir::toNativeSeparators(dataDir)));
  checkOldDirectory(oldDir, dataDir);
  const int oldYear = workYear - 1;
  StagedDirectory staging(dataDir);
  // The current data is copied before the old year's, so old files with the same name replace
  // these in staging.
  CopyUnderReadLock(dataDir, [&](const QString& name) { return QDir(staging.path()).filePath(name); });
  copyOldYear(oldDir, staging.path(), ui);
  {
    // The staging folder is this run's alone and goes whole or not at all:
    // no journal and no lock are needed while it is built.
    engine::Database db(staging.path().toStdString(), engine::Database::Mode::Scratch);
    admin::Rates oldRates;
    // Only FARAMAJORARI is read, from the staged settings, which by then are the old year's copied
    // over the current ones.
    oldRates.setText("FARAMAJORARI",
                     SettingsFile(sql::tablePath(staging.path(), SettingsFile::kFileName)).ReadSetting("SERVER", "FARAMAJORARI"));
    const QList<OldTaxpayer> taxpayers = readTaxpayers(db, staging.path(), oldRates);
    result.taxpayers = int(taxpayers.size());
    QHash<std::int64_t, const OldTaxpayer*> byId;
    // byId points into taxpayers, which stays alive until the end of this block.
    for (const OldTaxpayer& t : taxpayers) byId.insert(t.IDGOS, &t);

    const QList<PageMovement> movements =
        readPageMovements(db, QDir(staging.path()).filePath(kOldYearFolder + "/" + tables::Debit));
    {
      ProgressScope progress(ui, QStringLiteral("Operez debite %1...").arg(oldYear), int(movements.size()));
      // Each problem can name its taxpayer by ROL and village through byId; an unknown id yields
      // an empty text.
      result.problems = applyPageMovements(
          db, staging.path(), movements, [&](std::int64_t idgos) { return taxpayerText(byId.value(idgos)); },
          [&] { progress.step(); });
    }
    // Fees on with arrears off still carries the main taxes, because carriedAmounts always
    // includes them.
    if (options.arrears || options.fees)
      result.carriedDebts = carryBalances(db, staging.path(), taxpayers, oldYear, options.fees, ui);
  }
  // The scope above closes the scratch database before files in its folder are deleted and moved.
  if (!DeleteDirectory(QDir(staging.path()).filePath(kOldYearFolder)))
    throw StoreError("Nu pot sterge directorul de lucru " + kOldYearFolder + ".");
  // The note is written inside staging, so it arrives together with the data.
  writeClosingNote(staging.path(), oldDir, oldYear);
  staging.putInPlace();
  // Closing runs through the same path as a resumed run, which also removes the note.
  result.closingProblem = FinishInterruptedTakeover(dataDir);
  return result;
}

QString FinishInterruptedTakeover(const QString& dataDir) {
  const QString path = QDir(dataDir).filePath(kClosingNote);
  QFile note(path);
  if (!note.open(QIODevice::ReadOnly)) return {};
  // The first line is the old directory and the second is the year.
  const QStringList lines = QString::fromUtf8(note.readAll()).split('\n');
  note.close();
  bool ok = false;
  const int oldYear = lines.value(1).toInt(&ok);
  if (!ok) return QStringLiteral("Fisierul %1 este deteriorat.").arg(QDir::toNativeSeparators(path));
  const QString problem = closeOldYear(lines.value(0), oldYear);
  // The note is kept when closing fails, so the next FacImport retries only the closing.
  if (problem.isEmpty()) QFile::remove(path);
  return problem;
}

}  // namespace dajdor::newyear
