/*
 * Builds one synthetic taxpayer's file. It writes the register row, pages 1 to 8 and the vehicle
 * details, and only when the taxpayer has a rol it also writes a year of debts, payments, balances
 * and debits. FileBuilder gathers quantities and taxes into fields while it fills the pages, and
 * makeYearDebts turns those fields into debt lines. makePayments then settles the lines in place:
 * other taxes on their Debt rows and the four main taxes in main_. The write steps run last, so
 * the rows they emit show the year after its payments. Because of this, build's call order is
 * required: the person must come first (legal and exempt flags), page 8 before the debts, and the
 * payments before any write.
 */
#include "taxpayer_file.h"

#include "commune_names.h"
#include "identity_codes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>

namespace gencommune {
namespace {

using engine::DayNumber;

// The success result of dayFromDate is ignored; n starts at 0 so there is always a value to
// return.
DayNumber dayOf(int year, int month, int day) {
  DayNumber n = 0;
  engine::dayFromDate(year, month, day, n);
  return n;
}

// Rounds half away from zero: 2.5 gives 3, -2.5 gives -3, 2.49 gives 2.
int roundLei(double v) { return static_cast<int>(v >= 0 ? std::floor(v + 0.5) : std::ceil(v - 0.5)); }

// A working day between two dates (inclusive), or `from` when there is none.
DayNumber workingDay(RandomSource& rng, DayNumber from, DayNumber to) {
  // An empty or reversed range falls back to `from`. paymentPlan relies on this and later drops
  // such days when they lie past the year's last day.
  if (to < from) return from;
  // At most eight draws. If every one lands on a weekend, `from` is returned even when it is
  // itself a weekend.
  for (int attempt = 0; attempt < 8; ++attempt) {
    const DayNumber d = static_cast<DayNumber>(rng.between(from, to));
    // Day 0 (30.12.1899) was a Saturday.
    const int weekday = ((d % 7) + 7) % 7;  // 0 Saturday, 1 Sunday
    // Weekday 0 and 1 are the weekend, so day 2 (a Monday) is accepted. The double modulo keeps
    // negative day numbers in 0..6.
    if (weekday > 1) return d;
  }
  return from;
}

std::string format(const char* pattern, const std::string& word) {
  // snprintf truncates anything longer than 95 characters. The pattern is expected to take exactly
  // one %s for the word.
  char buffer[96];
  std::snprintf(buffer, sizeof buffer, pattern, word.c_str());
  return buffer;
}

// Indexed together with kOpenLandRates and openLand_; entry l becomes columns L<l+1><zone> of page
// 1.
constexpr const char* kOpenLandNames[11] = {"Teren arabil",
                                            "Pasuni - fanete",
                                            "Vie pe rod",
                                            "Vie pana la intrarea pe rod",
                                            "Livada pe rod",
                                            "Livada pana la intrarea pe rod",
                                            "Fond forestier sau alt teren",
                                            "Teren de constructii",
                                            "Teren neproductiv",
                                            "Teren cu apa, fara amenajari piscicole",
                                            "Teren cu amenajari piscicole"};
// Multiplied by area and zoneFactor. For example, 2 ha of arable land in zone B gives 2 × 40 ×
// 0.95 = 76 lei.
constexpr double kOpenLandRates[11] = {40, 28, 56, 0, 56, 0, 12, 22, 0, 1, 28};  // lei/ha, zone A
constexpr const char* kBuiltLandNames[8] = {"Teren arabil", "Pasune", "Faneata", "Vie",
                                            "Livada",       "Neproductiv", "Padure", "Teren cu ape"};
constexpr double kBuiltLandRates[8] = {28, 21, 21, 46, 53, 0, 28, 15};  // lei/ha, zone A

// Car classes: page column, capacity range, tax per car.
struct CarClass {
  // Pag5 column counting the cars of this class.
  const char* column;
  // Capacity range in cubic centimetres and tax in lei for one car.
  int low, high, tax;
  // Relative weight for rng_.weighted. The weights add to 106, so AUTO2 has 35 of 106.
  int weight;
};
constexpr std::array kCarClasses = {
    CarClass{"AUTO11", 1001, 1200, 48, 5},  CarClass{"AUTO1", 1201, 1400, 56, 30},
    CarClass{"AUTO2", 1401, 1600, 64, 35},  CarClass{"AUTO3", 1601, 1800, 162, 15},
    CarClass{"AUTO4", 1801, 2000, 180, 12}, CarClass{"AUTO5", 2001, 2200, 792, 5},
    CarClass{"AUTO6", 2201, 2400, 864, 2},  CarClass{"AUTO7", 2401, 2600, 936, 1},
    CarClass{"AUTO8", 2601, 2800, 2016, 1},
};

// D, E and any other letter share 0.85.
double zoneFactor(char zone) { return zone == 'A' ? 1.0 : zone == 'B' ? 0.95 : zone == 'C' ? 0.9 : 0.85; }

// A debt line while the year is simulated; becomes a Datorii row.
struct Debt {
  // group and denum together identify an assessed line for openLine; docjus stays empty except for
  // pasture contracts.
  std::string group, denum, um, docjus;
  double quantity = 0;
  int assessed = 0;  // SUMA2
  int initialArrears = 0;  // RESTINI
  int reduction = 0, reductionPercent = 0;
  // 'A' marks lines from the yearly assessment, the only ones openLine reuses. 'M' is a pasture
  // contract added during the year.
  char kind = 'A';
  DayNumber date = 0;
  std::int64_t number = 0;
  // For main groups this is never lowered, because their payments are tracked on MainTax instead.
  int current = 0;  // SUMA, lowered by payments of other taxes
  int arrears = 0;  // REST
};

// One of the four main taxes: debts and balance of the group.
struct MainTax {
  const char* group;
  // Copied from page 8 (arrears, penalties, overpayment) at the start of makePayments.
  int initialArrears = 0, initialPenalties = 0, initialPlus = 0;
  // Running sums of what the receipts settled. paidCurrent also receives paid debits of the same
  // group.
  int paidArrears = 0, paidPenalties = 0, paidCurrent = 0, paidLatePenalty = 0;
};

struct Debit {
  std::string group, docjus, category, denum, page;
  std::int64_t number = 0;
  DayNumber date = 0;
  // amount is negative for a sale. unpaid drops to 0 when the debit is paid.
  int amount = 0, unpaid = 0;
  // Column/value pairs written as CAMPn/VALn.
  std::vector<std::pair<std::string, std::string>> description;
  // Set only for some purchases; sales never get paid.
  bool willPay = false;
};

// A payment plan: on each day, the share of what is still owed.
struct Instalment {
  DayNumber day;
  // A fraction of what is still owed on that day, not of the yearly total.
  double share;
};

class FileBuilder {
 public:
  FileBuilder(RandomSource& rng, const CommuneYear& year, std::size_t index, std::int64_t idgos, std::size_t village,
              const std::string& rol)
      : rng_(rng), year_(year), village_(villages()[village]), index_(index) {
    // Header fields are set before any page is made, because page() stamps IDGOS from the header.
    file_.header.idgos = idgos;
    file_.header.village = village;
    file_.header.rol = rol;
  }

