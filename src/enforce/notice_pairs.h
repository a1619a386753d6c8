// The placeholder pairs of one notice of payment, in the order the model's
// lines take them: heading, one block per tax group, fixed taxes, debits.
#pragma once

#include "collect/balance.h"
#include "enforce/rtf_value.h"
#include "report/receipt.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>

#include <cstdint>
#include <utility>

namespace dajdor::enforce {

using NoticePairs = QList<std::pair<QByteArray, RtfValue>>;

// A taxpayer of the run, as selected from Gospodar.
struct NoticeTaxpayer {
  std::int64_t IDGOS = 0;
  QString ROL, NUMEP, CNP, TIP, NOTAX;
  bool naturalPerson() const;  // TIP "FIZICA"
  bool noPenalties() const;    // NOTAX "DA"
};

// What every notice of a run shares.
struct NoticeHeading {
  report::TownHall townHall;
  QString village;
  QDate registrationDate;
};

// An assessed item of a tax group, already as its "[Detalii" n "]" text.
struct NoticeItem {
  QString group;
  QString text;
};
// "DENUM   : CANTUM;" of a Datorii row; `quantity` as stored.
QString noticeItemText(const QString& name, const QString& quantity, const QString& unit);

// The pairs of one notice numbered `number`, on the rows ComputeDue filled.
NoticePairs noticePairs(const NoticeHeading& heading, const NoticeTaxpayer& taxpayer, std::int64_t number,
                        const collect::Balance& due, const QList<NoticeItem>& items);

}  // namespace dajdor::enforce
