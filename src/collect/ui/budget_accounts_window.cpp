/*
 * Reads the budget accounts, showing any failure to the user under the given title and returning
 * nothing in that case.
 */
#include "collect/ui/budget_accounts_window.h"

#include "admin/ui/budget_codes_window.h"
#include "store/sql_helpers.h"

namespace dajdor::collect {

std::optional<BudgetAccounts> readBudgetAccounts(PaymentContext& payment, Interaction& ui, const QString& title) {
  try {
    return BudgetAccounts::read(payment.data);
  } catch (const std::exception& e) {
    ui.error(title, sql::message(e));
    return std::nullopt;
  }
}

std::optional<BudgetAccounts> editBudgetCodes(PaymentContext& payment, Interaction& ui, const QString& title,
                                              QWidget* parent) {
  // The code window runs to its end first, and the accounts are read afterwards so that edits made
  // there are included.
  admin::BudgetCodesWindow codes(payment.data, payment.settings, ui, parent);
  codes.showList();
  return readBudgetAccounts(payment, ui, title);
}

}  // namespace dajdor::collect
