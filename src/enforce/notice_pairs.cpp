/*
 * Builds the placeholder pairs of one notice: heading keys, then a block numbered from 1 for each
 * tax group, then the fixed taxes and the debits that still have something to pay. Several keys
 * are appended one after another under the same name: each group's "[Detalii" n "]", "[Taxe]" and
 * "[DEBITE]". For a body line, such a run of equal keys makes the line repeat, each copy taking
 * the next value. An empty list still gets one filler pair, so its model line shows a dash instead
 * of the bare placeholder.
 */
#include "enforce/notice_pairs.h"

namespace dajdor::enforce {
namespace {

QString amount(std::int64_t value) { return QString::number(value); }
QString day(const QDate& date) { return date.toString(QStringLiteral("dd.MM.yyyy")); }
// numbered("[SOLD", 2) gives "[SOLD2]".
QByteArray numbered(const char* key, qsizetype n) { return QByteArray(key) + QByteArray::number(n) + "]"; }

// Trims and ignores case, so " fizica " matches "FIZICA".
bool is(const QString& stored, const char* expected) {
  return stored.trimmed().compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

void addGroup(NoticePairs& pairs, qsizetype n, const collect::TaxLine& line, const QList<NoticeItem>& items) {
  pairs.append({numbered("[GRUPA", n), line.GRUPA});
  // A group in credit shows the credit alone.
  const std::int64_t balance = line.RAM1 + line.CUR1;
  const bool inCredit = balance < 0;
  pairs.append({numbered("[SOLD", n), amount(inCredit ? -balance : 0)});
  pairs.append({numbered("[REST", n), amount(inCredit ? 0 : line.RAM1)});
  pairs.append({numbered("[CURENT", n), amount(inCredit ? 0 : line.CUR1)});
  pairs.append({numbered("[PENAL", n), amount(line.MAJOR1)});
  pairs.append({numbered("[TOTAL", n), amount(line.DEPLATA)});
  const QByteArray details = numbered("[Detalii", n);
  const qsizetype before = pairs.size();
  // Items match on the group text exactly as stored, with no trimming; each match adds one more
  // value under the same key.
  for (const NoticeItem& item : items)
    if (item.group == line.GRUPA) pairs.append({details, item.text});
  if (pairs.size() == before) pairs.append({details, "- - -"});
}

// Name, justifying document and date, then an RTF tab, then the amount to pay.
RtfValue fixedTaxText(const collect::OtherTaxLine& line) {
  return RtfValue()
      .text(line.DENUM + " " + line.DOCJUS + " din " + day(line.DINDATA) + "  : ")
      .control("tab")
      .text(amount(line.DEPLATA) + " lei.");
}

RtfValue debitText(const collect::DebitLine& line) {
  return RtfValue()
      .text(line.DENUM + " " + line.DOCJUS + " / " + day(line.DINDATA) + "  : ")
      .control("tab")
      .text("restanta : " + amount(line.SUMAC))
      .control("tab")
      .text("majorari : " + amount(line.MAJOR))
      .control("tab")
      .text("total :" + amount(line.DEPLATA) + " lei.");
}

}  // namespace

bool NoticeTaxpayer::naturalPerson() const { return is(TIP, "FIZICA"); }
bool NoticeTaxpayer::noPenalties() const { return is(NOTAX, "DA"); }

// noticeItemText("Teren", "2", "ha") gives "Teren   : 2ha;"; the unit follows the quantity with no
// space.
QString noticeItemText(const QString& name, const QString& quantity, const QString& unit) {
  return name + "   : " + quantity + unit + ";";
}

NoticePairs noticePairs(const NoticeHeading& heading, const NoticeTaxpayer& taxpayer, std::int64_t number,
                        const collect::Balance& due, const QList<NoticeItem>& items) {
  NoticePairs pairs{
      {"[Judet]", heading.townHall.county},
      {"[PRIMARIA]", heading.townHall.name},
      {"[Nr]", amount(number)},
      {"[Data]", day(heading.registrationDate)},
      {"[CUI]", heading.townHall.fiscalCode},
      {"[NumeP]", taxpayer.NUMEP},
      {"[CNP]", taxpayer.CNP},
      {"[TIPCNP]", taxpayer.naturalPerson() ? "C.N.P." : "C.F."},
      {"[ROL]", taxpayer.ROL},
      {"[Localitate]", heading.village},
      {"[Judet]", heading.townHall.county},
      {"[Total]", amount(due.total)},
  };
  // Groups are numbered from 1 in the order of due.taxes, so the third tax line fills "[GRUPA3]"
  // and the rest of its block.
  for (qsizetype p = 0; p < due.taxes.size(); ++p) addGroup(pairs, p + 1, due.taxes[p], items);

  const qsizetype beforeTaxes = pairs.size();
  for (const collect::OtherTaxLine& line : due.others)
    if (line.DEPLATA != 0) pairs.append({"[Taxe]", fixedTaxText(line)});
  if (pairs.size() == beforeTaxes) pairs.emplaceBack("[Taxe]", " - ");

  const qsizetype beforeDebits = pairs.size();
  for (const collect::DebitLine& line : due.debits)
    if (line.DEPLATA != 0) pairs.append({"[DEBITE]", debitText(line)});
  // Keys are matched ignoring ASCII case, so "[Debite]" reaches the same model placeholder that
  // "[DEBITE]" does.
  if (pairs.size() == beforeDebits) pairs.emplaceBack("[Debite]", " - ");
  return pairs;
}

}  // namespace dajdor::enforce
