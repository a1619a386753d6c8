// Garnishment addresses ("Popriri") to the taxpayer's bank or employer: the
// summons lines at a date, each with its debit and the budget account its
// group is paid into, written from "PopBanca2.rtf" or "PopAngaj2.rtf".
// Nothing is stored; the document is the only result.
#pragma once

#include "collect/payment_context.h"
#include "collect/taxpayer_header.h"
#include "enforce/enforcement_context.h"
#include "enforce/rtf_replace.h"
#include "enforce/summons_rows.h"
#include "store/interaction.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace dajdor::enforce {

enum class Garnishee { Bank, Employer };

// The model of the data directory for the garnishee.
QString garnishmentModelPath(const QString& dataDir, Garnishee garnishee);

// A summons line with its debit (arrears and current amount) and account.
struct GarnishmentLine {
  SummonsLine line;
  std::int64_t DEBIT = 0;
  QString CONTT;
  friend bool operator==(const GarnishmentLine&, const GarnishmentLine&) = default;
};

// The lines with the account of each group from CODCL: CODCLF for a natural
// person, CODCLJ otherwise; empty for a group CODCL does not hold.
QList<GarnishmentLine> garnishmentLines(engine::Database& data, const QString& dataDir, const SummonsRows& rows,
                                        bool naturalPerson);

// What the operator types in "Popriri" (TAddNrTitlu).
struct GarnishmentTitle {
  QString NrTitlu, NumeTert, SediuTert;
};
// A title number is required (spaces cleaned).
std::optional<collect::Problem> garnishmentTitleProblem(const GarnishmentTitle& title);
// Asks for the title; nothing when the operator gives up.
using GarnishmentTitleQuestion = std::function<std::optional<GarnishmentTitle>()>;

// IssueGarnishment for taxpayer IDGOS at `today`: refused, told through
// `interaction`, when nothing is overdue, the title is not given or the model
// is missing; otherwise writes the address into `document` (its destination
// chosen), opens it and returns its lines. Throws engine::Error when a table
// cannot be read.
std::optional<QList<GarnishmentLine>> IssueGarnishment(EnforcementContext& context, std::int64_t IDGOS,
                                                       const QDate& today, Garnishee garnishee,
                                                       const GarnishmentTitleQuestion& askTitle,
                                                       Interaction& interaction, TRTFReplace& document);

// PrintGarnishment: the address from `model` over the whole file from its
// "Jude" line on; false when it could not be written.
bool PrintGarnishment(TRTFReplace& document, const EnforcementContext& context, const collect::TaxpayerHeader& taxpayer,
                      const QList<GarnishmentLine>& lines, const GarnishmentTitle& title, const QDate& today,
                      const QString& model);

}  // namespace dajdor::enforce
