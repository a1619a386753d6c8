// dajdor-cli DIR COMMAND ...: the domain's operations on a data directory,
// without a window, acting as a user of its s.mpg with the same rights.
//
// Every command is one entry of the table (commands()): its name, arguments,
// options, summary, the most restricted user level that may run it, and how it
// reads its arguments. The table drives the parsing, the help and the one
// admission step, so every command refuses the same mistakes with the same
// words:
//   1. the command line is read (unknown option, missing value, missing login,
//      the command's own arguments): a problem exits 2 with the command's help;
//   2. the data directory (relative to the current folder) must hold
//      Gospodar.dbf (or be made ready by the command's own preparation) and
//      the user must match s.mpg with a level allowed; otherwise exit 1 with
//      nothing written;
//   3. the command's work runs; what it throws is printed and exits 1.
// Output follows dajdor-sql: results on stdout, one line per problem on stderr.
#pragma once

#include "admin/rates.h"
#include "store/engine/database.h"
#include "store/interaction.h"
#include "users/current_user.h"

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <memory>
#include <optional>

namespace dajdor::cli {

enum ExitCode { Done = 0, Refused = 1, Usage = 2 };

struct Streams {
  QTextStream& out;
  QTextStream& err;
  QTextStream* in = nullptr;  // where "--password -" is read from
};

// The whole command line after the program name.
int run(const QStringList& arguments, Streams streams);
// The help of every command (`command` empty) or of one.
void printHelp(QTextStream& out, const QString& command = {});

struct Option {
  QString name;       // "--out"
  QString valueName;  // "FISIER.xlsx"; empty for a flag
  QString help;
  enum Shown { Required, Optional, InArguments } shown = Optional;  // how the synopsis shows it
};

// The command line as the parser read it.
struct Arguments {
  QStringList positional;
  QMap<QString, QString> values;  // options given, flags with an empty value

  bool has(const QString& option) const { return values.contains(option); }
  QString value(const QString& option) const { return values.value(option); }
};

// What one admitted command works with; the database, the scratch folder and
// the settings copy are made on first use.
class Run {
 public:
  Run(QString dir, CurrentUser user, Streams streams) : dir(std::move(dir)), user(std::move(user)), streams(streams) {}

  const QString dir;  // absolute
  const CurrentUser user;
  const Streams streams;

  engine::Database& db();
  // A temporary folder for work tables and copies; throws StoreError when none can be made.
  QString scratch();
  // The settings as the user's program reads them, loaded from a copy of
  // Dajdor.set in the scratch folder: loading writes the flags that are missing,
  // and commands that only read write nothing to the directory.
  const admin::Rates& settingsCopy();

 private:
  std::unique_ptr<engine::Database> db_;
  std::unique_ptr<QTemporaryDir> scratch_;
  std::optional<admin::Rates> rates_;
};

// What a command made of its arguments: the problem to report (exit 2) or the
// work to do once the user is admitted.
struct Prepared {
  QString problem;
  std::function<int(Run&)> work;

  static Prepared refuse(QString problem) { return {std::move(problem), {}}; }
};

struct Command {
  QString name;
  QString arguments;  // the positional part of the synopsis
  QList<Option> options;
  QString summary;    // lines of the help, without indent
  int mostRestrictedLevel = UserLevel::Cashier;
  QString right;      // "Utilizatorul X nu are dreptul sa <right>."
  std::function<Prepared(const Arguments&)> prepare;
  bool login = true;  // false: the command reads no table and runs without --user/--password
  // Makes DIR ready before the login instead of requiring Gospodar.dbf in it;
  // false (having said why on `err`) refuses the command.
  std::function<bool(const QString& dir, Streams streams)> prepareDirectory = {};
};

const QList<Command>& commands();

// The entries of the table, each beside its work.
Command transferCommand();
Command balanceCommand();
Command cashRegisterCommand();
Command paymentsListCommand();
Command centraliserCommand();
Command addTaxCommand();
Command fixedQuantityCommand();
Command payCommand();
Command receiptCommand();
Command cancelCommand();
Command patrimVenCommand();
Command backupCommand();
Command restoreCommand();
Command checkArchiveCommand();
Command noticesCommand();
Command importRegisterCommand();
Command newYearCommand();
Command certificateCommand();
Command summonsCommand();
Command summonsPrintCommand();
Command summonsConfirmCommand();
Command summonsCancelCommand();
Command summonsListCommand();
Command garnishmentCommand();
Command confirmationAddCommand();
Command confirmationPrintCommand();
Command confirmationDeleteCommand();
Command confirmationNextNumberCommand();
Command listingCommand();

// Argument readers shared by the commands.
QDate parseDay(const QString& text);          // DD.MM.YYYY, invalid otherwise
std::int64_t positiveId(const QString& text);  // 0 when not a whole number above 0

// The rows of a query as dajdor-sql prints a SELECT.
void printRows(engine::ResultSet& rows, QTextStream& out);

// What the domain reports, as lines on stderr; questions get `answer` (NU
// unless the command itself is the confirmation, which is then not printed).
class StreamInteraction : public Interaction {
 public:
  explicit StreamInteraction(QTextStream& err, int answer = Answer::Nu) : err_(err), answer_(answer) {}
  int message(const QString& title, const QString& text, int buttons, MessageKind kind) override;
  void problem(const QString& text, const QString& field) override;
  void progressStart(const QString&, int) override {}
  void progressStep(int) override {}
  void progressEnd() override {}

 private:
  QTextStream& err_;
  int answer_;
};

}  // namespace dajdor::cli
