// The filter rules every listing's dialog shares, and the numeric order of roles.
#include "reports/listing_selection.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

namespace dajdor::reports {
namespace {

// A selection, one taxpayer's village, person type and role, and whether that taxpayer should
// pass.
struct FilterCase {
  const char* what;
  ListingSelection selection;
  const char* village;
  const char* type;
  const char* role;
  bool passes;
};

// Sets only the role bounds; the rest of the selection stays default.
ListingSelection range(int from, int to) {
  ListingSelection s;
  s.fromRole = from;
  s.toRole = to;
  return s;
}

ListingSelection in(const QString& village, const QString& type = {}) {
  ListingSelection s;
  s.village = village;
  s.personType = type;
  return s;
}

TEST(ListingSelection, VillageTypeAndRoleRangeFilterAsTheDialogsAsk) {
  // The person type compares without regard to case, and a range of 0 to 0 lets every role
  // through. Bounds compare as numbers, so "10" is within 3 to 10 although as text it sorts before
  // "3". A role that is empty or not a number always passes.
  const FilterCase cases[] = {
      {"nothing chosen", {}, "Deal", "FIZICA", "7", true},
      {"all villages item", in(kAllVillages, kAnyPersonType), "Deal", "JURIDICA", "7", true},
      {"another village", in("Deal"), "Vale", "FIZICA", "7", false},
      {"the village", in("Deal"), "Deal", "FIZICA", "7", true},
      {"type chosen, other type", in(kAllVillages, "JURIDICA"), "Deal", "FIZICA", "7", false},
      {"type chosen, lower case in table", in(kAllVillages, "FIZICA"), "Deal", "fizica", "7", true},
      {"range 0 to 0 applies no filter", range(0, 0), "Deal", "FIZICA", "123456", true},
      {"range bounds inclusive, lower", range(3, 10), "Deal", "FIZICA", "3", true},
      {"range compares numbers: 10 within 3..10", range(3, 10), "Deal", "FIZICA", "10", true},
      {"range compares numbers: 20 beyond 3..10", range(3, 10), "Deal", "FIZICA", "20", false},
      {"range compares numbers: 2 before 3..10", range(3, 10), "Deal", "FIZICA", " 2", false},
      {"a text role always passes", range(3, 10), "Deal", "FIZICA", "12A", true},
      {"an empty role always passes", range(3, 10), "Deal", "FIZICA", "", true},
      {"a range from 0 still filters", range(0, 5), "Deal", "FIZICA", "6", false},
  };
  for (const FilterCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(passesSelection(c.selection, c.village, c.type, c.role), c.passes);
  }
}

TEST(ListingSelection, RolesSortAsNumbersAndTextRolesKeepOnePlaceAfterThem) {
  // Numeric roles sort ascending, including one with a leading space or a fraction. "1e3" and
  // "inf" are not taken as numbers, so they sort with the text roles, after every number and in
  // text order.
  QStringList roles{"10", "B2", "9", "1e3", "2.5", "A7", "100", "inf", " 3"};
  std::stable_sort(roles.begin(), roles.end(), roleBefore);
  EXPECT_EQ(roles, QStringList({"2.5", " 3", "9", "10", "100", "1e3", "A7", "B2", "inf"}));
  EXPECT_FALSE(roleNumber("1e3"));
  EXPECT_FALSE(roleNumber("inf"));
  // Spaces around a number are ignored.
  EXPECT_EQ(roleNumber(" 42 "), 42.0);
}

TEST(ListingSelection, AnUpsideDownRangeIsRefused) {
  EXPECT_EQ(rangeProblem(range(10, 3)), "Interval incorect!");
  // Equal bounds are accepted; only a from above the to is refused.
  EXPECT_EQ(rangeProblem(range(3, 3)), "");
}

}  // namespace
}  // namespace dajdor::reports