  TaxpayerFile build() {
    makePerson();
    makeOpenLand();
    makeBuildings();
    makeBuiltLand();
    makeVehicles();
    makeUnregisteredVehicles();
    makeOtherTaxes();
    makeArrears();
    // A taxpayer without a rol gets only the register row, pages and vehicle details: no debts,
    // balances, debits or receipts.
    if (!file_.header.rol.empty()) {
      makeYearDebts();
      makeDebits();
      // Must precede the writes: they read SUMA/REST and the MainTax totals as the payments left
      // them.
      makePayments();
      writeDebts();
      writeBalances();
      writeDebits();
    }
    return std::move(file_);
  }

 private:
  TableRecord& page(const char* table) {
    // Linear search by table file name, so each page table appears once per file.
    for (auto& p : file_.pages)
      if (p.layout().file == table) return p;
    // A new page gets IDGOS at once; every other column is set by the make* step that asked for
    // it.
    file_.pages.emplace_back(communeTable(table));
    file_.pages.back().set("IDGOS", file_.header.idgos);
    return file_.pages.back();
  }
  bool legal() const { return file_.header.legal; }
  // Companies pay mostly by bank transfer, some by payment order, the rest at the desk.
  // Companies pay by bank transfer or at the desk; a payment order is a refund,
  // and no deposit is refunded here.
  char legalDocumentKind() { return rng_.unit() < 0.75 ? 'V' : 'C'; }
  // One-letter zone used as a column suffix, e.g. "L1" + "B".
  std::string zone() const { return std::string(1, village_.zone); }
  // jan1(1), January 1 of the previous year, is the default evaluation date of pages 2.
  DayNumber jan1(int yearsBack = 0) const { return dayOf(year_.year - yearsBack, 1, 1); }

  void makePerson() {
    auto& h = file_.header;
    // 6% are companies. legal() depends on this flag, so every later step must run after
    // makePerson.
    h.legal = rng_.chance(0.06);
    if (h.legal) {
      // A company name uses one or two company words, inserted into a randomly picked form
      // pattern.
      const std::string word = std::string(rng_.pick(companyWords())) +
                               (rng_.chance(0.5) ? std::string(" ") + rng_.pick(companyWords()) : "");
      h.name = format(rng_.pick(companyForms()), word);
      h.code = makeCui(static_cast<std::uint32_t>(rng_.between(100000, 39999999)));
    } else {
      const bool male = rng_.chance(0.5);
      h.name = std::string(rng_.pick(surnames())) + " " + (male ? rng_.pick(maleNames()) : rng_.pick(femaleNames()));
      if (rng_.chance(0.15)) h.name += std::string(" ") + (male ? rng_.pick(maleNames()) : rng_.pick(femaleNames()));
      // The CNP day is drawn from 1 to 28, so every month gives a valid date. 80% carry the town
      // hall's county code.
      const int born = static_cast<int>(rng_.between(1925, 1996));
      const int county = rng_.chance(0.8) ? townHall().countyCode : static_cast<int>(rng_.between(1, 52));
      h.code = makeCnp(male ? 1 : 2, born, static_cast<int>(rng_.between(1, 12)), static_cast<int>(rng_.between(1, 28)),
                       county, static_cast<int>(rng_.between(1, 999)));
    }
    h.address = std::string(rng_.pick(streets())) + " nr. " + std::to_string(rng_.between(1, 420));
    // The code is cleared after all its draws, so the draw sequence is the same whether or not it
    // is kept.
    if (rng_.chance(0.01)) h.code.clear();  // code never recorded

    TableRecord g(communeTable("Gospodar.dbf"));
    // Only natural persons can be exempt. The one flag fills all four exemption columns and later
    // skips buildings, built land and vehicles.
    const bool exempt = !h.legal && rng_.chance(0.015);  // veterans and the like
    const char* yesNo = exempt ? "DA" : "NU";
    g.set("IDGOS", h.idgos)
        .set("SATUL", village_.name)
        .set("ROL", h.rol)
        .set("NUMEP", h.name)
        .set("CNP", h.code)
        .set("ADRESA", h.address)
        .set("TIP", h.legal ? "JURIDICA" : "FIZICA")
        .set("SCCLAD", yesNo)
        .set("SCCC", yesNo)
        .set("SCTI", yesNo)
        .set("SCAUTO", yesNo)
        .set("SCTE", rng_.chance(0.02) ? rng_.between(20, 100) : 0)
        .set("OBS", rng_.chance(0.03) ? "Decedat, mostenitorii platesc" : rng_.chance(0.02) ? "Plecat in strainatate" : "")
        .set("NOTAX", rng_.chance(0.01) ? "DA" : "NU");
    exempt_ = exempt;
    // SCTE is read back from the row, so the lei exemption applied to open land is exactly the
    // stored value (20 to 100 lei, or 0).
    openLandExemption_ = static_cast<int>(g.get("SCTE").toInt());
    file_.register_.push_back(std::move(g));
  }

