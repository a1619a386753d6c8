// The register CONFIRM of debts other institutions sent the town hall to
// collect, each confirmed back with a numbered document. The number "CONFNR"
// and the identifier "IDCONF" are taken as register_numbers.h describes; only
// the newest confirmation may be deleted, checked against the table inside the
// deleting transaction.
#pragma once

#include "collect/payment_context.h"
#include "enforce/classification_items.h"
#include "enforce/enforcement_context.h"
#include "store/interaction.h"

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <variant>

namespace dajdor::enforce {

// A row of CONFIRM.
struct Confirmation {
  std::int64_t IDCONF = 0, IDGOS = 0, NRCONF = 0;
  QDate DATACONF;
  std::int64_t BORDNR = 0;
  QDate BORDATA;
  QString ROL, CODCL, NUMEDEST, ADRDEST, LOCDEST;
  std::int64_t ADRNR = 0;
  QDate ADRDATA;
  std::int64_t SUMA = 0;
  QString NATCL, NUMEP, ADRESA, SATUL;
};

// What "Adaugare Confirmare de primire debit" gathers.
struct ConfirmationEntry {
  QString village;  // SatulX
  QString role;     // the taxpayer chosen in that village
  std::int64_t amount = 0;
  QDate date;
  std::int64_t bordereauNumber = 0;
  QDate bordereauDate;
  ClassificationItem classification;
  QString addresseeName, addresseeLocality, addresseeAddress;
  std::int64_t letterNumber = 0;
  QDate letterDate;
};

// "Adauga Confirmare": the entry checked as "Am ales" checks it (the problem's
// field names the dialog's input), then stored with the next identifier and
// number in one transaction. Throws engine::Error when a table cannot be read
// or written; nothing is stored then.
std::variant<Confirmation, collect::Problem> AddConfirmation(EnforcementContext& context,
                                                             const ConfirmationEntry& entry,
                                                             Interaction& interaction);

// "Sterge Confirmare": only the newest (by date and number) may go, and only
// after the operator agrees. False, told through `interaction`, otherwise.
bool DeleteConfirmation(EnforcementContext& context, std::int64_t IDCONF, Interaction& interaction);

// The number the next confirmation gets, and "Stabileste numarul Confirmarii".
std::int64_t nextConfirmationNumber(EnforcementContext& context);
std::optional<collect::Problem> SetNextConfirmationNumber(EnforcementContext& context, std::int64_t number);

// The register by date and number, newest last.
QList<Confirmation> readConfirmations(engine::Database& data, const QString& dataDir);
std::optional<Confirmation> readConfirmation(engine::Database& data, const QString& dataDir, std::int64_t IDCONF);

}  // namespace dajdor::enforce
