// Alt+letter in the collection windows presses one button: no two buttons of a
// window share their underlined letter.
#include "collect/ui/batch_select_dialog.h"
#include "collect/ui/cancelled_receipts_window.h"
#include "collect/collect_window_fixture.h"
#include "collect/ui/collection_list_dialog.h"
#include "collect/ui/collections_window.h"
#include "collect/ui/debt_details_dialog.h"
#include "collect/ui/line_amounts_dialog.h"
#include "collect/ui/operation_window.h"
#include "collect/payment_window_fixture.h"
#include "collect/ui/payment_without_debt_window.h"
#include "collect/ui/receipt_change_dialog.h"
#include "collect/ui/receipt_history_window.h"
#include "collect/ui/report_range_dialog.h"
#include "collect/ui/taxpayer_search_window.h"
#include "store/qt_printers.h"
#include "support/mnemonics.h"

#include <functional>
#include <memory>

namespace dajdor::testing {
namespace {

using namespace collect;

// Builds each collection window and dialog in turn and expects no letter to be underlined on two
// of its buttons.
TEST_F(CollectWindowTest, EveryButtonLetterOfAWindowIsItsOwn) {
  // The operation window and the payment-without-debt window both take this payment context, built
  // from the same context_.
  PaymentContext payment = PaymentContext::of(context_);
  // The two receipt history windows report through this recording presenter.
  RecordingPresenter presenter;
  // Each entry pairs a title, used only in failure messages, with a factory, so that the windows
  // are built one at a time inside the loop.
  const std::pair<const char*, std::function<std::unique_ptr<QWidget>()>> windows[] = {
      {"Incasari", [&] { return std::make_unique<CollectionsWindow>(context_); }},
      {"Alegere ROL", [&] { return std::make_unique<TaxpayerSearchWindow>(context_); }},
      {"Operare", [&] { return std::make_unique<OperationWindow>(context_, payment); }},
      {"Operatiuni fara debit", [&] { return std::make_unique<PaymentWithoutDebtWindow>(context_, payment); }},
      {"Istoric chitante", [&] { return std::make_unique<ReceiptHistoryWindow>(context_, presenter); }},
      {"Chitante anulate", [&] { return std::make_unique<CancelledReceiptsWindow>(context_, presenter); }},
      {"Detalii debite", [&] { return std::make_unique<DebtDetailsDialog>(context_); }},
      {"Borderouri", [&] { return std::make_unique<BatchSelectDialog>(context_); }},
      {"Lista de incasat", [&] { return std::make_unique<CollectionListDialog>(context_); }},
      {"Rapoarte", [&] { return std::make_unique<ReportRangeDialog>(context_); }},
      {"Modificare chitanta", [&] { return std::make_unique<ReceiptChangeDialog>(ui_); }},
      {"Detalii / Modificari", [&] { return std::make_unique<LineAmountsDialog>(ui_); }},
  };
  for (const auto& [title, make] : windows) {
    // The unique_ptr destroys each window at the end of its iteration, before the next one is
    // built.
    const std::unique_ptr<QWidget> window = make();
    // An empty list means no letter is shared; otherwise the streamed title names the window at
    // fault.
    EXPECT_EQ(sharedMnemonics(window.get()), QStringList()) << title;
  }
}

}  // namespace
}  // namespace dajdor::testing