  // Unbuilt land outside the built-up area (page 1).
  void makeOpenLand() {
    auto& p = page("Pag1.dbf");
    // All 55 columns L1A..L11E are written as zero first, so the page has every field even when
    // nothing is owned.
    for (int n = 1; n <= 11; ++n)
      for (char z : std::string("ABCDE")) p.setDecimal("L" + std::to_string(n) + z, 0, 4);
    static constexpr double kChance[11] = {0.8, 0.6, 0.1, 0.02, 0.22, 0.02, 0.25, 0.03, 0.05, 0.01, 0};
    static constexpr double kMaxHa[11] = {4.5, 2, 0.5, 0.3, 1, 0.3, 3, 0.2, 0.5, 1, 0};
    for (int l = 0; l < 11; ++l) {
      // Companies get half the chance but up to twenty times the area. The last use has chance 0
      // and never appears.
      if (!rng_.chance(legal() ? kChance[l] / 2 : kChance[l])) continue;
      const double max = legal() ? kMaxHa[l] * 20 : kMaxHa[l];
      // Area is 0.05 ha plus a share of the maximum, rounded to 4 decimals. For example, unit 0.5
      // on arable land gives 0.05 + 2.25 = 2.3 ha.
      const double ha = std::round((0.05 + rng_.unit() * max) * 10000) / 10000;
      openLand_[l] = ha;
      p.setDecimal("L" + std::to_string(l + 1) + zone(), ha, 4);
    }
  }

  // Buildings and annexes (page 2).
  void makeBuildings() {
    auto& p = page("Pag2.dbf");
    // Defaults for the eight building slots. NR is 1..4 for the first four and -1 for the rest.
    for (int n = 1; n <= 8; ++n) {
      const std::string s = std::to_string(n);
      p.setDecimal("C" + s + "S", 0, 2).set("C" + s + "A", 0).set("C" + s + "C", 1);
      p.set("C" + s + "Z", zone()).set("C" + s + "R", village_.rank).set("NR" + s, n <= 4 ? n : -1);
    }
    for (int n = 1; n <= 12; ++n) {
      const std::string s = std::to_string(n);
      p.set("V" + s, 0).set("AM" + s, "NU").setDate("DINV" + s, jan1(1));
    }
    for (const std::string s : {"", "2"})
      p.setDecimal("CAS" + s, 0, 2).set("CAA" + s, 0).set("CAC" + s, 1).set("CAZ" + s, zone()).set("CAR" + s, village_.rank);
    for (const std::string s : {"1", "2"}) p.set("VA" + s, 0).set("AMA" + s, "NU").setDate("DINVA" + s, jan1(1));

    // Companies are taxed on value and return early, so they never get houses or annexes.
    if (legal()) {
      const int count = rng_.chance(0.6) ? static_cast<int>(rng_.between(1, 3)) : 0;
      for (int j = 1; j <= count; ++j) {
        // 10000 to 30000 lei, in hundreds.
        const std::int64_t value = rng_.between(100, 300) * 100;  // lei; the debt line of the buildings sums them
        const bool amortised = rng_.chance(0.1);
        const DayNumber evaluated = dayOf(static_cast<int>(rng_.between(year_.year - 6, year_.year - 1)), 12, 31);
        const std::string s = std::to_string(j);
        p.set("V" + s, value).set("AM" + s, amortised ? "DA" : "NU").setDate("DINV" + s, evaluated);
        buildingValue_ += static_cast<double>(value);
        // 1% of value, or 0.25% when amortised.
        buildingTax_ += static_cast<double>(value) * (amortised ? 0.0025 : 0.01);
      }
      return;
    }
    const int houses = rng_.chance(0.86) ? (rng_.chance(0.12) ? 2 : 1) : 0;
    for (int i = 1; i <= houses; ++i) {
      // Drawn in half square metres, so the area is 40 to 160 m².
      const double area = static_cast<double>(rng_.between(80, 320)) / 2;  // half square metres
      const int built = static_cast<int>(rng_.between(1930, year_.year - 1));
      const int material = rng_.chance(0.6) ? 0 : 1;
      const std::string s = std::to_string(i);
      p.setDecimal("C" + s + "S", area, 2).set("C" + s + "A", built).set("C" + s + "C", material).set("NR" + s, i);
      double v = area * (material == 0 ? 806 : 201) * zoneFactor(village_.zone);
      // One 5% surcharge per started 50 m² beyond 150: 160 m² gives floor(59.99/50) = 1 block
      // (+5%), 150 m² gives 0.
      const double blocks = std::floor((area - 150 + 49.99) / 50);
      if (blocks > 0) v *= 1 + blocks * 5 / 100;
      const int age = year_.year - built;
      // Over 30 years old loses 10%, over 50 loses 20%.
      if (age > 30) v *= age <= 50 ? 0.9 : 0.8;
      if (i == 2) v *= 1.65;
      // Worked example: 100 m² of material 0 in zone A built in 1990, taxed in 2014. The value is
      // 80600, with no surcharge and no age cut, so the tax is 80.6 lei.
      buildingTax_ += v * 0.001;
      buildingArea_ += area;
    }
    const int annexes = rng_.chance(0.7) ? (rng_.chance(0.25) ? 2 : 1) : 0;
    for (int i = 1; i <= annexes; ++i) {
      const double area = static_cast<double>(rng_.between(16, 120)) / 2;
      const std::string s = i == 1 ? "" : "2";
      p.setDecimal("CAS" + s, area, 2).set("CAA" + s, rng_.between(1950, year_.year - 1));
      // The annex's build year is stored but does not change its tax.
      annexTax_ += area * 201 * zoneFactor(village_.zone) * 0.001;
      annexArea_ += area;
    }
  }

