/*
 * Tests RegisterList, the ordered view of the register, against five taxpayers the fixture stores
 * in two villages before opening the list. Each test drives search() with a SearchInput that names
 * the input just typed and a SearchTexts triple of village, name and role. It then checks the rows
 * through count(), name() and current(), or the texts that search() hands back for the inputs. The
 * list only sees rows present when open() runs, so tests that add rows open it again.
 */
#include "register/register_list.h"
#include "register/taxpayer_fixture.h"

using namespace dajdor::reg;

namespace dajdor::testing {
namespace {

class RegisterListTest : public TaxpayerTest {
 protected:
  void SetUp() override {
    TaxpayerTest::SetUp();
    add("VALE", "3", "POPESCU ION");
    add("VALE", "1", "ANTON MARIA");
    add("VALE", "2", "POPA VASILE");
    add("DEAL", "10", "BARBU ANA");
    add("DEAL", "11", "POPESCU DAN");
    // Opened only after the five rows are stored, since the tests below reopen the list to see
    // rows added later.
    list_.open(*db_, dataDir());
  }
  // An empty string stands for "no current row", which the list signals with a negative current().
  QString currentName() const { return list_.current() < 0 ? QString() : list_.name(list_.current()); }
  // All rows in list order, so a whole filter and its ordering are checked with one comparison.
  QStringList names() const {
    QStringList out;
    for (int row = 0; row < list_.count(); ++row) out.append(list_.name(row));
    return out;
  }
  RegisterList list_;
};

TEST_F(RegisterListTest, TheListIsOrderedByVillageNameAndRole) {
  // DEAL sorts before VALE, and the VALE rows come out by name: ANTON, POPA, POPESCU.
  EXPECT_EQ(names(), (QStringList{"BARBU ANA", "POPESCU DAN", "ANTON MARIA", "POPA VASILE", "POPESCU ION"}));
  EXPECT_EQ(list_.current(), 0);
}

TEST_F(RegisterListTest, AVillageShowsTheWholeVillageAndEmptiesNameAndRole) {
  // The name "POP" and role "7" typed earlier do not narrow a village search.
  const SearchTexts shown = list_.search(SearchInput::Village, {"VALE", "POP", "7"});
  EXPECT_EQ(names(), (QStringList{"ANTON MARIA", "POPA VASILE", "POPESCU ION"}));
  EXPECT_EQ(shown.name, "");
  EXPECT_EQ(shown.role, "1");  // the role of the first row
}

// "POPEX" matches no one, so the current row stays on POPESCU ION. Lower-case "pope" finds the
// same row, so the match ignores case.
TEST_F(RegisterListTest, ANamePrefixMovesToTheFirstMatchAndANonMatchStaysPut) {
  list_.search(SearchInput::Village, {"VALE", {}, {}});
  struct Step {
    const char* typed;
    const char* current;
    const char* role;
  };
  const Step steps[] = {{"P", "POPA VASILE", "2"},        {"POPE", "POPESCU ION", "3"},
                        {"POPEX", "POPESCU ION", "3"},    {"pope", "POPESCU ION", "3"},
                        {"A", "ANTON MARIA", "1"}};
  for (const Step& step : steps) {
    const SearchTexts shown = list_.search(SearchInput::Name, {"VALE", step.typed, {}});
    EXPECT_EQ(currentName(), step.current) << step.typed;
    EXPECT_EQ(shown.role, step.role) << step.typed;
  }
  EXPECT_EQ(list_.count(), 3);  // a name never narrows the list
  // A name of only spaces counts as empty. The current row is still ANTON MARIA from the "A" step.
  const SearchTexts cleared = list_.search(SearchInput::Name, {"VALE", "  ", "1"});
  EXPECT_EQ(cleared.role, "1");  // emptied, then the current row's role
}

// Names are stored with ş ţ; a Romanian keyboard types ș ț.
TEST_F(RegisterListTest, ANameTypedWithCommaBelowLettersFindsItsCedillaSpelling) {
  // "BALAN S" must find BALAN SORIN and not the Ă spelling, so Ă and A are told apart while Ș and
  // Ş are not.
  add("VALE", "4", "BĂLAN ŞTEFAN");
  add("VALE", "5", "BALAN SORIN");
  list_.open(*db_, dataDir());
  list_.search(SearchInput::Village, {"VALE", {}, {}});
  const struct {
    const char* typed;
    const char* current;
  } steps[] = {{"BĂLAN Ș", "BĂLAN ŞTEFAN"}, {"A", "ANTON MARIA"}, {"bălan ștefan", "BĂLAN ŞTEFAN"},
               {"BALAN S", "BALAN SORIN"}, {"BĂLAN Ş", "BĂLAN ŞTEFAN"}, {"BĂLAN ȘX", "BĂLAN ŞTEFAN"}};
  for (const auto& step : steps) {
    list_.search(SearchInput::Name, {"VALE", step.typed, {}});
    EXPECT_EQ(currentName(), QString(step.current)) << step.typed;
  }
}

// A role filter is an exact match. An empty village ({}) searches every village, which is how role
// 3 is found from outside VALE.
TEST_F(RegisterListTest, ARoleShowsExactlyThatRoleWithinTheVillage) {
  list_.search(SearchInput::Role, {"DEAL", {}, "11"});
  EXPECT_EQ(names(), QStringList{"POPESCU DAN"});
  list_.search(SearchInput::Role, {"DEAL", {}, "3"});  // role 3 is in VALE
  EXPECT_EQ(list_.count(), 0);
  EXPECT_EQ(list_.current(), -1);
  list_.search(SearchInput::Role, {{}, {}, "3"});
  EXPECT_EQ(names(), QStringList{"POPESCU ION"});
  // An empty role, or a name typed next, shows the village again.
  list_.search(SearchInput::Role, {"DEAL", {}, " "});
  EXPECT_EQ(list_.count(), 2);
  list_.search(SearchInput::Role, {"DEAL", {}, "10"});
  // The name "POP" is typed while role "10" is still filtered: the DEAL village comes back whole
  // and the current row moves to the match.
  list_.search(SearchInput::Name, {"DEAL", "POP", "10"});
  EXPECT_EQ(list_.count(), 2);
  EXPECT_EQ(currentName(), "POPESCU DAN");
}

// The quote and apostrophe in the village name must not upset the filter or the lookup of the
// row's id.
TEST_F(RegisterListTest, AVillageWithAnApostropheFiltersLikeAnyOther) {
  add("SAT'UL \"NOU\"", "20", "ION");
  list_.open(*db_, dataDir());
  list_.search(SearchInput::Village, {"SAT'UL \"NOU\"", {}, {}});
  EXPECT_EQ(names(), QStringList{"ION"});
  EXPECT_TRUE(list_.locateId(list_.idgos(0)));
  EXPECT_EQ(list_.currentTaxpayer()->role, "20");
}

}  // namespace
}  // namespace dajdor::testing
