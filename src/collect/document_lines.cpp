/*
 * Turns settled lines into the lines of a document and guards edits to them. BudgetAccounts holds,
 * for each trimmed group, the natural- and legal-person accounts and the type from the budget
 * codes, keeping the order they were read in. groupLines merges settled lines that share GRUPA,
 * DENUM and TIP, sums their amounts and stamps each merged line with its group's account;
 * refreshAccounts redoes only that stamping. adjustmentRefusal, checkAdjustment and
 * applyAdjustment guard the "Detalii / Modificari" edit of one line, whose amounts may change
 * while its TOTAL may not.
 */
#include "collect/document_lines.h"

#include "admin/budget_codes.h"

#include <algorithm>

namespace dajdor::collect {

BudgetAccounts BudgetAccounts::read(engine::Database& data) {
  BudgetAccounts accounts;
  // The codes are listed by GRUPA, so order_ and therefore groupsWithoutDebt follow that order.
  for (const admin::BudgetCode& code : admin::listBudgetCodes(data, QStringLiteral("GRUPA")))
    accounts.add(code.group, code.naturalAccount, code.legalAccount, code.type);
  return accounts;
}

void BudgetAccounts::add(const QString& group, const QString& natural, const QString& legal, const QString& type) {
  const QString key = group.trimmed();
  if (byGroup_.contains(key)) return;  // the first row of a group counts, as a lookup by GRUPA finds it
  byGroup_.insert(key, {natural.trimmed(), legal.trimmed(), type.trimmed()});
  order_.append(key);
}

// Keys are trimmed both when added and when looked up, so "IMP " and "IMP" find the same row.
QString BudgetAccounts::account(const QString& group, bool naturalPerson) const {
  const auto it = byGroup_.constFind(group.trimmed());
  if (it == byGroup_.cend()) return QString();
  return naturalPerson ? it->natural : it->legal;
}

bool BudgetAccounts::hasNaturalAccount(const QString& group) const { return !account(group, true).isEmpty(); }

QStringList BudgetAccounts::groupsWithoutDebt() const {
  QStringList groups;
  for (const QString& g : order_)
    if (byGroup_.value(g).type != QLatin1String("I")) groups.append(g);
  return groups;
}

QList<DocumentLine> groupLines(const QList<SettledLine>& settled, const QString& series,
                               std::int64_t proposedNumber, const BudgetAccounts& accounts, bool naturalPerson) {
  QList<DocumentLine> lines;
  for (const SettledLine& s : settled) {
    auto it = std::find_if(lines.begin(), lines.end(), [&](const DocumentLine& l) {
      return l.GRUPA == s.GRUPA && l.DENUM == s.DENUM && l.TIP == s.TIP;
    });
    if (it == lines.end()) {
      DocumentLine l;
      l.GRUPA = s.GRUPA;
      l.DENUM = s.DENUM;
      l.TIP = s.TIP;
      // Only receipt lines get a series and number. Note and payment-order lines keep an empty
      // SERIA and NR 0, and their DOCJUS follows from TIP: "N" gives "N.C." and any other type
      // gives "O.P.".
      if (s.TIP == QLatin1String("C")) {
        l.DOCJUS = QStringLiteral("CHITANTA");
        l.SERIA = series;
        l.NR = proposedNumber;
      } else {
        l.DOCJUS = s.TIP == QLatin1String("N") ? QStringLiteral("N.C.") : QStringLiteral("O.P.");
      }
      l.CODCLAS = accounts.account(s.GRUPA, naturalPerson);
      lines.append(l);
      // The new line is the last one; the iterator is taken again because append may have moved
      // the elements.
      it = lines.end() - 1;
    }
    LineAmounts& a = it->amounts;
    a.RESTANTA += s.RESTANTA;
    a.MAJOREST += s.MAJOREST;
    a.DEPOZIT += s.DEPOZIT;
    a.CURENT += s.CURENT;
    a.MAJOR += s.MAJOR;
    a.REDUCERE += s.REDUCERE;
    // TOTAL is recomputed after every merge; e.g. RESTANTA 100, MAJOREST 10 and REDUCERE 5 give
    // 105.
    it->TOTAL = a.cash();
  }
  // stable_sort keeps lines with equal keys in their settled order, and QString::compare is
  // case-sensitive.
  std::stable_sort(lines.begin(), lines.end(), [](const DocumentLine& a, const DocumentLine& b) {
    if (const int c = QString::compare(a.DENUM, b.DENUM); c != 0) return c < 0;
    if (const int c = QString::compare(a.GRUPA, b.GRUPA); c != 0) return c < 0;
    return QString::compare(a.TIP, b.TIP) < 0;
  });
  return lines;
}

void refreshAccounts(QList<DocumentLine>& lines, const BudgetAccounts& accounts, bool naturalPerson) {
  for (DocumentLine& l : lines) l.CODCLAS = accounts.account(l.GRUPA, naturalPerson);
}

namespace {

const QString kAdjustTitle = QStringLiteral("Detalii / Modificari");

// Any index outside the list, a negative one included, means there is nothing to adjust.
bool outside(const QList<DocumentLine>& lines, int index) { return index < 0 || index >= lines.size(); }

Problem nothingToAdjust() { return Problem{kAdjustTitle, QStringLiteral("Nu aveti ce modifica!"), {}}; }

}  // namespace

std::optional<Problem> adjustmentRefusal(const QList<DocumentLine>& lines, int index, const BudgetAccounts& accounts) {
  if (outside(lines, index)) return nothingToAdjust();
  if (!accounts.hasNaturalAccount(lines[index].GRUPA))
    return Problem{kAdjustTitle,
                   QStringLiteral("De aici puteti modifica numai impozitele!\r"
                                  "Pentru alte taxe si amenzi, folositi butonul \"Modificare taxa / amenda\"\r"
                                  "sau verificati daca ati trecut conturile la impozite !"),
                   {}};
  return std::nullopt;
}

std::optional<Problem> checkAdjustment(const DocumentLine& line, const LineAmounts& amounts) {
  // Only the sum is checked, so amounts may move between the six fields; e.g. a TOTAL of 120 may
  // be entered as CURENT 100 and MAJOR 20, or as RESTANTA 120.
  if (amounts.cash() == line.TOTAL) return std::nullopt;
  return Problem{kAdjustTitle,
                 QStringLiteral("Suma totala incasata trebuie sa fie %1!\rAcum aveti suma %2. Mai studiati problema...")
                     .arg(line.TOTAL)
                     .arg(amounts.cash()),
                 {}};
}

std::optional<Problem> applyAdjustment(QList<DocumentLine>& lines, int index, const LineAmounts& amounts) {
  if (outside(lines, index)) return nothingToAdjust();
  DocumentLine& line = lines[index];
  if (auto problem = checkAdjustment(line, amounts)) return problem;
  // TOTAL is left as it was; the check above already made cash() of the new amounts equal to it.
  line.amounts = amounts;
  return std::nullopt;
}

}  // namespace dajdor::collect
