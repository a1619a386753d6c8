// bench-engine DIR [--samples K] [--inserts N] [--durable D]
// (bench-engine --cold engine|sqlite PATH: one cold COUNT(*) of Chitante, run by
// the benchmark itself in a new process)
//
// Runs the statements the program runs on a data directory (made by
// gen-commune) through the engine and, in the same run and interleaved, the
// same statements on SQLite holding the same rows with indexes on the same
// keys; prints the medians, their ratio and the engine's memory.
//
// DIR is not changed: the benchmark works on a copy in the temporary folder.
// The SQLite reference is a file with its default durable settings (a journal
// and a sync per statement, as the engine does) and a page cache large enough
// to hold it, as the engine holds its tables in memory.
#include "bench_report.h"
#include "process_memory.h"
#include "sqlite_mirror.h"

#include "store/engine/database.h"
#include "store/engine/sql_text.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

using bench::Goal;
using bench::Measurement;

// Command-line settings: samples is the number of draws for each per-taxpayer read and each
// batched update, inserts is the size of the single-transaction insert batch, and durable is the
// number of statements run and synced one by one.
struct Options {
  fs::path directory;
  int samples = 1000;
  int inserts = 10000;
  int durable = 100;  // statements synced one by one cost a disk flush each
};

// Expects the directory first, then name/value pairs; atoi turns a non-numeric value into 0, which
// the positivity check rejects along with negative values and zero.
bool parseOptions(int argc, char** argv, Options& options) {
  if (argc < 2) return false;
  options.directory = argv[1];
  for (int i = 2; i + 1 < argc; i += 2) {
    const std::string name = argv[i];
    const int value = std::atoi(argv[i + 1]);
    if (value <= 0) return false;
    if (name == "--samples")
      options.samples = value;
    else if (name == "--inserts")
      options.inserts = value;
    else if (name == "--durable")
      options.durable = value;
    else
      return false;
  }
  // An even argc means every option name has a value; for example, "DIR --samples" gives argc 3,
  // so the loop never runs and parsing fails, while "DIR --samples 5" gives argc 4 and succeeds.
  return argc % 2 == 0;
}

// Deterministic keys: the same taxpayers and rows on every run.
class Keys {
 public:
  explicit Keys(std::uint64_t seed) : state_(seed) {}
  // A SplitMix64 step: the state advances by a fixed increment and is then mixed, so the sequence
  // depends only on the seed, and the modulo keeps the result in [0, n); n must be positive.
  std::int64_t below(std::int64_t n) {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return static_cast<std::int64_t>((z ^ (z >> 31)) % static_cast<std::uint64_t>(n));
  }

 private:
  std::uint64_t state_;
};

