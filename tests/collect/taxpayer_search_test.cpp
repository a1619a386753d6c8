// The search snapshot and its conditions.
#include "collect/collect_fixture.h"
#include "collect/taxpayer_search.h"

#include <QDir>
#include <QFile>

namespace dajdor::testing {
namespace {

// Three taxpayers that differ in name, village case, role prefix, code and type, so each condition
// below excludes someone.
class TaxpayerSearchTest : public CollectTest {
 protected:
  void SetUp() override {
    CollectTest::SetUp();
    add(StoredTaxpayer{.idgos = 1, .name = "POPESCU ION", .village = "DEALU", .rol = "12", .cnp = "1700101123456",
                       .address = "Str. Morii 4"});
    add(StoredTaxpayer{.idgos = 2, .name = "IONESCU MARIA", .village = "VALE", .rol = "3", .cnp = "2800202123456",
                       .address = "Str. Morii 10"});
    add(StoredTaxpayer{.idgos = 3, .name = "AGROMEC SA", .tip = "JURIDICA", .village = "Dealu", .rol = "120",
                       .cnp = "1234567", .address = "Calea Mare 1"});
  }
  struct Case {
    const char* what;
    collect::SearchCriteria criteria;
    QList<std::int64_t> expected;
  };
  // Each case finds exactly its taxpayers, in order.
  static void expectFound(const collect::TaxpayerSnapshot& s, std::initializer_list<Case> cases) {
    // filter returns indices into rows(), which are turned back into IDGOS, so expected lists are
    // ids in the returned order.
    for (const Case& c : cases) {
      QList<std::int64_t> found;
      for (int i : s.filter(c.criteria)) found.append(s.rows()[i].IDGOS);
      EXPECT_EQ(found, c.expected) << c.what;
    }
  }
};

TEST_F(TaxpayerSearchTest, ConditionsJoinedAndListedByName) {
  const collect::TaxpayerSnapshot snapshot(*db_, dataDir(), appDir());
  // Results come sorted by name: AGROMEC (3), IONESCU (2), POPESCU (1). Empty strings impose no
  // condition, like the any values. DEALU also matches Dealu. Role 12 must match whole, so 120 is
  // not found. Code and address match only from their start.
  expectFound(snapshot, {
      {"nothing chosen: everybody, by name", {collect::kAnyVillage, "", "", "", "", collect::kAnyType}, {3, 2, 1}},
      {"a name fragment anywhere, any case", {"", "ion", "", "", "", ""}, {2, 1}},
      {"the village, any case", {"DEALU", "", "", "", "", ""}, {3, 1}},
      {"a code only from its start", {"", "", "1700", "", "", ""}, {1}},
      {"not inside the code", {"", "", "0101", "", "", ""}, {}},
      {"the whole role", {"", "", "", "12", "", ""}, {1}},
      {"an address only from its start", {"", "", "", "", "Str. Morii", ""}, {2, 1}},
      {"not inside the address", {"", "", "", "", "Morii", ""}, {}},
      {"the person type", {"", "", "", "", "", "JURIDICA"}, {3}},
      {"every condition at once", {"VALE", "MARIA", "28", "3", "Str", "FIZICA"}, {2}},
  });
  // The village list keeps DEALU and Dealu as separate entries, in sorted order.
  EXPECT_EQ(snapshot.villages(), (QStringList{"DEALU", "Dealu", "VALE"}));
}

// Texts are stored with ş ţ; a Romanian keyboard types ș ț.
TEST_F(TaxpayerSearchTest, CommaBelowLettersFindTheirCedillaSpelling) {
  // Stored with the cedilla letters Ş, as the tables hold them.
  add(StoredTaxpayer{.idgos = 4, .name = "BĂLAN ŞTEFAN", .village = "Valea Seacă", .rol = "7",
                     .address = "Str. Ştefan cel Mare 2"});
  const collect::TaxpayerSnapshot snapshot(*db_, dataDir(), appDir());
  // The comma-below and cedilla forms match each other in either case, but A and S do not stand
  // for Ă and Ş.
  expectFound(snapshot, {
      {"the name as typed", {"", "BĂLAN Ș", "", "", "", ""}, {4}},
      {"the name in small letters", {"", "ștefan", "", "", "", ""}, {4}},
      {"the name as stored", {"", "BĂLAN Ş", "", "", "", ""}, {4}},
      {"other letters still count", {"", "BALAN S", "", "", "", ""}, {}},
      {"the village", {"VALEA SEACĂ", "", "", "", "", ""}, {4}},
      {"the address", {"", "", "", "", "Str. Ștefan", ""}, {4}},
  });
}

TEST_F(TaxpayerSearchTest, SnapshotIsAScratchTableOfTheProgramFolderGoneAfterTheSearch) {
  QString path;
  {
    // The snapshot lives only in this block; the check after the block expects its file to be
    // gone.
    const collect::TaxpayerSnapshot snapshot(*db_, dataDir(), appDir());
    path = snapshot.path();
    EXPECT_EQ(path, QDir(appDir()).filePath("Gospo0.dbf"));
    // A separate connection on the program folder sees the three taxpayers copied into Gospo0.dbf.
    engine::Database reader(appDir().toStdString());
    EXPECT_EQ(reader.query("SELECT Count(*) AS N FROM \"Gospo0.dbf\"")->value(0, 0).toInt(), 3);
  }
  EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
}  // namespace dajdor::testing
