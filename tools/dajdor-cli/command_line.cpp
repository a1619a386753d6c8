// Reading a command line against the table, the generated help, and the one
// admission step every command passes.
#include "cli.h"

#include "store/sql_helpers.h"
#include "store/text_rules.h"
#include "users/users_file.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace dajdor::cli {
namespace {

// Both login options are marked Required so the synopsis shows them without brackets; loginOptions
// puts them ahead of a command's own options, and only for commands whose login is true.
const Option kUser{"--user", "NAME", "utilizatorul din s.mpg", Option::Required};
const Option kPassword{"--password", "PW", "parola; \"-\": citita de la intrarea standard", Option::Required};
// The synopsis wraps before a line would pass 100 characters, and each continuation line is
// indented by two spaces.
constexpr int kHelpWidth = 100;

// Linear search of the table. It returns null for an unknown or empty name, which printHelp takes
// as a request for every command.
const Command* findCommand(const QString& name) {
  for (const Command& c : commands())
    if (c.name == name) return &c;
  return nullptr;
}

// The login options a command takes.
QList<Option> loginOptions(const Command& c) { return c.login ? QList<Option>{kUser, kPassword} : QList<Option>{}; }

// The pieces come in this order: program and DIR with the name, then the login options, the
// positional text, and the command's own options. InArguments options are skipped because the
// arguments text already names them, and Optional ones are bracketed.
QString synopsis(const Command& c) {
  QStringList pieces{"dajdor-cli DIR " + c.name};
  for (const Option& o : loginOptions(c)) pieces.append(o.name + " " + o.valueName);
  if (!c.arguments.isEmpty()) pieces.append(c.arguments);
  for (const Option& o : c.options) {
    if (o.shown == Option::InArguments) continue;
    const QString item = o.valueName.isEmpty() ? o.name : o.name + " " + o.valueName;
    pieces.append(o.shown == Option::Required ? item : "[" + item + "]");
  }
  QStringList lines{pieces.takeFirst()};
  for (const QString& piece : pieces) {
    // A piece starts a new line when it would not fit together with its joining space. For
    // example, a line of 95 characters and "--out FILE" (10) give 95+1+10=106, which is over 100,
    // so the piece goes on a new line. A single piece wider than 100 still stays whole.
    if (lines.last().size() + 1 + piece.size() > kHelpWidth) lines.append("  " + piece);
    else lines.last() += " " + piece;
  }
  return lines.join('\n');
}

// The full listing passes withOptions false, so each command there shows only its synopsis and
// summary; the option table appears only in one command's help.
void printCommandHelp(QTextStream& out, const Command& c, bool withOptions) {
  out << synopsis(c) << "\n";
  for (const QString& line : c.summary.split('\n')) out << "  " << line << "\n";
  if (!withOptions) return;
  const QList<Option> options = loginOptions(c) + c.options;
  if (options.isEmpty()) return;
  qsizetype width = 0;
  // The column width is the longest "name value" pair, trimmed so flags do not carry a trailing
  // blank. Help text starts two columns after it; for example, "--password PW" is 13 characters
  // wide, so its help starts at column 15 after the indent.
  for (const Option& o : options) width = std::max(width, (o.name + " " + o.valueName).trimmed().size());
  for (const Option& o : options)
    out << "    " << (o.name + " " + o.valueName).trimmed().leftJustified(width + 2) << o.help << "\n";
}

const char* const kConventions =
    "Parola: --password PW, --password - (citita de la intrarea standard) sau variabila de mediu DAJDOR_PASSWORD;\n"
    "  o parola data ca argument se vede in lista proceselor masinii.\n"
    "DIR poate fi relativ la directorul curent. dajdor-cli COMANDA --help arata ajutorul unei comenzi.\n"
    "Coduri de iesire: 0 comanda a rulat, 1 refuzata sau esuata (fara nimic scris), 2 linie de comanda neinteleasa.\n";

// The option a failed parse stumbled on, as it was typed.
QString offendingOption(const QStringList& arguments, const QCommandLineParser& parser) {
  // Unknown names come back without dashes, so each typed argument has its leading dashes and
  // anything from "=" stripped before comparing; "--outt=x" matches "outt". When nothing matches,
  // the last argument is shown instead, or nothing when the list is empty.
  for (const QString& unknown : parser.unknownOptionNames())
    for (const QString& a : arguments)
      if (a.startsWith('-') && a.section('=', 0, 0).remove(QRegularExpression("^-+")) == unknown) return a;
  return arguments.isEmpty() ? QString() : arguments.last();  // an option whose value is missing
}

struct Reading {
  Arguments arguments;
  QString user, password;
  QString problem;
};

// ParseAsLongOptions makes "-user" read like "--user". The names are registered without their two
// dashes. A program name is prepended because parse() skips the first element.
Reading read(const Command& command, const QStringList& rest, QTextStream* in) {
  Reading r;
  QCommandLineParser parser;
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  const QList<Option> all = loginOptions(command) + command.options;
  for (const Option& o : all) parser.addOption(QCommandLineOption(o.name.mid(2), o.help, o.valueName));
  if (!parser.parse(QStringList{"dajdor-cli"} + rest)) {
    r.problem = "Optiune necunoscuta sau fara valoare: " + offendingOption(rest, parser);
    return r;
  }
  r.arguments.positional = parser.positionalArguments();
  // Only the command's own options go into Arguments, keyed with their dashes; user and password
  // stay in Reading.
  for (const Option& o : command.options)
    if (parser.isSet(o.name.mid(2))) r.arguments.values.insert(o.name, parser.value(o.name.mid(2)));
  // Commands without a login stop here, with user, password and problem all left empty.
  if (!command.login) return r;
  r.user = parser.value("user");
  // A --password value wins, "-" takes one line from the input stream, and no option falls back to
  // DAJDOR_PASSWORD. With "-" but no stream, the password stays null and is reported below.
  if (!parser.isSet("password")) r.password = qEnvironmentVariable("DAJDOR_PASSWORD");
  else if (parser.value("password") != "-") r.password = parser.value("password");
  else if (in) r.password = in->readLine();
  // An explicitly empty password counts as given; only a missing --user or a null password is a
  // problem.
  if (!parser.isSet("user") || r.password.isNull()) r.problem = "Lipsesc --user sau --password.";
  return r;
}

// Checks for Gospodar.dbf among the files of DIR; on refusal it says that nothing was modified.
bool isDataDirectory(const QString& dir, Streams streams) {
  if (QFileInfo(dir).isDir() && !QDir(dir).entryList({"Gospodar.dbf"}, QDir::Files).isEmpty())  // any case of the name
    return true;
  streams.err << "Directorul " << dir
              << " nu este un director de date Dajdor (nu contine Gospodar.dbf); nu a fost modificat nimic.\n";
  return false;
}

// The checks run in order: the users file exists, the name and password match, then the level.
// Users whose level number is above the command's mostRestrictedLevel are refused, so smaller
// numbers carry more rights.
std::optional<CurrentUser> checkLogin(const QString& dir, const Reading& r, const Command& command, Streams streams) {
  const UsersFile users = UsersFile::inDirectory(dir);
  if (!users.exists()) {
    streams.err << "Directorul " << dir << " nu are fisierul de utilizatori " << UsersFile::kFileName << ".\n";
    return std::nullopt;
  }
  CurrentUser user;
  // As the login input gives them: blanks cleaned, both cut to the field's length.
  user.name = CleanSpaces(r.user).left(UsersFile::kFieldLength);
  user.password = r.password.left(UsersFile::kFieldLength);
  // A users file that cannot be read is reported with its own message, and the login is refused.
  try {
    if (!checkUser(users.read(), user)) {
      streams.err << "Utilizator sau parola gresita.\n";
      return std::nullopt;
    }
  } catch (const UsersFileError& e) {
    streams.err << e.message() << "\n";
    return std::nullopt;
  }
  if (user.level > command.mostRestrictedLevel) {
    streams.err << "Utilizatorul " << user.name << " nu are dreptul sa " << command.right << ".\n";
    return std::nullopt;
  }
  return user;
}

// The problem line goes to stderr, followed by the command's full help, or every command's help
// when the command is unknown; the exit code is 2.
int usage(const QString& problem, const Command* command, Streams streams) {
  streams.err << problem << "\n";
  if (command) printCommandHelp(streams.err, *command, true);
  else printHelp(streams.err);
  return Usage;
}

}  // namespace