  // Built-up land (page 4).
  void makeBuiltLand() {
    auto& p = page("Pag4.dbf");
    for (char z : std::string("ABCDE")) p.setDecimal(std::string("CC") + z, 0, 4);
    for (int r = 1; r <= 8; ++r)
      for (char z : std::string("ABCDE")) p.setDecimal("AL" + std::to_string(r) + z, 0, 4);
    // 95% of persons and 70% of companies have a yard of 150 to 999 m². Its zone column holds the
    // area.
    if (rng_.chance(legal() ? 0.7 : 0.95)) {
      yard_ = static_cast<double>(rng_.between(150, 999));
      p.setDecimal("CC" + zone(), yard_, 4);
    }
    // Uses 6 and 8 have chance 0.
    static constexpr double kChance[8] = {0.5, 0.1, 0.08, 0.1, 0.25, 0, 0.03, 0};
    static constexpr double kMaxHa[8] = {0.8, 0.5, 0.5, 0.2, 0.3, 0, 0.5, 0};
    for (int r = 0; r < 8; ++r) {
      if (!rng_.chance(kChance[r])) continue;
      builtLand_[r] = std::round((0.02 + rng_.unit() * kMaxHa[r]) * 10000) / 10000;
      p.setDecimal("AL" + std::to_string(r + 1) + zone(), builtLand_[r], 4);
    }
  }

  // Registered vehicles (page 5) and their details.
  void makeVehicles() {
    auto& p = page("Pag5.dbf");
    // Zeroes every Pag5 column except IDGOS; each vehicle below then raises only its own column.
    for (const auto& f : communeTable("Pag5.dbf").fields)
      if (f.name != "IDGOS") p.set(f.name, 0);
    // 38% of persons have cars (8% of them two); 45% of companies do (half of them two).
    const int cars = rng_.chance(legal() ? 0.45 : 0.38) ? (rng_.chance(legal() ? 0.5 : 0.08) ? 2 : 1) : 0;
    std::array<int, kCarClasses.size()> weights{};
    for (std::size_t i = 0; i < kCarClasses.size(); ++i) weights[i] = kCarClasses[i].weight;
    for (int c = 0; c < cars; ++c) {
      const CarClass& cls = kCarClasses[rng_.weighted(weights)];
      // Two cars of the same class share the column, which then reads 2.
      p.set(cls.column, p.get(cls.column).toInt() + 1);
      vehicleLines_.push_back({"Autoturisme cap.cil. " + std::to_string(cls.low) + " - " + std::to_string(cls.high) + " cmc",
                               "buc", 1, cls.tax});
      addVehicleDetail("Autoturisme", static_cast<int>(rng_.between(cls.low, cls.high)));
    }
    if (!legal() && rng_.chance(0.1)) {
      const int capacity = static_cast<int>(rng_.between(25, 45)) * 100;
      p.set("TRAC1", capacity).set("TBUC1", 1);
      // 18 lei per started 200 cmc: 2500 cmc gives 2699 / 200 = 13 steps, so 234 lei.
      vehicleLines_.push_back({"Tractoare inmatriculate 1", "cmc", capacity, 18 * ((capacity + 199) / 200)});
      addVehicleDetail("Tractoare", capacity);
    }
    if (rng_.chance(0.06)) {
      p.set("REM1", 1);
      vehicleLines_.push_back({"Remorci, rulote pana la 1 t", "buc", 1, 8});
      addVehicleDetail("Remorci", 10);
    }
    if (legal() && rng_.chance(0.2)) {
      const int trucks = static_cast<int>(rng_.between(1, 4));
      p.set("G4A", trucks);
      // 1100 lei per truck, one line for all of them, but one detail row each.
      vehicleLines_.push_back({"Vehicule 2 axe,peste 15t,susp.pneum.", "buc", trucks, 1100 * trucks});
      for (int t = 0; t < trucks; ++t) addVehicleDetail("Alte autovehicule", static_cast<int>(rng_.between(6000, 12000)));
    }
  }

  void addVehicleDetail(const char* kind, int capacity) {
    // 33 letters and digits without I, O and Q. sizeof minus 1 leaves out the terminator.
    static constexpr char kVin[] = "ABCDEFGHJKLMNPRSTUVWXYZ0123456789";
    auto serial = [&](int length) {
      std::string s;
      for (int i = 0; i < length; ++i) s += kVin[rng_.below(sizeof kVin - 1)];
      return s;
    };
    TableRecord d(communeTable("AutoDet.dbf"));
    d.set("IDGOS", file_.header.idgos)
        .set("NrDos", "D" + std::to_string(file_.header.idgos) + "/" + std::to_string(file_.vehicles.size() + 1))
        .set("TipAuto", kind)
        .set("Marca", rng_.pick(vehicleMakes()))
        .set("Capacit", capacity)
        .set("Serie", serial(17))
        .set("SerieM", serial(9))
        .set("Obs", "");
    file_.vehicles.push_back(std::move(d));
  }

  // Unregistered vehicles (page 6).
  void makeUnregisteredVehicles() {
    auto& p = page("Pag6.dbf");
    for (int k = 1; k <= 11; ++k) p.set("VN" + std::to_string(k), 0);
    // 1% get one unregistered vehicle of 600 to 2400 cmc; the other VN columns stay zero.
    if (rng_.chance(0.01)) {
      const int capacity = static_cast<int>(rng_.between(6, 24)) * 100;
      p.set("VN1", capacity);
      unregisteredCapacity_ = capacity;
    }
  }

