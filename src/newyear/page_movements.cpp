/*
 * Applies the previous year's purchases and sales to the copied pages. readPageMovements reads the
 * debits that move page values. applyPageMovements then turns each value pair into one UPDATE of
 * the taxpayer's row, built by pageAssignment. It first creates the row if it is missing and sets
 * a NULL numeric field to zero. Any pair that cannot be applied becomes a TakeoverProblem, and the
 * remaining pairs and movements are still applied.
 */
#include "newyear/page_movements.h"

#include "store/sql_helpers.h"
#include "store/table_names.h"

#include <QStringList>

namespace dajdor::newyear {
namespace {

// Only the first six pairs are read and applied, so a value stored in the seventh or eighth pair
// never reaches a page.
constexpr int kAppliedPairs = 6;  // CAMP7/VAL7 and CAMP8/VAL8 are not applied

// The page a debit names ("PAG5"), as its file in the data directory; "" for
// any other table.
QString pageFile(const QString& name) {
  // Only these seven pages can be named. Any other FISIER returns an empty name, and each non-zero
  // pair of that debit is then reported.
  static const QStringList pages{tables::Pag1, tables::Pag2, tables::Pag4, tables::Pag5,
                                 tables::Pag6, tables::Pag7, tables::Pag8};
  // The name is trimmed and given ".dbf" before it is compared, without regard to case, with each
  // page's table name.
  for (const QString& page : pages)
    if (page.compare(name.trimmed() + ".dbf", Qt::CaseInsensitive) == 0) return page;
  return {};
}

QString documentText(const PageMovement& m) {
  // For example: Cumparare nr. 3 "factura" (IDDEB 45).
  return QStringLiteral("%1 nr. %2 \"%3\" (IDDEB %4)").arg(m.CATEG.trimmed()).arg(m.NR).arg(m.DOCJUS.trimmed()).arg(m.IDDEB);
}

}  // namespace

QString TakeoverProblem::text() const {
  return QStringLiteral("Contribuabilul IDGOS %1%2, %3, campul %4: %5")
      .arg(IDGOS)
      .arg(taxpayer.isEmpty() ? QString() : " (" + taxpayer + ")", document, field, reason);
}

QList<PageMovement> readPageMovements(engine::Database& db, const QString& debitTable) {
  QString fields = "IDGOS, IDDEB, NR, CATEG, DOCJUS, FISIER";
  for (int i = 1; i <= kAppliedPairs; ++i) fields += QStringLiteral(", CAMP%1, VAL%1").arg(i);
  // The rows are ordered by IDGOS and then IDDEB, so one taxpayer's movements are applied together
  // and in the order of their debits.
  const auto rows = sql::query(db, "SELECT " + fields + " FROM " + sql::table(debitTable) + " WHERE CATEG=" +
                                       sql::quote("Vanzare") + " OR CATEG=" + sql::quote("Cumparare") +
                                       " ORDER BY IDGOS, IDDEB");
  QList<PageMovement> movements;
  const auto text = [&](const std::string& field) { return QString::fromStdString(rows->asText(field)); };
  for (rows->first(); !rows->eof(); rows->next()) {
    PageMovement m{rows->asInt("IDGOS"), rows->asInt("IDDEB"), rows->asInt("NR"), text("CATEG"), text("DOCJUS"),
                   text("FISIER"), {}};
    for (int i = 1; i <= kAppliedPairs; ++i)
      m.pairs.append({text("CAMP" + std::to_string(i)).trimmed(), text("VAL" + std::to_string(i)).trimmed()});
    movements.append(std::move(m));
  }
  return movements;
}

QString pageAssignment(const QString& field, const QString& value, bool purchase) {
  if (value.isEmpty() || value == "0") return {};
  // Only a value that starts with a digit is tried as a number. Anything else, such as "-2" or
  // "abc", is written as quoted text that replaces the field.
  if (value.front().isDigit()) {
    const QString decimal = QString(value).replace(',', '.');
    bool isNumber = false;
    const double number = decimal.toDouble(&isNumber);
    if (isNumber) {
      const int point = int(decimal.indexOf('.'));
      // The number keeps as many decimals as were written. For "1,5" the text becomes "1.5", with
      // the point at index 1, giving 3 - 1 - 1 = 1 decimal, so the result is "F=F+1.5" for a
      // purchase or "F=F-1.5" for a sale.
      const int decimals = point < 0 ? 0 : int(decimal.size()) - point - 1;
      return field + "=" + field + (purchase ? "+" : "-") + sql::number(number, decimals);
    }
  }
  return field + "=" + sql::quote(value);
}

QList<TakeoverProblem> applyPageMovements(engine::Database& db, const QString& dataDir,
                                          const QList<PageMovement>& movements,
                                          const std::function<QString(std::int64_t)>& taxpayerText,
                                          const std::function<void()>& step) {
  QList<TakeoverProblem> problems;
  for (const PageMovement& m : movements) {
    const auto report = [&](const QString& field, const QString& reason) {
      problems.append({m.IDGOS, taxpayerText(m.IDGOS), documentText(m), field, reason});
    };
    // Only "CUMPARARE", after trimming and in any case, is a purchase. Every other category read
    // in is applied as a sale.
    const bool purchase = m.CATEG.trimmed().toUpper() == "CUMPARARE";
    const QString page = pageFile(m.FISIER);
    for (const auto& [field, value] : m.pairs) {
      if (value.isEmpty() || value == "0") continue;
      if (page.isEmpty()) {
        report(field, QStringLiteral("documentul nu numeste o pagina a dosarului (\"%1\").").arg(m.FISIER.trimmed()));
        continue;
      }
      const QString path = sql::tablePath(dataDir, page);
      // The field's name goes into the statement: only a field of the page, never its key.
      const auto desc = db.fieldDesc(path.toStdString(), field.toStdString());
      // A field the page does not have is refused. IDGOS is refused as well, because changing it
      // would move the row to another taxpayer.
      if (field.compare("IDGOS", Qt::CaseInsensitive) == 0 || !desc) {
        report(field, QStringLiteral("pagina %1 nu are acest camp.").arg(page));
        continue;
      }
      const QString taxpayer = " WHERE IDGOS=" + sql::number(m.IDGOS);
      try {
        // A taxpayer who bought his first goods of the page gets its row; a
        // blank quantity is none.
        if (sql::scalar(db, "SELECT COUNT(*) FROM " + sql::table(path) + taxpayer) == 0)
          sql::execute(db, "INSERT INTO " + sql::table(path) + " (IDGOS) VALUES (" + sql::number(m.IDGOS) + ")");
        // In SQL, NULL plus a number stays NULL. A NULL numeric field is therefore set to 0 first,
        // so the addition or subtraction gives a number.
        if (desc->type != 'C')
          sql::execute(db, "UPDATE " + sql::table(path) + " SET " + field + "=0" + taxpayer + " AND " + field + " IS NULL");
        sql::execute(db, "UPDATE " + sql::table(path) + " SET " + pageAssignment(field, value, purchase) + taxpayer);
      } catch (const std::exception& e) {
        report(field, QStringLiteral("valoarea \"%1\" nu poate fi trecuta: %2").arg(value, sql::message(e)));
      }
    }
    // The step runs once per movement, even when none of its pairs was applied, so the progress
    // count matches the number of movements.
    if (step) step();
  }
  return problems;
}

}  // namespace dajdor::newyear