double elapsedMicros(const std::function<void()>& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

// Adds up the sizes of the regular files at the top level of the directory only; subdirectories
// are not followed.
std::int64_t tableBytes(const fs::path& directory) {
  std::int64_t bytes = 0;
  for (const auto& entry : fs::directory_iterator(directory))
    if (entry.is_regular_file()) bytes += static_cast<std::int64_t>(entry.file_size());
  return bytes;
}

// The reference dialect quotes texts with single quotes.
std::string singleQuoted(std::string text) {
  // Every double quote in the text is replaced, including quotes inside string values, so this is
  // applied only to fragments whose quotes all delimit literals.
  for (auto& c : text)
    if (c == '"') c = '\'';
  return text;
}

// First and last day of a month of 2014, the year gen-commune's payments fall in.
std::pair<engine::DayNumber, engine::DayNumber> monthOf2014(int month) {
  engine::DayNumber first = 0, last = 0;
  engine::dayFromDate(2014, month, 1, first);
  // The last day is the day before the first of the next month, and December rolls over into
  // January 2015; for example, month 2 gives 1 Feb 2014 and 1 Mar 2014 minus one, which is 28 Feb.
  engine::dayFromDate(month == 12 ? 2015 : 2014, month == 12 ? 1 : month + 1, 1, last);
  return {first, last - 1};
}

// One statement in both dialects: the engine names tables by quoted file and
// writes dates as "dd.MM.yyyy"; the reference names tables plainly and keeps
// dates as day numbers.
struct StatementPair {
  std::string engine, reference;
};

class Bench {
 public:
  // Only a reference to the options is kept, so the Options object must outlive the Bench.
  Bench(const Options& options, const fs::path& data, const fs::path& referenceFile)
      : options_(options), data_(data), referenceFile_(referenceFile) {}

  // measureMemory must come first because it creates db_, which buildReference reads to fill
  // SQLite. The statements that add rows to Datorii come after the reads whose row counts they
  // would change, and the whole-table writes come last because they rewrite every Chitante row.
  void run() {
    measureMemory();
    buildReference();
    // These counts bound the random keys: IDGOS values are drawn in 1..taxpayers and IDDAT values
    // in 1..debts.
    const std::int64_t taxpayers = countRows("Gospodar.dbf");
    const std::int64_t debts = countRows("Datorii.dbf");

    perTaxpayer("Datorii rows of a taxpayer", taxpayers, [](std::int64_t id) {
      return StatementPair{"SELECT * FROM " + engine::sql::table("Datorii.dbf") + " WHERE IDGOS=" + engine::sql::number(id),
                           "SELECT * FROM Datorii WHERE IDGOS=" + std::to_string(id)};
    });
    perTaxpayer("SoldCalc rows of a taxpayer", taxpayers, [](std::int64_t id) {
      return StatementPair{"SELECT * FROM " + engine::sql::table("SoldCalc.dbf") + " WHERE IDGOS=" + engine::sql::number(id),
                           "SELECT * FROM SoldCalc WHERE IDGOS=" + std::to_string(id)};
    });
    perTaxpayer("Chitante lines of a taxpayer, by date", taxpayers, [](std::int64_t id) {
      return StatementPair{"SELECT * FROM " + engine::sql::table("Chitante.dbf") + " WHERE IDGOS=" +
                               engine::sql::number(id) + " ORDER BY DATAI, IDCHIT",
                           "SELECT * FROM Chitante WHERE IDGOS=" + std::to_string(id) + " ORDER BY DATAI, IDCHIT"};
    });
    perTaxpayer("Payment sums of a taxpayer per group", taxpayers, [](std::int64_t id) {
      const std::string body =
          "SUM(RESTANTA) AS TREST, SUM(MAJOREST) AS TMAJORREST, SUM(DEPOZIT) AS TDEPOZIT, SUM(CURENT) AS TCURENT, "
          "SUM(MAJOR) AS TMAJOR, SUM(REDUCERE) AS TREDUCERE FROM ";
      const std::string where = " WHERE IDGOS=" + std::to_string(id) +
                                " AND (GRUPA=\"Impozit pe cladiri\" OR GRUPA=\"Impozit pe teren intravilan\""
                                " OR GRUPA=\"Impozit pe teren extravilan\" OR GRUPA=\"Impozit pe mijloace de transport\")"
                                " GROUP BY GRUPA";
      return StatementPair{"SELECT GRUPA, " + body + engine::sql::table("Chitante.dbf") + where,
                           singleQuoted("SELECT GRUPA, " + body + "Chitante" + where)};
    });
    // Both sides receive the same new values; for example, id 200 sets SUMA to 6 (200 % 97) and
    // REST to 5 (200 % 13).
    const auto update = [](std::int64_t id) {
      const std::string set = " SET SUMA=" + std::to_string(id % 97) + ", REST=" + std::to_string(id % 13) +
                              " WHERE IDDAT=" + std::to_string(id);
      return StatementPair{"UPDATE " + engine::sql::table("Datorii.dbf") + set, "UPDATE Datorii" + set};
    };
    // A single generator serves both update runs, so the synced run continues the key sequence
    // instead of repeating the keys of the batched run.
    Keys updateKeys(11);
    writes("UPDATE one Datorii row by IDDAT, in a transaction", Goal::PerTaxpayer, options_.samples, Batch::OneTransaction,
           Report::Median, [&](int) { return update(updateKeys.below(debts) + 1); });
    writes("UPDATE one Datorii row by IDDAT, on its own (synced)", Goal::WithinRatio, options_.durable,
           Batch::EachOnItsOwn, Report::Median, [&](int) { return update(updateKeys.below(debts) + 1); });

    // Run i covers month i % 12 + 1, so twelve runs cover January to December; the warm-up uses
    // make(0), which is January. The engine receives dates through quoteDate, while SQLite
    // compares plain day numbers.
    wholeTable("Chitante of one month, TIP IN (C, O), GROUP BY four keys", 12, [](int i) {
      const auto [first, last] = monthOf2014(i % 12 + 1);
      const std::string select = "SELECT DATAI, INCANUME, SERIA, GRUPA, COUNT(*) AS NR, SUM(TOTAL) AS TOTAL FROM ";
      const std::string group = " AND TIP IN (\"C\", \"O\") GROUP BY DATAI, INCANUME, SERIA, GRUPA";
      return StatementPair{select + engine::sql::table("Chitante.dbf") + " WHERE DATAI>=" + engine::sql::quoteDate(first) +
                               " AND DATAI<=" + engine::sql::quoteDate(last) + group,
                           select + "Chitante WHERE DATAI>=" + std::to_string(first) + " AND DATAI<=" +
                               std::to_string(last) + singleQuoted(group)};
    });
    wholeTable("Datorii FULL JOIN Gospodar, land groups, ORDER BY five keys", 5, [](int) {
      const std::string columns = "SELECT G.SATUL, G.ROL, G.NUMEP, D.GRUPA, D.DENUM, D.SUMA, D.REST FROM ";
      const std::string rest =
          " ON D.IDGOS=G.IDGOS WHERE D.GRUPA IN (\"Impozit pe teren intravilan\", \"Impozit pe teren extravilan\")"
          " ORDER BY G.SATUL, G.ROL, D.GRUPA, D.DENUM, D.IDDAT";
      return StatementPair{columns + engine::sql::table("Datorii.dbf") + " D FULL JOIN " +
                               engine::sql::table("Gospodar.dbf") + " G" + rest,
                           columns + "Datorii D FULL JOIN Gospodar G" + singleQuoted(rest)};
    });
    villageCopies();
    wholeTable("Chitante of one month, GROUP BY GRUPA", 12, [](int i) {
      const auto [first, last] = monthOf2014(i % 12 + 1);
      const std::string select = "SELECT GRUPA, COUNT(*) AS NR, SUM(TOTAL) AS TOTAL FROM ";
      return StatementPair{select + engine::sql::table("Chitante.dbf") + " WHERE DATAI>=" + engine::sql::quoteDate(first) +
                               " AND DATAI<=" + engine::sql::quoteDate(last) + " GROUP BY GRUPA",
                           select + "Chitante WHERE DATAI>=" + std::to_string(first) + " AND DATAI<=" +
                               std::to_string(last) + " GROUP BY GRUPA"};
    });
    wholeTable("Gospodar JOIN Datorii ORDER BY SATUL, ROL", 5, [](int) {
      const std::string columns = "SELECT G.SATUL, G.ROL, G.NUMEP, D.GRUPA, D.DENUM, D.SUMA, D.REST FROM ";
      const std::string rest = " ON G.IDGOS=D.IDGOS ORDER BY G.SATUL, G.ROL";
      return StatementPair{columns + engine::sql::table("Gospodar.dbf") + " G JOIN " +
                               engine::sql::table("Datorii.dbf") + " D" + rest,
                           columns + "Gospodar G JOIN Datorii D" + rest};
    });

    // New IDDAT values start at one past the row count and keep increasing across both insert
    // runs, so no id is inserted twice.
    std::int64_t nextDebt = debts + 1;
    writes(std::to_string(options_.inserts) + " INSERTs into Datorii, one transaction (total)", Goal::WithinRatio,
           options_.inserts, Batch::OneTransaction, Report::Total, [&](int) { return insertDebt(nextDebt++); });
    writes("INSERT into Datorii, on its own (synced)", Goal::WithinRatio, options_.durable, Batch::EachOnItsOwn,
           Report::Median, [&](int) { return insertDebt(nextDebt++); });
    coldStatement(taxpayers);
    coldProcess();
    wholeTableWrites();

    bench::printReport(std::cout, "Engine against SQLite, " + std::to_string(taxpayers) + " taxpayers", results_,
                       memory_, bulk_);
  }

 private:
  // The engine's memory for the tables the statements touch: resident growth
  // after one statement of each kind, and the peak while they ran.
  void measureMemory() {
    // fileBytes counts every regular file in the data directory, not only the four tables queried
    // below.
    memory_.fileBytes = tableBytes(data_);
    bench::resetPeakMemory();
    const auto before = bench::currentMemory();
    db_ = std::make_unique<engine::Database>(data_.string());
    // One lookup on each table and each key loads the tables and builds the indexes before the
    // memory is read again.
    for (const char* table : {"Gospodar.dbf", "Datorii.dbf", "SoldCalc.dbf", "Chitante.dbf"})
      bench::consume(*db_->query("SELECT * FROM " + engine::sql::table(table) + " WHERE IDGOS=1"));
    bench::consume(*db_->query("SELECT * FROM " + engine::sql::table("Datorii.dbf") + " WHERE IDDAT=1"));
    bench::consume(*db_->query("SELECT G.SATUL, G.ROL, D.SUMA FROM " + engine::sql::table("Gospodar.dbf") + " G JOIN " +
                               engine::sql::table("Datorii.dbf") + " D ON G.IDGOS=D.IDGOS ORDER BY G.SATUL, G.ROL"));
    const auto after = bench::currentMemory();
    memory_.residentDelta = after.residentBytes - before.residentBytes;
    memory_.anonymousDelta = after.anonymousBytes - before.anonymousBytes;
    // Measured from the resident size before the database was opened, so this is how far the peak
    // rose above that starting point.
    memory_.peakDelta = after.peakBytes - before.residentBytes;
  }

  // One village's debts copied into a work table, as the listings of a village
  // make them; each run copies another village.
  void villageCopies() {
    std::string fields;
    // Builds "(NAME TYPE, NAME TYPE, ...": the first field gets the opening parenthesis and the
    // statement below closes it.
    for (const engine::FieldDesc& f : db_->fields("Datorii.dbf")) fields += (fields.empty() ? "(" : ", ") + columnDefinition(f);
    db_->execute("CREATE TABLE " + engine::sql::table("DatSat.dbf") + " " + fields + ")");
    // WHERE 0 copies Datorii's columns into an empty table on the SQLite side.
    reference_->exec("CREATE TABLE DatSat AS SELECT * FROM Datorii WHERE 0");
    std::vector<std::string> villages;
    const auto names = db_->query("SELECT DISTINCT SATUL FROM " + engine::sql::table("Gospodar.dbf"));
    for (std::size_t r = 0; r < names->rowCount(); ++r) villages.push_back(names->value(r, 0).toString());
    // Run i copies villages[i % size], so the warm-up and the first timed run both copy the first
    // village; DatSat is never emptied, so it grows with each run.
    wholeTable("INSERT ... SELECT of one village's Datorii into a work table", 5, [&](int i) {
      const std::string village = villages[static_cast<std::size_t>(i) % villages.size()];
      return StatementPair{"INSERT INTO " + engine::sql::table("DatSat.dbf") + " SELECT * FROM " +
                               engine::sql::table("Datorii.dbf") + " WHERE SATUL=" + engine::sql::quote(village),
                           "INSERT INTO DatSat SELECT * FROM Datorii WHERE SATUL=" + singleQuoted(engine::sql::quote(village))};
    });
  }

  // 'C' maps to CHAR, 'D' maps to DATE, and every other type maps to DECIMAL; for example, a type
  // 'N' field named SUMA with length 12 and 2 decimals gives "SUMA DECIMAL(12,2)".
  static std::string columnDefinition(const engine::FieldDesc& f) {
    if (f.type == 'C') return f.name + " CHAR(" + std::to_string(f.length) + ")";
    if (f.type == 'D') return f.name + " DATE";
    return f.name + " DECIMAL(" + std::to_string(f.length) + "," + std::to_string(f.decimals) + ")";
  }

  // The first statement of a new process on a cold Chitante, start and exit of the
  // process included: what a listing started on its own waits for.
  void coldProcess() {
    Measurement m{"First statement on a cold Chitante (whole process, COUNT(*))", Goal::WithinRatio};
    // The five rounds alternate engine and SQLite, and each spawns a fresh process, so neither
    // side gains from a cache the other has filled.
    for (int i = 0; i < 5; ++i) {
      m.engine.micros.push_back(elapsedMicros([&] { runChild("engine", data_); }));
      m.reference.micros.push_back(elapsedMicros([&] { runChild("sqlite", referenceFile_); }));
    }
    m.rows = 1;
    results_.push_back(std::move(m));
  }

  static void runChild(const char* side, const fs::path& path) {
    // The arguments are kept in local strings because posix_spawn takes non-const char*;
    // /proc/self/exe starts this same executable again in its --cold mode.
    std::string self = "/proc/self/exe", mode = "--cold", which = side, target = path.string();
    char* argv[] = {self.data(), mode.data(), which.data(), target.data(), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self.c_str(), nullptr, nullptr, argv, environ) != 0)
      throw std::runtime_error("cannot start a cold run");
    int status = 0;
    // A child that fails to start, is killed by a signal or exits with a non-zero status aborts
    // the whole benchmark.
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
      throw std::runtime_error(std::string("the cold run of ") + side + " failed");
  }

  // Whole-table copies and updates, as the new-year takeover, the backup and the
  // register import make them.
  void wholeTableWrites() {
    const std::string receipts = engine::sql::table("Chitante.dbf");
    std::string fields;
    for (const engine::FieldDesc& f : db_->fields("Chitante.dbf")) fields += (fields.empty() ? "(" : ", ") + columnDefinition(f);
    // The copy is made on the engine side only, and before the update below, so it copies
    // Chitante's original values.
    db_->execute("CREATE TABLE " + engine::sql::table("ChitCopie.dbf") + " " + fields + ")");
    bulk("INSERT ... SELECT * copying Chitante into a new table", "ChitCopie.dbf",
         "INSERT INTO " + engine::sql::table("ChitCopie.dbf") + " SELECT * FROM " + receipts);
    bulk("UPDATE of every Chitante row", "Chitante.dbf", "UPDATE " + receipts + " SET TOTAL=TOTAL+1");
  }

  // Records the size of the written file after the statement and the peak's rise above the
  // resident size measured just before it.
  void bulk(const std::string& name, const char* file, const std::string& statement) {
    bench::resetPeakMemory();
    const auto before = bench::currentMemory();
    const auto start = std::chrono::steady_clock::now();
    db_->execute(statement);
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const auto after = bench::currentMemory();
    bulk_.push_back({name, static_cast<std::int64_t>(fs::file_size(data_ / file)), after.peakBytes - before.residentBytes,
                     took.count()});
  }

  void buildReference() {
    reference_ = std::make_unique<bench::SqliteDb>(referenceFile_.string());
    // A negative cache_size is in KiB, which gives SQLite a page cache of about 4 GB.
    reference_->exec("PRAGMA cache_size=-4000000");
    for (const char* table : {"Gospodar", "Datorii", "SoldCalc", "Chitante"})
      bench::mirrorTable(*db_, std::string(table) + ".dbf", *reference_, table);
    // Index names come from the text with its parentheses replaced; for example, "Gospodar(IDGOS)"
    // becomes "ix_Gospodar_IDGOS_".
    for (const char* index : {"Gospodar(IDGOS)", "Datorii(IDGOS)", "Datorii(IDDAT)", "SoldCalc(IDGOS)", "Chitante(IDGOS)"}) {
      std::string name = std::string("ix_") + index;
      for (auto& c : name)
        if (c == '(' || c == ')') c = '_';
      reference_->exec("CREATE INDEX " + name + " ON " + index);
    }
    // Gathers statistics so that SQLite's planner chooses among the new indexes.
    reference_->exec("ANALYZE");
  }

  std::int64_t countRows(const std::string& table) {
    return db_->query("SELECT COUNT(*) AS N FROM " + engine::sql::table(table))->value(0, 0).toInt();
  }

  // Runs both sides of one statement, engine first, and records the times.
  void runPair(const StatementPair& pair, Measurement& m, double& rows) {
    std::size_t engineRows = 0;
    m.engine.micros.push_back(elapsedMicros([&] {
      if (pair.engine.starts_with("SELECT")) {
        auto result = db_->query(pair.engine);
        bench::consume(*result);
        engineRows = result->rowCount();
      } else {
        engineRows = static_cast<std::size_t>(db_->execute(pair.engine));
      }
    }));
    std::size_t referenceRows = 0;
    m.reference.micros.push_back(elapsedMicros([&] { referenceRows = reference_->run(pair.reference); }));
    if (referenceRows != engineRows) ++m.disagreements;
    rows += static_cast<double>(engineRows);
  }

  // One untimed run of both sides: the first use of a key builds the engine's
  // index (the cold case is measured on its own) and grows the heap.
  void warmUp(const StatementPair& pair) {
    Measurement ignored{"", Goal::None};
    double rows = 0;
    runPair(pair, ignored, rows);
  }

  // The fixed seed gives every per-taxpayer statement the same key sequence, and each key is sent
  // to both sides.
  void perTaxpayer(const std::string& name, std::int64_t keyCount, const std::function<StatementPair(std::int64_t)>& make) {
    Measurement m{name, Goal::PerTaxpayer};
    Keys keys(20140101);
    double rows = 0;
    warmUp(make(1));
    for (int i = 0; i < options_.samples; ++i) runPair(make(keys.below(keyCount) + 1), m, rows);
    m.rows = rows / options_.samples;
    results_.push_back(std::move(m));
  }

  void wholeTable(const std::string& name, int runs, const std::function<StatementPair(int)>& make) {
    Measurement m{name, Goal::NoSlower};
    double rows = 0;
    warmUp(make(0));
    // The peak is reset after the warm-up, so the reported growth covers only the timed runs, of
    // both sides, since they share one process.
    bench::resetPeakMemory();
    const auto before = bench::currentMemory();
    for (int i = 0; i < runs; ++i) runPair(make(i), m, rows);
    m.peakDelta = bench::currentMemory().peakBytes - before.residentBytes;
    m.rows = rows / runs;
    results_.push_back(std::move(m));
  }

  enum class Batch { EachOnItsOwn, OneTransaction };
  enum class Report { Median, Total };

  // Statements that change the tables, each side in its own transaction or
  // each statement on its own (then every statement is synced to disk).
  void writes(const std::string& name, Goal goal, int count, Batch batch, Report report,
              const std::function<StatementPair(int)>& make) {
    Measurement m{name, goal};
    std::unique_ptr<engine::Transaction> transaction;
    const bool grouped = batch == Batch::OneTransaction;
    const double engineBegin = elapsedMicros([&] {
      if (grouped) transaction = std::make_unique<engine::Transaction>(*db_);
    });
    const double referenceBegin = elapsedMicros([&] {
      if (grouped) reference_->exec("BEGIN");
    });
    double rows = 0;
    for (int i = 0; i < count; ++i) runPair(make(i), m, rows);
    const double engineCommit = elapsedMicros([&] {
      if (transaction) transaction->commit();
    });
    const double referenceCommit = elapsedMicros([&] {
      if (grouped) reference_->exec("COMMIT");
    });
    // The samples are replaced by a single total, so the median reported is that total.
    if (report == Report::Total) {
      // What a caller waits for: the whole batch, commit included.
      m.engine.micros = {m.engine.total() + engineBegin + engineCommit};
      m.reference.micros = {m.reference.total() + referenceBegin + referenceCommit};
    }
    m.rows = report == Report::Total ? rows : rows / count;
    results_.push_back(std::move(m));
  }

  // A new debt line of the kind the fines dialog inserts.
  static StatementPair insertDebt(std::int64_t id) {
    engine::DayNumber day = 0;
    engine::dayFromDate(2014, 6, 1, day);
    const std::string columns =
        " (IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, DOCJUS, NR, SUMA, REST, REDUC, UM, CANT, REDUCP, SCUTIT, TIP, "
        "SUMA2, RESTINI) VALUES (" +
        std::to_string(id) + ", " + std::to_string(id % 1000 + 1) + ", ";
    const std::string tail = ", \"Vârdeni\", \"" + std::to_string(id % 1000 + 1) +
                             "\", \"Taxa pe pasune\", \"Taxa pe pasune\", \"Contract\", 12, 150, 0, 0, \"buc\", 1, 0, 0, "
                             "\"M\", 150, 0)";
    const std::string referenceTail = singleQuoted(tail);
    return {"INSERT INTO " + engine::sql::table("Datorii.dbf") + columns + engine::sql::quoteDate(day) + tail,
            "INSERT INTO Datorii" + columns + std::to_string(day) + referenceTail};
  }

  // The first statement after opening: the engine reads the table and builds
  // the index it needs; SQLite opens a new connection with an empty cache.
  void coldStatement(std::int64_t taxpayers) {
    Measurement m{"First statement on a cold Datorii (new Database)", Goal::None};
    Keys keys(7);
    double rows = 0;
    for (int i = 0; i < 5; ++i) {
      const std::int64_t id = keys.below(taxpayers) + 1;
      std::size_t found = 0;
      m.engine.micros.push_back(elapsedMicros([&] {
        // The Database is built and destroyed inside the timed lambda, so loading the table,
        // building its index and tearing it down all count.
        engine::Database fresh(data_.string());
        auto result = fresh.query("SELECT * FROM " + engine::sql::table("Datorii.dbf") + " WHERE IDGOS=" +
                                  engine::sql::number(id));
        bench::consume(*result);
        found = result->rowCount();
      }));
      m.reference.micros.push_back(elapsedMicros([&] {
        bench::SqliteDb fresh(referenceFile_.string());
        // The SQLite row count is not compared, so disagreements stay at zero for this
        // measurement.
        fresh.run("SELECT * FROM Datorii WHERE IDGOS=" + std::to_string(id));
      }));
      rows += static_cast<double>(found);
    }
    m.rows = rows / 5;
    results_.push_back(std::move(m));
  }

  const Options& options_;
  fs::path data_, referenceFile_;
  std::unique_ptr<engine::Database> db_;
  std::unique_ptr<bench::SqliteDb> reference_;
  std::vector<Measurement> results_;
  bench::MemoryFigures memory_;
  std::vector<bench::BulkFigures> bulk_;
};