  // Other local taxes (page 7): quantities per tax.
  void makeOtherTaxes() {
    auto& p = page("Pag7.dbf");
    // Order matches kOther in makeYearDebts: concession, lighting, sanitation, fire guard, guard,
    // slow vehicles.
    static constexpr double kChance[6] = {0.03, 0.9, 0.92, 0.8, 0.7, 0.05};
    for (int k = 0; k < 6; ++k) {
      int quantity = 0;
      // Only sanitation (index 2) has a count: 1 to 6, or up to 40 for companies. Every other tax
      // is 0 or 1.
      if (rng_.chance(kChance[k])) quantity = k == 2 ? static_cast<int>(rng_.between(1, legal() ? 40 : 6)) : 1;
      p.set("LIN" + std::to_string(k + 1), quantity);
      otherQuantity_[k] = quantity;
    }
  }

  // Arrears brought from earlier records (page 8).
  void makeArrears() {
    auto& p = page("Pag8.dbf");
    for (int k = 1; k <= 11; ++k) p.set("LIN" + std::to_string(k), 0);
    for (int k = 1; k <= 4; ++k) p.set("PEN" + std::to_string(k), 0).set("SOLD" + std::to_string(k), 0);
    // 20% are debtors. Each main tax of a debtor has arrears 55% of the time; otherwise any
    // taxpayer has a 2% chance of an overpayment on that tax instead.
    const bool debtor = rng_.chance(0.2);
    for (int k = 0; k < 4; ++k) {
      if (debtor && rng_.chance(0.55)) {
        const int arrears = static_cast<int>(rng_.between(5, legal() ? 20000 : 600));
        mainArrears_[k] = arrears;
        // Carried penalties are 10% to 60% of the arrears, rounded.
        mainPenalties_[k] = roundLei(arrears * (0.1 + rng_.unit() * 0.5));
      } else if (rng_.chance(0.02)) {
        mainPlus_[k] = static_cast<int>(rng_.between(5, 100));
      }
      p.set("LIN" + std::to_string(k + 1), mainArrears_[k])
          .set("PEN" + std::to_string(k + 1), mainPenalties_[k])
          .set("SOLD" + std::to_string(k + 1), mainPlus_[k]);
    }
    // At most one other-tax arrear, in LIN5..LIN11. Its index k matches kArrearsLines in
    // makeYearDebts.
    if (rng_.chance(0.08)) {
      const int k = static_cast<int>(rng_.below(7));
      otherArrears_[k] = static_cast<int>(rng_.between(10, 300));
      p.set("LIN" + std::to_string(k + 5), otherArrears_[k]);
    }
  }

  Debt& openLine(const std::string& group, const std::string& name) {
    // Only 'A' lines are reused, so a pasture contract is never merged into an assessed line.
    for (auto& d : debts_)
      if (d.kind == 'A' && d.group == group && d.denum == name) return d;
    Debt d;
    d.group = group;
    d.denum = name;
    d.date = jan1();
    // The returned reference points into debts_. The next push_back can move it, so use it before
    // opening another line.
    debts_.push_back(d);
    return debts_.back();
  }
  void assess(const std::string& group, const std::string& name, const std::string& um, double quantity, double tax,
              int reductionPercent) {
    // Rounded first, so a tax under 0.5 lei creates no line at all. This is why unused land types
    // leave no debt rows.
    const int t = roundLei(tax);
    if (t == 0) return;
    Debt& d = openLine(group, name);
    d.um = um;
    d.quantity = quantity;
    d.assessed = t;
    d.reductionPercent = reductionPercent;
    // Reduction comes from the rounded tax: 76 lei at 10% gives 7.6, rounded to 8.
    d.reduction = roundLei(reductionPercent * t / 100.0);
  }

