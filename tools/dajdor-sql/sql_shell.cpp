/*
 * Runs a single SQL statement against the dBase tables of one data directory and prints the
 * outcome. printHelp only writes the usage text. run does the work and returns the process exit
 * status: 0 on success, 1 on any failure.
 */
#include "sql_shell.h"

#include "store/engine/database.h"
#include "store/engine/result_text.h"

#include <filesystem>
#include <ostream>

namespace dajdor_sql {

void printHelp(std::ostream& out) {
  out << "dajdor-sql DIR \"STATEMENT\"\n"
         "  Runs one SQL statement on the dBase tables of the data directory DIR.\n"
         "  A table is named by its path in double quotes; a name without a\n"
         "  directory is found in DIR (\"Gospodar.dbf\").\n"
         "  SELECT prints a header line and one line per row, fields separated by\n"
         "  tabs; any other statement prints the number of rows it changed.\n"
         "Example:\n"
         "  dajdor-sql Data \"SELECT SATUL, Count(*) AS NR FROM \\\"Gospodar.dbf\\\" GROUP BY SATUL\"\n";
}

// Every failure goes to err and returns 1: a missing directory, or any std::exception thrown while
// opening the database or running the statement. isQuery picks the output form. A query writes its
// rows tab-separated; any other statement prints the count execute returns, followed by " rows".
int run(const std::string& directory, const std::string& statement, std::ostream& out, std::ostream& err) {
  try {
    if (!std::filesystem::is_directory(directory)) {
      err << "Directorul de date nu exista: " << directory << '\n';
      return 1;
    }
    engine::Database db(directory);
    if (engine::Database::isQuery(statement)) {
      const auto rows = db.query(statement);
      engine::writeTabSeparated(*rows, out);
    } else {
      out << db.execute(statement) << " rows\n";
    }
    return 0;
  } catch (const std::exception& e) {
    err << e.what() << '\n';
    return 1;
  }
}

}  // namespace dajdor_sql
