// The table of commands, in the order the help lists them.
#include "cli.h"

namespace dajdor::cli {

// A function-local static, so the table is built once on first call. Its order is both the help's
// order and findCommand's search order, so with a repeated name the first entry wins.
const QList<Command>& commands() {
  static const QList<Command> table{transferCommand(),     balanceCommand(), cashRegisterCommand(),
                                    paymentsListCommand(), centraliserCommand(), addTaxCommand(),
                                    fixedQuantityCommand(), payCommand(),      receiptCommand(),
                                    cancelCommand(),       noticesCommand(),   certificateCommand(),
                                    listingCommand(),
                                    summonsCommand(),      summonsPrintCommand(), summonsConfirmCommand(),
                                    summonsCancelCommand(), summonsListCommand(), garnishmentCommand(),
                                    confirmationAddCommand(), confirmationPrintCommand(),
                                    confirmationDeleteCommand(), confirmationNextNumberCommand(),
                                    patrimVenCommand(),    importRegisterCommand(), backupCommand(),
                                    restoreCommand(),      checkArchiveCommand(), newYearCommand()};
  return table;
}

}  // namespace dajdor::cli