  // The lines the debt generation writes from the pages, in its order.
  void makeYearDebts() {
    // Natural persons get a 10% reduction on land, buildings and vehicles; companies get none.
    const int bonus = legal() ? 0 : 10;
    const double factor = zoneFactor(village_.zone);
    int exemption = openLandExemption_;
    for (int l = 0; l < 11; ++l) {
      double tax = openLand_[l] * kOpenLandRates[l] * factor;
      // The lei exemption is used up across the lines in page order. With 100 lei and a 76 lei
      // tax, the tax becomes 0 and 24 remains. With 50 lei against 76, the tax is 26 and nothing
      // remains.
      if (exemption > 0) {
        const double left = exemption - tax;
        tax = left >= 0 ? 0 : -left;
        exemption = left >= 0 ? static_cast<int>(left) : 0;
      }
      assess(kOpenLand, kOpenLandNames[l], "ha", openLand_[l], tax, bonus);
    }
    if (!exempt_) {
      if (legal())
        assess(kBuildings, "Cladiri", "Lei-Val.", buildingValue_, buildingTax_, 0);
      else
        assess(kBuildings, "Cladiri", "mp", buildingArea_, buildingTax_, bonus);
      assess(kBuildings, "Cladiri-Anexe", "mp", annexArea_, annexTax_, bonus);
      static constexpr double kYardRates[4] = {0.0711, 0.0533, 0.0355, 0.0178};
      assess(kBuiltLand, "Curti-constructii", "mp", yard_, yard_ * kYardRates[village_.zone - 'A'], bonus);
      for (int r = 0; r < 8; ++r)
        assess(kBuiltLand, kBuiltLandNames[r], "ha", builtLand_[r], builtLand_[r] * kBuiltLandRates[r] * factor, bonus);
      for (const auto& v : vehicleLines_) assess(kVehicles, v.name, v.um, v.quantity, v.tax, bonus);
    }
    // 4 lei per started 200 cmc: 600 cmc gives 799 / 200 = 3 steps, so 12 lei. This applies even
    // to exempt taxpayers.
    if (unregisteredCapacity_ > 0)
      assess("Auto neinmatriculate", "Vehicule neinmatriculate pana la 4800 cmc", "cmc", unregisteredCapacity_,
             4.0 * ((unregisteredCapacity_ + 199) / 200), 0);
    static constexpr const char* kOther[6] = {"Concesionari", "Iluminat", "Salubritate", "PSI", "Paza", "Vehicule lente"};
    static constexpr double kOtherRates[6] = {120, 12, 36, 10, 24, 34};
    // Quantity times the flat rate, with no reduction; a zero quantity gives no line.
    for (int k = 0; k < 6; ++k)
      assess(kOther[k], kOther[k], "buc", otherQuantity_[k], otherQuantity_[k] * kOtherRates[k], 0);
    // The arrears step reopens every other-tax line: it sets the arrears and
    // leaves its own unit and quantity on the line.
    static constexpr const char* kArrearsLines[7] = {"Vehicule lente", "Taxa pe pasune", "Concesionari", "Iluminat",
                                                     "Salubritate",    "PSI",            "Paza"};
    for (int k = 0; k < 7; ++k) {
      const int a = otherArrears_[k];
      // Also opens a line for a group already assessed, so its arrears field is set even when
      // zero.
      const bool exists = std::any_of(debts_.begin(), debts_.end(), [&](const Debt& d) { return d.group == kArrearsLines[k]; });
      if (a == 0 && !exists) continue;
      Debt& d = openLine(kArrearsLines[k], kArrearsLines[k]);
      d.initialArrears = a;
      d.um = " - ";
      d.quantity = a > 0 ? 1 : 0;
    }
    // Pasture contracts entered during the year.
    if (!legal() && rng_.chance(0.25)) {
      Debt d;
      d.group = d.denum = "Taxa pe pasune";
      d.kind = 'M';
      // The contract date is a working day from February to May. Payments before that date skip
      // it.
      d.date = workingDay(rng_, dayOf(year_.year, 2, 1), dayOf(year_.year, 5, 31));
      d.number = rng_.between(1, 900);
      d.docjus = "Contract pasunat nr. " + std::to_string(d.number);
      d.assessed = static_cast<int>(rng_.between(40, 400));
      d.um = "buc";
      d.quantity = 1;
      debts_.push_back(d);
    }
    // Runs after every assessment, so the balances that payments lower start from the final SUMA2
    // and RESTINI.
    for (auto& d : debts_) {
      d.current = d.assessed;
      d.arrears = d.initialArrears;
    }
  }

  void makeDebits() {
    // 2.5% of taxpayers with a rol get one mid-year car change.
    if (!rng_.chance(0.025)) return;
    Debit d;
    d.date = workingDay(rng_, dayOf(year_.year, 3, 1), dayOf(year_.year, 10, 31));
    d.number = rng_.between(1, 500);
    d.group = kVehicles;
    d.page = "PAG5";
    // Only classes AUTO1 to AUTO4.
    const CarClass& cls = kCarClasses[static_cast<std::size_t>(rng_.between(1, 4))];
    d.denum = "Autoturisme cap.cil. " + std::to_string(cls.low) + " - " + std::to_string(cls.high) + " cmc";
    d.description = {{cls.column, "1"}};
    // Whole 31-day spans since January 1 are taken off twelve. For day 100, that is 12 - 3 = 9
    // months, so AUTO3 gives 162 × 9 / 12 = 121 lei (integer division). The amount is never below
    // 1.
    const int months = 12 - (d.date - dayOf(year_.year, 1, 1)) / 31;
    const int amount = std::max(1, cls.tax * months / 12);
    if (rng_.chance(0.8)) {
      d.category = "Cumparare";
      d.docjus = "Declaratie cumparare autoturism";
      d.amount = amount;
      d.willPay = rng_.chance(0.5);
    } else {
      d.category = "Vanzare";
      d.docjus = "Declaratie vanzare autoturism";
      d.amount = -amount;
    }
    d.unpaid = d.amount;
    debits_.push_back(d);
  }

  std::vector<Instalment> paymentPlan() {
    const int y = year_.year;
    auto on = [&](int m1, int d1, int m2, int d2) {
      // Only the end is capped at the year's last day. A start after it returns that start, which
      // makePayments then removes.
      return workingDay(rng_, dayOf(y, m1, d1), std::min(dayOf(y, m2, d2), year_.lastDay));
    };
    // The plans are drawn with these weights. Companies never take the quarterly plan.
    const int behaviour = static_cast<int>(rng_.weighted(legal() ? std::span<const int>(kLegalPlans) : std::span<const int>(kPersonPlans)));
    switch (behaviour) {
      case 0:  // all at once, early, with the bonus
        return {{on(1, 10, 3, 31), 1.0}};
      case 1:  // the two instalments
        return {{on(2, 1, 3, 31), 0.5}, {on(8, 1, 11, 30), 1.0}};
      case 2:  // every quarter
        // The shares apply to what remains, so each quarter pays a quarter of the year: 1/4, then
        // 1/3 of 3/4, then 1/2 of 1/2, then the rest.
        return {{on(3, 1, 3, 31), 0.25}, {on(6, 1, 6, 30), 1.0 / 3}, {on(9, 1, 9, 30), 0.5}, {on(12, 1, 12, 31), 1.0}};
      case 3:  // a part, late
        // Half of everything still owed, and nothing after it.
        return {{on(4, 1, 11, 30), 0.5}};
      default:  // nothing this year
        return {};
    }
  }
  // Both rows sum to 100; index order matches the switch cases.
  static constexpr int kPersonPlans[5] = {25, 33, 30, 5, 7};
  static constexpr int kLegalPlans[5] = {40, 40, 0, 5, 15};

