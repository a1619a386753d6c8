/*
 * Turns the amounts paid against a taxpayer's balance into settled document lines and into the
 * values to write back. settle walks the tax rows, then the other-tax rows, then the debit rows.
 * Each step appends its lines to the shared Settlement::lines list in row order. A tax row first
 * uses up its deposit. The payment then goes to arrears with their penalties, then to the current
 * year by installment date, and any surplus becomes deposit. Other-tax and debit rows with nothing
 * paid produce neither a line nor an update.
 */
#include "collect/settlement.h"

#include "collect/late_penalty.h"
#include "store/currency.h"

namespace dajdor::collect {
namespace {

// RoundToInt(ratio x amount).
std::int64_t share(Currency ratio, std::int64_t amount) { return (ratio * Currency::whole(amount)).rounded(); }

// Any kind other than accounting note or payment order gets the word CHITANTA.
QString documentWord(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::AccountingNote: return QStringLiteral("NC");
    case DocumentKind::PaymentOrder: return QStringLiteral("OP");
    default: return QStringLiteral("CHITANTA");
  }
}

// The line being filled for one row: appended and cleared after each part.
class LineWriter {
 public:
  // Keeps a template holding the row's group, document, name and type. Each flush appends the
  // current line and resets it to that template. Amounts therefore never carry into the next part,
  // and a changed TIP or DOCJUS lasts for one line only.
  LineWriter(QList<SettledLine>& lines, QString group, QString document, QString name, QString type)
      : lines_(lines) {
    blank_.GRUPA = std::move(group);
    blank_.DOCJUS = std::move(document);
    blank_.DENUM = std::move(name);
    blank_.TIP = std::move(type);
    line = blank_;
  }
  void flush() {
    lines_.append(line);
    line = blank_;
  }
  // Filled directly by the caller between flushes.
  SettledLine line;

 private:
  // The list belongs to the caller and must outlive the writer.
  QList<SettledLine>& lines_;
  SettledLine blank_;
};

// The deposit is used up on arrears and carried penalties, then on the
// current year (with the reduction that applies). A deposit smaller than the
// arrears and penalties goes to the arrears first, as the balance nets it.
void offsetDeposit(std::int64_t& D, std::int64_t& T, std::int64_t& M, std::int64_t& R, std::int64_t RD) {
  if (D > 0 && T + M > 0) {
    // Example: D=50, T=30, M=40 takes 30 for arrears, leaving D=20, then 20 for penalties, leaving
    // M=20 and D=0, so nothing reaches the current year.
    if (D >= T + M) {
      D -= T + M;
      T = 0;
      M = 0;
    } else {
      const std::int64_t fromArrears = std::max<std::int64_t>(0, std::min(D, T));
      T -= fromArrears;
      D -= fromArrears;
      const std::int64_t fromPenalties = std::max<std::int64_t>(0, std::min(D, M));
      M -= fromPenalties;
      D -= fromPenalties;
    }
  }
  if (D > 0 && R > 0) {
    // The reduction RD is granted only when the deposit covers R−RD. With R=100, RD=10 and D=95,
    // the rest closes and D keeps 5. A smaller deposit only lowers R and grants no reduction.
    const std::int64_t need = R - RD;
    if (D >= need) {
      D -= need;
      R = 0;
    } else {
      R -= D;
      D = 0;
    }
  }
}

}  // namespace