// An empty or unknown name lists every command in short form. The conventions block always ends
// the help.
void printHelp(QTextStream& out, const QString& name) {
  if (const Command* c = findCommand(name)) {
    printCommandHelp(out, *c, true);
  } else {
    for (const Command& c : commands()) printCommandHelp(out, c, false);
  }
  out << kConventions;
}

// Everything about the command line is settled before DIR is touched. Usage mistakes therefore
// exit 2 without looking at the directory, and the directory is checked before any login.
int run(const QStringList& arguments, Streams streams) {
  if (arguments.isEmpty()) {
    printHelp(streams.out);
    return Done;
  }
  // --help or -h anywhere wins and exits 0. "dajdor-cli transfer --help" names the command first,
  // while "dajdor-cli DIR transfer --help" names it second; an unknown name shows every command.
  if (arguments.contains("--help") || arguments.contains("-h")) {
    printHelp(streams.out, findCommand(arguments.value(0)) ? arguments.value(0) : arguments.value(1));
    return Done;
  }
  // A single argument is only DIR, with no command.
  if (arguments.size() < 2) return usage("Dati directorul de date si comanda.", nullptr, streams);
  const Command* command = findCommand(arguments[1]);
  if (!command) return usage("Comanda necunoscuta: " + arguments[1], nullptr, streams);

  const Reading reading = read(*command, arguments.mid(2), streams.in);
  if (!reading.problem.isEmpty()) return usage(reading.problem, command, streams);
  const Prepared prepared = command->prepare(reading.arguments);
  if (!prepared.problem.isEmpty()) return usage(prepared.problem, command, streams);

  // DIR is resolved against the current folder and cleaned, so Run always receives an absolute
  // path.
  const QString dir = QDir::cleanPath(QDir::current().absoluteFilePath(arguments[0]));
  // A command's own preparation replaces the Gospodar.dbf check; either one failing exits 1 after
  // having reported why.
  if (command->prepareDirectory ? !command->prepareDirectory(dir, streams) : !isDataDirectory(dir, streams))
    return Refused;
  // Commands without a login run as a default CurrentUser.
  const std::optional<CurrentUser> user =
      command->login ? checkLogin(dir, reading, *command, streams) : std::optional<CurrentUser>(CurrentUser{});
  if (!user) return Refused;
  // Exceptions thrown while building Run or doing the work are printed and exit 1; exceptions
  // thrown by prepare are not caught here.
  try {
    Run admitted(dir, *user, streams);
    return prepared.work(admitted);
  } catch (const std::exception& e) {
    streams.err << sql::message(e) << "\n";
    return Refused;
  }
}

}  // namespace dajdor::cli