// The child of coldProcess(): opens the directory or the SQLite file and counts.
int coldCount(const std::string& side, const std::string& path) {
  const std::string statement = "SELECT COUNT(*) FROM ";
  if (side == "sqlite") return bench::SqliteDb(path).run(statement + "Chitante") == 1 ? 0 : 1;
  engine::Database db(path);
  return db.query(statement + engine::sql::table("Chitante.dbf"))->rowCount() == 1 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The child mode is checked before the options are parsed, since its arguments do not follow the
  // normal option form.
  if (argc == 4 && std::string(argv[1]) == "--cold") {
    try {
      return coldCount(argv[2], argv[3]);
    } catch (const std::exception& e) {
      std::cerr << "bench-engine --cold: " << e.what() << '\n';
      return 1;
    }
  }
  Options options;
  if (!parseOptions(argc, argv, options) || !fs::is_directory(options.directory)) {
    std::cerr << "Utilizare: bench-engine DIRECTOR [--samples K] [--inserts N] [--durable D]\n"
                 "  DIRECTOR: un director de date scris de gen-commune (nu este modificat).\n";
    return 2;
  }
  // The process id in the folder name keeps runs that happen at the same time apart.
  const fs::path work = fs::temp_directory_path() / ("dajdor-bench-" + std::to_string(::getpid()));
  int status = 0;
  try {
    fs::create_directories(work / "data");
    for (const auto& entry : fs::directory_iterator(options.directory))
      if (entry.is_regular_file()) fs::copy_file(entry.path(), work / "data" / entry.path().filename());
    Bench(options, work / "data", work / "reference.sqlite").run();
  } catch (const std::exception& e) {
    std::cerr << "bench-engine: " << e.what() << '\n';
    status = 1;
  }
  // The work folder is removed even after a failure, because the catch block does not return, and
  // any removal error is ignored.
  std::error_code ignored;
  fs::remove_all(work, ignored);
  return status;
}