  void makePayments() {
    for (int k = 0; k < 4; ++k) {
      MainTax& m = main_[k];
      // Page 8 values are copied here, so makeArrears must have run.
      m.initialArrears = mainArrears_[k];
      m.initialPenalties = mainPenalties_[k];
      m.initialPlus = mainPlus_[k];
    }
    std::vector<Instalment> plan = paymentPlan();
    std::erase_if(plan, [&](const Instalment& s) { return s.day > year_.lastDay; });
    // Receipts are issued in date order, because each share is taken of what the earlier receipts
    // left.
    std::sort(plan.begin(), plan.end(), [](const Instalment& a, const Instalment& b) { return a.day < b.day; });
    const DayNumber bonusDeadline = dayOf(year_.year, 3, 31);
    for (std::size_t i = 0; i < plan.size(); ++i) {
      const Instalment& step = plan[i];
      PaymentDocument doc;
      doc.taxpayer = index_;
      doc.day = step.day;
      // Persons pay at the desk ('C') except 4% of receipts ('N'). Only non-desk documents carry a
      // typed number.
      doc.kind = legal() ? legalDocumentKind() : (rng_.chance(0.04) ? 'N' : 'C');
      doc.cashier = static_cast<int>(rng_.below(static_cast<std::int64_t>(cashiers().size())));
      doc.typedNumber = doc.kind == 'C' ? 0 : rng_.between(1, 9999);
      // Only a first step that pays everything by March 31 qualifies for the reduction; only plan
      // 0 can do so.
      const bool fullEarly = step.share >= 1.0 && step.day <= bonusDeadline && i == 0;
      // One month of lateness each from October: October 1, November 2, December 3.
      const int lateMonths = std::max(0, month(step.day) - 9);
      for (auto& m : main_) payMainTax(doc, m, step.share, fullEarly, lateMonths);
      for (auto& d : debts_)
        if (!isMain(d.group) && d.date <= step.day) payOtherTax(doc, d, step.share);
      for (auto& d : debits_)
        if (d.willPay && d.unpaid > 0 && d.date <= step.day && i + 1 == plan.size()) {
          DocumentLine line{d.group, d.docjus};
          line.current = d.unpaid;
          d.unpaid = 0;
          doc.lines.push_back(line);
          // The balance update sums every receipt line of the group, debits included.
          for (auto& m : main_)
            if (d.group == m.group) m.paidCurrent += line.current;
        }
      // A receipt with no lines, because nothing was owed, is not kept.
      if (!doc.lines.empty()) file_.payments.push_back(std::move(doc));
    }
  }

  static int month(DayNumber day) {
    int y, m, d;
    engine::dateFromDay(day, y, m, d);
    return m;
  }
  static bool isMain(const std::string& group) {
    return group == kBuildings || group == kBuiltLand || group == kOpenLand || group == kVehicles;
  }

  // Sums SUMA2 and REDUC over every line of the group, whatever its kind.
  std::pair<int, int> mainDebts(const MainTax& m) const {
    int current = 0, reduction = 0;
    for (const auto& d : debts_)
      if (d.group == m.group) {
        current += d.assessed;
        reduction += d.reduction;
      }
    return {current, reduction};
  }

  // Settlement order: carried penalties, arrears, then the current year.
  void payMainTax(PaymentDocument& doc, MainTax& m, double share, bool fullEarly, int lateMonths) {
    const auto [current, reduction] = mainDebts(m);
    const int penalties = m.initialPenalties - m.paidPenalties;
    const int arrears = m.initialArrears - m.paidArrears;
    const int due = current - m.paidCurrent;
    const int owed = penalties + arrears + due;
    // Nothing owed, or an overpaid balance, adds no line.
    if (owed <= 0) return;
    // A full share settles exactly the rest, avoiding rounding leftovers. For example, penalties
    // 30, arrears 100 and current 200 at share 0.5 give 165 lei: 30 to penalties, 100 to arrears,
    // 35 to the current year.
    int amount = share >= 1.0 ? owed : roundLei(owed * share);
    DocumentLine line{m.group, ""};
    line.carriedPenalty = std::min(amount, penalties);
    amount -= line.carriedPenalty;
    line.arrears = std::min(amount, arrears);
    amount -= line.arrears;
    line.current = amount;
    // The reduction is granted only when this one line pays the whole year's assessment.
    if (fullEarly && line.current == current) line.reduction = reduction;
    // The late penalty is 1% of the current part per late month, charged on top and not taken from
    // what is owed: 200 lei in December gives 6.
    line.penalty = roundLei(line.current * 0.01 * lateMonths);
    if (line.total() == 0) return;
    m.paidPenalties += line.carriedPenalty;
    m.paidArrears += line.arrears;
    m.paidCurrent += line.current;
    m.paidLatePenalty += line.penalty;
    doc.lines.push_back(line);
  }

  void payOtherTax(PaymentDocument& doc, Debt& d, double share) {
    // Other taxes settle arrears first, then the current year, with no reduction or late penalty.
    const int owed = d.arrears + d.current;
    if (owed <= 0) return;
    int amount = share >= 1.0 ? owed : roundLei(owed * share);
    if (amount == 0) return;
    DocumentLine line{d.group, d.docjus};
    line.arrears = std::min(amount, d.arrears);
    line.current = amount - line.arrears;
    // The debt line itself is lowered, so writeDebts writes what remains.
    d.arrears -= line.arrears;
    d.current -= line.current;
    doc.lines.push_back(line);
  }

