// The table of commands, in the order the help lists them.
#include "cli.h"

namespace dajdor::cli {

const QList<Command>& commands() {
  static const QList<Command> table{transferCommand(),     balanceCommand(), cashRegisterCommand(),
                                    paymentsListCommand(), centraliserCommand(), addTaxCommand(),
                                    fixedQuantityCommand(), payCommand(),      receiptCommand(),
                                    cancelCommand(),       noticesCommand(),   listingCommand(),
                                    patrimVenCommand(),
                                    backupCommand(),       restoreCommand(),   checkArchiveCommand()};
  return table;
}

}  // namespace dajdor::cli
