/*
 * Turns the timings collected by the benchmarks into medians, ratios and goal verdicts, and writes
 * them as Markdown. It prints one table row per Measurement, then warnings for statements whose
 * two sides disagreed on row counts, peak-growth lines for the measurements that recorded one, the
 * engine's memory against the tables' size on disk, and each whole-table statement against the
 * table it wrote. ratio() divides the engine's median by the reference's, and goalMet() applies
 * each Goal's thresholds to that ratio and to the engine's median.
 */
#include "bench_report.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <ostream>

namespace bench {
namespace {

std::string fixed(double v, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  return buffer;
}

// Microseconds, or milliseconds once they get large.
std::string duration(double micros) {
  // From 10000 µs the value switches to milliseconds with one decimal, and below 100 µs one
  // decimal is kept; for example, 10000 prints "10.0 ms", 99.5 prints "99.5 µs" and 250 prints
  // "250 µs".
  if (micros >= 10000) return fixed(micros / 1000, 1) + " ms";
  return fixed(micros, micros < 100 ? 1 : 0) + " µs";
}

double megabytes(std::int64_t bytes) { return static_cast<double>(bytes) / (1024.0 * 1024.0); }

}  // namespace

double Samples::median() const {
  if (micros.empty()) return 0;
  std::vector<double> sorted = micros;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t mid = sorted.size() / 2;
  // An even count averages the two middle values; for example, {4,1,3,2} sorts to {1,2,3,4} and
  // gives 2.5.
  return sorted.size() % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
}

double Samples::total() const { return std::accumulate(micros.begin(), micros.end(), 0.0); }

double Measurement::ratio() const {
  const double reference_ = reference.median();
  // A reference median of zero gives a ratio of 0, which passes every ratio goal.
  return reference_ > 0 ? engine.median() / reference_ : 0;
}

bool Measurement::goalMet() const {
  switch (goal) {
    case Goal::PerTaxpayer:
      // The medians are in microseconds, so 1000 here means one millisecond.
      return engine.median() < 1000 && ratio() <= 3;
    case Goal::WithinRatio:
      return ratio() <= 3;
    case Goal::NoSlower:
      return ratio() <= 1;
    case Goal::None:
      return true;
  }
  return true;
}

void printReport(std::ostream& out, const std::string& title, const std::vector<Measurement>& measurements,
                 const MemoryFigures& memory, const std::vector<BulkFigures>& bulk) {
  out << "\n### " << title << "\n\n";
  out << "| Statement | Rows | Engine (median) | SQLite (median) | Ratio | Goal |\n";
  out << "|---|---:|---:|---:|---:|---|\n";
  for (const auto& m : measurements) {
    const char* goal = m.goal == Goal::None ? "-" : m.goalMet() ? "met" : "MISSED";
    out << "| " << m.statement << " | " << fixed(m.rows, m.rows < 10 ? 1 : 0) << " | " << duration(m.engine.median())
        << " | " << duration(m.reference.median()) << " | " << fixed(m.ratio(), 2) << "x | " << goal << " |\n";
  }
  for (const auto& m : measurements)
    if (m.disagreements > 0)
      out << "\nWARNING: " << m.statement << ": " << m.disagreements
          << " executions returned a different number of rows on the two sides.\n";
  const double fileMb = megabytes(memory.fileBytes);
  bool peaks = false;
  for (const auto& m : measurements) {
    // A peakDelta of -1 means the peak was not measured; the heading is printed once, before the
    // first measurement that has one.
    if (m.peakDelta < 0) continue;
    if (!peaks) out << "\nPeak growth of resident memory while each statement ran (both sides, one process):\n";
    peaks = true;
    out << "- " << m.statement << ": +" << fixed(megabytes(m.peakDelta), 1) << " MB\n";
  }
  out << "\nMemory: tables " << fixed(fileMb, 1) << " MB on disk; engine resident +"
      << fixed(megabytes(memory.residentDelta), 1) << " MB (+" << fixed(megabytes(memory.anonymousDelta), 1)
      << " MB besides the files' mapped pages), peak +" << fixed(megabytes(memory.peakDelta), 1)
      << " MB (" << fixed(fileMb > 0 ? megabytes(memory.peakDelta) / fileMb : 0, 2) << "x the files; goal under 3x: "
      << (megabytes(memory.peakDelta) < 3 * fileMb ? "met" : "MISSED") << ").\n";
  if (!bulk.empty()) out << "\nWhole-table statements (peak growth while each ran; goal under 2x the table written):\n";
  for (const auto& b : bulk) {
    const double tableMb = megabytes(b.tableBytes);
    // For example, a 40 MB table written with a 60 MB peak gives 1.5x, which is met.
    const double ratio = tableMb > 0 ? megabytes(b.peakDelta) / tableMb : 0;
    out << "- " << b.statement << ": " << fixed(tableMb, 1) << " MB written in " << fixed(b.seconds, 1) << " s, peak +"
        << fixed(megabytes(b.peakDelta), 1) << " MB (" << fixed(ratio, 2) << "x; " << (ratio < 2 ? "met" : "MISSED")
        << ").\n";
  }
}

}  // namespace bench