BalanceUpdate settleTaxLine(const TaxLine& row, const SettlementRules& rules, QList<SettledLine>& lines) {
  // Accounting notes get no reduction and lines of type N; every other kind takes RED1 and type C.
  const bool note = rules.kind == DocumentKind::AccountingNote;
  // Working copies: A is what is still to place, R the current-year rest, T the arrears, D the
  // deposit and M the carried penalties. Their final values are the returned balance.
  std::int64_t A = row.ACHITAT, R = row.REST, T = row.DATOR, D = row.DEPOZ, M = row.MAJOR;
  const std::int64_t S = row.SUMA, RD = note ? 0 : row.RED1;
  const QString paidType = note ? QStringLiteral("N") : QStringLiteral("C");
  LineWriter out(lines, row.GRUPA, QStringLiteral("CHITANTA"), QString(), paidType);
  const QDate& date = rules.calcDate;
  const QDate firstDue = firstInstallmentDue(rules.workYear), secondDue = secondInstallmentDue(rules.workYear);

  // The deposit is offset before the payment is placed, whatever the payment is.
  offsetDeposit(D, T, M, R, RD);
  // If a deposit is left after offsetting, the whole payment, negative ones included, joins the
  // deposit in a single line. A negative amount is booked as NC, with type O for payment orders
  // and N otherwise.
  if (D > 0 && A != 0) {
    out.line.DEPOZIT = A;
    D += A;
    if (A < 0) {
      out.line.TIP = rules.kind == DocumentKind::PaymentOrder ? QStringLiteral("O") : QStringLiteral("N");
      out.line.DOCJUS = QStringLiteral("NC");
    }
    out.flush();
  } else if (A > 0) {
    // The lambda lets each branch end the row with return once the amount is used up.
    [&] {
      // Without penalties the balance neither shows nor asks for the carried
      // ones, so a payment leaves them where they are.
      const std::int64_t carried = rules.noPenalties ? 0 : M;
      // The penalty on arrears runs from 1 January of the work year to the calculation date. It is
      // added to what is due but never stored in M.
      std::int64_t due = T + carried, pen = 0;
      if (T > 0) {
        pen = LatePenalty(rules.noPenalties, QDate(rules.workYear, 1, 1), date, T);
        due += pen;
      }
      if (due > 0) {
        if (A >= due) {
          out.line.RESTANTA = T;
          out.line.MAJOREST = carried;
          out.line.MAJOR = pen;
          A -= due;
          T = 0;
          M -= carried;
        } else {
          // A partial payment is split in proportion. Arrears and carried penalties each take
          // their rounded share, and the new penalty takes the remainder, so the parts add up
          // exactly to A. Example: A=60, T=80, carried=0, pen=20 gives a ratio of 0.6, RESTANTA 48
          // and MAJOR 12.
          const Currency ratio = Currency::ratio(A, due);
          out.line.RESTANTA = share(ratio, T);
          out.line.MAJOREST = share(ratio, carried);
          out.line.MAJOR = A - out.line.RESTANTA - out.line.MAJOREST;
          A = 0;
          T -= out.line.RESTANTA;
          M -= out.line.MAJOREST;
        }
        out.flush();
      }
      if (A <= 0) return;
      // The split is computed here but only used after the first due date.
      const Installments q = InstallmentSplit(S, R);
      if (R > 0) {
        // Up to the first due date there is no penalty. Paying R−RD closes the year with the
        // reduction, and any excess becomes deposit.
        if (date <= firstDue) {
          if (A >= R - RD) {
            out.line.CURENT = R;
            out.line.REDUCERE = RD;
            out.line.DEPOZIT = A - (R - RD);
            R = 0;
            D += out.line.DEPOZIT;
          } else {
            out.line.CURENT = A;
            R -= A;
          }
          out.flush();
          return;
        }
        // Between the two due dates only the first installment carries a penalty, and a full
        // payment clears R plus that penalty.
        if (date <= secondDue) {
          const std::int64_t pen1 = LatePenalty(rules.noPenalties, firstDue, date, q.first);
          const std::int64_t dueNow = R + pen1;
          if (A >= dueNow) {
            out.line.CURENT = R;
            out.line.MAJOR = pen1;
            out.line.DEPOZIT = A - dueNow;
            R = 0;
            D += out.line.DEPOZIT;
          } else {
            // For a partial payment, the penalty's share is measured against the first installment
            // plus its penalty. Once A reaches that base, the ratio is 1 and the whole penalty is
            // paid. Example: q.first=100, pen1=10, A=55 gives a ratio of 0.5, MAJOR 5 and CURENT
            // 50.
            const std::int64_t base = q.first + pen1;
            const Currency ratio = A < base ? Currency::ratio(A, base) : Currency::whole(1);
            out.line.MAJOR = share(ratio, pen1);
            out.line.CURENT = A - out.line.MAJOR;
            R -= out.line.CURENT;
          }
          out.flush();
          return;
        }
        // After 30 September: each installment with its own penalty. False
        // when the amount ran out on it (the row is done).
        const auto installment = [&](std::int64_t unpaid, const QDate& due) {
          // Each installment's penalty runs from its own due date to the calculation date.
          const std::int64_t pen = LatePenalty(rules.noPenalties, due, date, unpaid);
          const std::int64_t owed = unpaid + pen;
          if (A < owed) {
            out.line.MAJOR = share(Currency::ratio(A, owed), pen);
            out.line.CURENT = A - out.line.MAJOR;
            R -= out.line.CURENT;
            out.flush();
            return false;
          }
          out.line.CURENT = unpaid;
          out.line.MAJOR = pen;
          A -= owed;
          R -= unpaid;
          out.flush();
          return true;
        };
        // The second installment is skipped when the split left it at zero. If both installments
        // are paid, what is left of A falls through to the deposit below.
        if (!installment(q.first, firstDue)) return;
        if (q.second > 0 && !installment(q.second, secondDue)) return;
      }
      // Also reached when R was not positive; the whole remaining payment then becomes deposit.
      if (A > 0) {
        out.line.DEPOZIT = A;
        D += A;
        out.flush();
      }
    }();
  }
  // RD is returned as given, even when the lines granted no reduction.
  return {row.IDRES, S, R, RD, T, D, M};
}

