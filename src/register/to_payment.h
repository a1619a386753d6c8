// The register window's two buttons of the debt generation, as operations:
// "A&dauga Gospodaria (ROL) la plata" for the taxpayer shown and "Adauga toate
// &Localitatile la plata" for the whole register, with their checks, questions
// and messages. Unattended (after the daily import) nothing is asked or told.
#pragma once

#include "register/transfer_to_debts.h"

#include <QDateTime>

#include <optional>

namespace dajdor::reg {

struct PaymentRun {
  engine::Database& db;
  QString dataDir;
  SettingsFile& settings;
  const admin::Rates& rates;
  Interaction& ui;
  int workYear = kWorkYear;
  // Who runs it and when: an unattended run writes its refusals and errors to
  // the action log under this user, since nobody sees a message.
  QString user;
  QDateTime now;
};

// AddLaPlata: the shown taxpayer, the village combo's text. True when transferred.
bool AddLaPlata(const PaymentRun& run, const std::optional<Taxpayer>& shown, const QString& villageText);

// AddAllPlata: every taxpayer, village after village of `villages`. The summary,
// or nothing when there was nothing to send, the user said no or it failed.
std::optional<TransferSummary> AddAllPlata(const PaymentRun& run, const QStringList& villages, bool unattended);

}  // namespace dajdor::reg
