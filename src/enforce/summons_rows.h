// The lines of a summons and enforcement title: what a taxpayer owes past its
// due date, from the collections window's balance at the summons date. Held in
// memory; the garnishment addresses are built from the same lines.
#pragma once

#include "collect/balance.h"
#include "collect/taxpayer_header.h"
#include "enforce/enforcement_context.h"
#include "store/interaction.h"
#include "store/version.h"

#include <QDate>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

namespace dajdor::enforce {

// A line as SomDet stores it.
struct SummonsLine {
  QString GRUPA;
  QDate TERMEN;
  std::int64_t RAMASITA = 0, CURENT = 0, ACCESORII = 0;
  QString DOCJUS;  // fixed taxes only

  std::int64_t total() const { return RAMASITA + CURENT + ACCESORII; }
  friend bool operator==(const SummonsLine&, const SummonsLine&) = default;
};

struct SummonsRows {
  QList<SummonsLine> lines;
  std::int64_t total = 0;  // whole lei
};

// Per tax group: the arrears with the penalties that are not the year's, and
// each instalment already due at `today` with its own penalties; then every
// fixed tax. Individual debits are not part of a summons. `balance` is the
// collections window's, computed at `today` with `noPenalties`.
SummonsRows BuildSummonsRows(const collect::Balance& balance, bool noPenalties, const QDate& today,
                             int workYear = kWorkYear);

// What taxpayer IDGOS has overdue at `today`, his balance computed as the
// collections window computes it. Nothing, told under `title`, when he is
// unknown or nothing is overdue. Throws engine::Error when a table cannot be read.
struct Overdue {
  collect::TaxpayerHeader taxpayer;
  SummonsRows rows;
};
std::optional<Overdue> readOverdue(EnforcementContext& context, std::int64_t IDGOS, const QDate& today,
                                   const QString& title, Interaction& interaction);

// The printed form holds 20 lines; more are issued only when the operator
// agrees.
constexpr int kSummonsFormLines = 20;
bool SummonsLinesAccepted(const SummonsRows& rows, Interaction& interaction);

}  // namespace dajdor::enforce