std::optional<OtherTaxUpdate> settleOtherTaxLine(const OtherTaxLine& row, const SettlementRules& rules,
                                                 QList<SettledLine>& lines) {
  const std::int64_t A = row.ACHITAT;
  if (A == 0) return std::nullopt;
  std::int64_t rest = row.REST, amount = row.SUMA;
  SettledLine line{row.GRUPA, documentWord(rules.kind), row.DOCJUS, 0, 0, 0, 0, 0, 0, QString(lineType(rules.kind))};
  // Payment goes to the rest first, and any excess goes to the current amount, capped at SUMA.
  // Example: REST 40, SUMA 100, A 70 gives RESTANTA 40 and CURENT 30, and returns rest 0 and
  // amount 70.
  const std::int64_t over = A - rest;
  if (over >= 0) {
    line.RESTANTA = rest;
    rest = 0;
  } else {
    // A payment below the rest is booked as RESTANTA when it is not negative. A negative one goes
    // to REDUCERE as a positive value when REDUC is at least 1, and to CURENT otherwise. In every
    // case rest -= A.
    if (A >= 0)
      line.RESTANTA = A;
    else if (row.REDUC >= 1)
      line.REDUCERE = -A;
    else
      line.CURENT = A;
    rest -= A;
  }
  if (over > 0) {
    if (over >= amount) {
      line.CURENT = amount;
      amount = 0;
    } else {
      line.CURENT = over;
      amount -= over;
    }
  }
  lines.append(line);
  return OtherTaxUpdate{row.IDDAT, amount, rest};
}

std::optional<DebitUpdate> settleDebitLine(const DebitLine& row, const SettlementRules& rules,
                                           QList<SettledLine>& lines) {
  const std::int64_t A = row.ACHITAT;
  if (A == 0) return std::nullopt;
  // C is the current debit and P its penalty.
  const std::int64_t C = row.SUMAC, P = row.MAJOR;
  SettledLine line{row.GRUPA, documentWord(rules.kind), row.DOCJUS, 0, 0, 0, 0, 0, 0, QString(lineType(rules.kind))};
  std::int64_t left = C;
  const std::int64_t over = A - C - P;
  // A payment covering both pays P in full and puts the rest, overpayment included, in CURENT,
  // leaving a negative remainder. Example: C=100, P=20, A=150 gives CURENT 130 and left −30.
  if (over >= 0) {
    line.MAJOR = P;
    line.CURENT = A - P;
    left = -over;
  } else if (A >= 0) {
    // A partial payment is split by C's share of C+P. Example: C=80, P=20, A=50 gives CURENT 40,
    // MAJOR 10 and left 40.
    line.CURENT = share(Currency::ratio(A, C + P), C);
    line.MAJOR = A - line.CURENT;
    left = C - line.CURENT;
  } else {
    // A negative payment raises the remaining debit by its size.
    line.CURENT = A;
    left = C - A;
  }
  lines.append(line);
  return DebitUpdate{row.IDDEB, left};
}

Settlement settle(const Balance& balance, const SettlementRules& rules) {
  Settlement s;
  // Every tax row yields a balance update; other-tax and debit rows yield one only when something
  // was paid.
  for (const TaxLine& row : balance.taxes) s.balances.append(settleTaxLine(row, rules, s.lines));
  for (const OtherTaxLine& row : balance.others)
    if (const auto update = settleOtherTaxLine(row, rules, s.lines)) s.otherTaxes.append(*update);
  for (const DebitLine& row : balance.debits)
    if (const auto update = settleDebitLine(row, rules, s.lines)) s.debits.append(*update);
  return s;
}

}  // namespace dajdor::collect
