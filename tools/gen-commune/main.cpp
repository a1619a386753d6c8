// gen-commune N DIR [SEED] [--year Y]: writes a synthetic data directory of N
// taxpayers of fiscal year Y (2014 when not given) for demonstrations and
// benchmarks; a directory of an earlier year is what a new year takes over.
#include "commune_generator.h"
#include "commune_settings.h"

#include <chrono>
#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string_view>
#include <vector>

namespace {

bool parseCount(std::string_view text, std::uint64_t& out) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc() && end == text.data() + text.size();
}

// The years whose rates and penalty rules the program knows.
bool parseYear(std::string_view text, int& out) {
  std::uint64_t year = 0;
  if (!parseCount(text, year) || year < 2000 || year > 2099) return false;
  out = static_cast<int>(year);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> positional;
  std::optional<int> workYear;
  bool understood = true;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg != "--year") {
      positional.push_back(arg);
    } else if (int year = 0; !workYear && i + 1 < argc && parseYear(argv[i + 1], year)) {
      workYear = year;
      ++i;
    } else {
      understood = false;
    }
  }
  std::uint64_t taxpayers = 0;
  gencommune::GeneratorOptions options;
  if (!understood || (positional.size() != 2 && positional.size() != 3) || !parseCount(positional[0], taxpayers) ||
      taxpayers == 0 || taxpayers > 2000000 || (positional.size() == 3 && !parseCount(positional[2], options.seed))) {
    std::cerr << "Utilizare: gen-commune N DIRECTOR [SAMANTA] [--year AN]\n"
                 "  scrie in DIRECTOR (nou sau gol) o comuna sintetica de N contribuabili (1..2000000)\n"
                 "  din anul fiscal AN (2000..2099; implicit 2014).\n";
    return 2;
  }
  options.taxpayers = taxpayers;
  if (workYear) options.year = *workYear;
  // Statements name tables by full path: a relative DIR would be taken twice.
  const std::string dir = std::filesystem::absolute(positional[1]).lexically_normal().string();
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (error || !std::filesystem::is_directory(dir)) {
    std::cerr << "gen-commune: directorul " << dir << " nu poate fi creat sau nu este un director.\n";
    return 1;
  }
  try {
    const auto start = std::chrono::steady_clock::now();
    engine::Database db(dir);
    const auto counts = gencommune::generateCommune(db, options);
    gencommune::writeCommuneSettings(db, dir, workYear);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    for (const auto& [file, rows] : counts) std::cout << file << '\t' << rows << '\n';
    std::cout << "Timp: " << seconds << " s\n";
  } catch (const std::exception& e) {
    std::cerr << "gen-commune: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