  void writeDebts() {
    for (const auto& d : debts_) {
      // One Datorii row per debt line, pasture contracts included. SUMA/REST are what remains,
      // SUMA2/RESTINI the starting amounts.
      TableRecord r(communeTable("Datorii.dbf"));
      r.set("IDGOS", file_.header.idgos)
          .setDate("DINDATA", d.date)
          .set("SATUL", village_.name)
          .set("ROL", file_.header.rol)
          .set("GRUPA", d.group)
          .set("DENUM", d.denum)
          .set("DOCJUS", d.docjus)
          .set("NR", d.number)
          .set("SUMA", d.current)
          .set("REST", d.arrears)
          .set("REDUC", d.reduction)
          .set("UM", d.um)
          .setDecimal("CANT", d.quantity, 4)
          .set("REDUCP", d.reductionPercent)
          .set("SCUTIT", 0)
          .set("TIP", std::string(1, d.kind))
          .set("SUMA2", d.assessed)
          .set("RESTINI", d.initialArrears);
      file_.debts.push_back(std::move(r));
    }
  }

  // The balance rows as the debt generation leaves them after the payments.
  void writeBalances() {
    // Always four rows, one per main tax, even with no debts and no payments.
    for (const MainTax& m : main_) {
      const auto [current, reduction] = mainDebts(m);
      // With no debt line in the group, SUMA is 0 and REST is minus whatever was paid, e.g. a paid
      // debit.
      const bool hasDebts = std::any_of(debts_.begin(), debts_.end(), [&](const Debt& d) { return d.group == m.group; });
      TableRecord r(communeTable("SoldCalc.dbf"));
      r.set("IDGOS", file_.header.idgos)
          .set("SATUL", village_.name)
          .set("ROL", file_.header.rol)
          .set("GRUPA", m.group)
          .set("SUMA", hasDebts ? current : 0)
          .set("REST", (hasDebts ? current : 0) - m.paidCurrent)
          .set("REDUC", hasDebts ? reduction : 0)
          .set("SCUTIRE", 0)
          .set("DATOR", m.initialArrears - m.paidArrears)
          .set("DEPOZ", m.initialPlus + (hasDebts ? 0 : m.paidLatePenalty))
          .set("MAJOR", m.initialPenalties - m.paidPenalties)
          .set("DATORI", m.initialArrears)
          .set("DEPOZI", m.initialPlus)
          .set("MAJORI", m.initialPenalties)
          .set("TIP", "M");
      file_.balances.push_back(std::move(r));
    }
  }

  void writeDebits() {
    for (const auto& d : debits_) {
      int y, m, day;
      engine::dateFromDay(d.date, y, m, day);
      // Penalties start on the first day of the second month after the debit: 15 November gives 1
      // January of the next year.
      m += 2;
      if (m > 12) {
        m -= 12;
        ++y;
      }
      TableRecord r(communeTable("Debit.dbf"));
      r.set("IDGOS", file_.header.idgos)
          .set("GRUPA", d.group)
          .set("DOCJUS", d.docjus)
          .set("NR", d.number)
          .set("CATEG", d.category)
          .set("DENUM", d.denum)
          .setDate("DINDATA", d.date)
          .setDate("PENDATA", dayOf(y, m, 1))
          .set("FISIER", d.page)
          .set("SUMAINI", d.amount)
          .set("SUMAC", d.unpaid);
      // One CAMPn/VALn pair per description entry, numbered from 1.
      for (std::size_t i = 0; i < d.description.size(); ++i) {
        r.set("CAMP" + std::to_string(i + 1), d.description[i].first);
        r.set("VAL" + std::to_string(i + 1), d.description[i].second);
      }
      file_.debits.push_back(std::move(r));
    }
  }

  struct VehicleLine {
    // The debt line's name and unit, the quantity on it, and the tax in lei before rounding and
    // reduction.
    std::string name, um;
    int quantity, tax;
  };

  // Held by reference: every draw advances the caller's source, so reordering draws here changes
  // everything drawn after.
  RandomSource& rng_;
  // References to the year and village must outlive the builder; makeTaxpayerFile uses it at once.
  const CommuneYear& year_;
  const Village& village_;
  // Position of the taxpayer, copied into each receipt.
  std::size_t index_;
  TaxpayerFile file_;

  bool exempt_ = false;
  // Lei of open-land tax to waive, from SCTE; consumed in makeYearDebts.
  int openLandExemption_ = 0;
  // Hectares per open-land use, in kOpenLandNames order; zero where not owned.
  double openLand_[11] = {};
  double builtLand_[8] = {};
  double yard_ = 0;
  // Companies fill buildingValue_ and persons fill buildingArea_. buildingTax_ holds either kind,
  // unrounded.
  double buildingTax_ = 0, buildingArea_ = 0, buildingValue_ = 0, annexTax_ = 0, annexArea_ = 0;
  std::vector<VehicleLine> vehicleLines_;
  int unregisteredCapacity_ = 0;
  int otherQuantity_[6] = {};
  int mainArrears_[4] = {}, mainPenalties_[4] = {}, mainPlus_[4] = {};  // arrears page order
  // Indexed like kArrearsLines.
  int otherArrears_[7] = {};
  // Same order as the arrears page: extravilan, buildings, built-up land, vehicles.
  MainTax main_[4] = {{kOpenLand}, {kBuildings}, {kBuiltLand}, {kVehicles}};
  // Filled by makeYearDebts and lowered by payOtherTax; references from openLine point here.
  std::vector<Debt> debts_;
  std::vector<Debit> debits_;
};

}  // namespace

// One call per taxpayer. The builder is temporary and its file is moved out; an empty rol yields a
// file with no financial rows.
TaxpayerFile makeTaxpayerFile(RandomSource& rng, const CommuneYear& year, std::size_t index, std::int64_t idgos,
                              std::size_t village, const std::string& rol) {
  return FileBuilder(rng, year, index, idgos, village, rol).build();
}

}  // namespace gencommune
