// Summons and enforcement titles: issuing one (the Somatii row, its SomDet
// lines and the number in one transaction), then marking it communicated or
// cancelled. A summons is never deleted.
#pragma once

#include "collect/payment_context.h"
#include "enforce/enforcement_context.h"
#include "enforce/rtf_replace.h"
#include "enforce/summons_rows.h"
#include "store/interaction.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>

namespace dajdor::enforce {

// A row of Somatii.
struct Summons {
  std::int64_t IDSOM = 0, IDGOS = 0, NR = 0;
  QDate DINDATA;
  std::int64_t SUMA = 0;
  QDate DATACONF;  // invalid while not communicated
  QString TIPCONF, ANULAT, OBS;

  bool cancelled() const { return ANULAT.trimmed() == QLatin1String("DA"); }
};

// "IDSOM, IDGOS, NR, ..." and a row read from a query selecting at least them.
QString summonsFields();
Summons summonsFrom(const engine::RowSource& row);

std::optional<Summons> readSummons(engine::Database& data, const QString& dataDir, std::int64_t IDSOM);

// The operator's look at the lines before the summons is stored (TSomConfirm):
// true to issue it.
using SummonsConfirmation = std::function<bool(const SummonsRows&)>;

// IssueSummons for taxpayer IDGOS at `today`: refused (told through
// `interaction`, nothing stored) while a communicated summons of his is not
// cancelled, when nothing is overdue, when the operator declines or when the
// model is missing. Otherwise stores the summons, prints it through `document`
// (its destination chosen) and returns its IDSOM. Throws engine::Error when a
// table cannot be read or written; nothing is stored then.
std::optional<std::int64_t> IssueSummons(EnforcementContext& context, std::int64_t IDGOS, const QDate& today,
                                         Interaction& interaction, const SummonsConfirmation& confirm,
                                         TRTFReplace& document);

// "Confirmare": the summons was communicated on `date` by `way` ("POSTA" or
// "INTERNET"); again overwrites both. Refused before the issue date + 2 days.
QStringList summonsWays();
QDate earliestCommunication(const Summons& summons);
std::optional<collect::Problem> ConfirmSummons(engine::Database& data, const QString& dataDir, std::int64_t IDSOM,
                                               const QDate& date, const QString& way);

// "Anuleaza": the summons is cancelled for `reason` (spaces cleaned, more than
// 2 and at most 32 characters); again replaces the reason.
constexpr int kReasonLength = 32;
std::optional<collect::Problem> CancelSummons(engine::Database& data, const QString& dataDir, std::int64_t IDSOM,
                                              const QString& reason);
// The reasons already used, for the choice of a new one.
QStringList cancellationReasons(engine::Database& data, const QString& dataDir);

}  // namespace dajdor::enforce
