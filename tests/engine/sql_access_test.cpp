// Keyed statements reach their rows through the tables' hash indexes: the plan
// names the indexed field instead of a scan, for the first table, for joins and
// inside correlated sub-selects.
#include "sql_fixture.h"
#include "store/engine/sql/parser.h"
#include "store/engine/sql/planner.h"
#include "store/engine/storage/table.h"

#include <gtest/gtest.h>

namespace {

using engine::sqlexec::Planner;
using engine::sqlexec::SelectPlan;

// The sample tables are written by a Database confined to an inner scope, so that handle is gone
// before the Catalog reads the directory the plans are made against.
class AccessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      engine::Database db(dir_.path().string());
      sqltest::createSampleTables(db);
    }
    catalog_ = std::make_unique<engine::Catalog>(dir_.path().string());
  }
  // The statement text and its parse tree are kept in fixture members, so both live as long as the
  // fixture rather than ending with this call.
  std::shared_ptr<SelectPlan> plan(const std::string& sql) {
    statement_ = sql;
    parsed_ = engine::sqlparse::parseStatement(statement_);
    Planner planner(*catalog_, statement_);
    // std::get throws if the statement parsed as anything but a SELECT.
    return planner.select(std::get<engine::sqlparse::SelectStmt>(parsed_));
  }
  // Index of a named field in the plan's source-th table, the value that accessField and
  // lookupField are compared with.
  int field(const SelectPlan& p, std::size_t source, const char* name) { return p.tables[source]->fieldIndex(name); }

  sqltest::ScratchDir dir_;
  std::unique_ptr<engine::Catalog> catalog_;
  std::string statement_;
  engine::sqlparse::Statement parsed_;
};

TEST_F(AccessTest, KeyedConditionsOnTheFirstTableUseItsIndex) {
  const char* keyed[] = {
      R"(SELECT * FROM "Datorii.dbf" WHERE IDGOS=123)",
      R"(SELECT * FROM "Datorii.dbf" WHERE SUMA>0 AND 123=IDGOS)",
      R"(SELECT * FROM "Datorii.dbf" D WHERE D.IDGOS IN (1, 2, 3))",
      R"(SELECT GRUPA, SUM(SUMA) AS S FROM "Datorii.dbf" WHERE IDGOS=5 AND (GRUPA="A" OR GRUPA="B") GROUP BY GRUPA)",
  };
  for (const char* sql : keyed) {
    const auto p = plan(sql);
    EXPECT_EQ(p->accessField, field(*p, 0, "IDGOS")) << sql;
    EXPECT_FALSE(p->accessKeys.empty()) << sql;
  }
}

// Ten doublings turn 8 rows into 8192; each copy adds MAX(ID), always a multiple of 8, so ids stay
// unique and the C, O, C, N, C, O, C, M pattern repeats, giving 6/8 of 8192 = 6144 rows in C or O.
TEST_F(AccessTest, InOverValuesTakingALargeShareOfALargeTableScans) {
  {
    engine::Database db(dir_.path().string());
    db.execute(R"(CREATE TABLE "Doc.dbf" (ID DECIMAL(10,0), TIP CHAR(1)))");
    db.execute(R"(INSERT INTO "Doc.dbf" VALUES (1, "C"), (2, "O"), (3, "C"), (4, "N"), (5, "C"), (6, "O"), (7, "C"), (8, "M"))");
    for (int doubling = 0; doubling < 10; ++doubling) db.execute(R"(INSERT INTO "Doc.dbf" SELECT ID+8*(SELECT MAX(ID)/8 FROM "Doc.dbf"), TIP FROM "Doc.dbf")");
    ASSERT_EQ(sqltest::run(db, R"(SELECT Count(*) AS N FROM "Doc.dbf" WHERE TIP IN ("C", "O"))"), "N\n6144\n");
  }
  // The catalog is rebuilt after the inserts so the planner sees Doc.dbf; an accessField of -1
  // means a scan.
  catalog_ = std::make_unique<engine::Catalog>(dir_.path().string());
  EXPECT_EQ(plan(R"(SELECT ID FROM "Doc.dbf" WHERE TIP IN ("C", "O"))")->accessField, -1);
  EXPECT_EQ(plan(R"(SELECT ID FROM "Doc.dbf" WHERE TIP IN ("M", "X"))")->accessField, -1) << "one in eight rows";
  // Three ids out of 8192 are few enough to probe field 0, ID.
  EXPECT_EQ(plan(R"(SELECT ID FROM "Doc.dbf" WHERE ID IN (5, 700, 8000))")->accessField, 0);
  EXPECT_EQ(plan(R"(SELECT ID FROM "Doc.dbf" WHERE TIP="C")")->accessField, 1) << "an equality keeps its index";
}

TEST_F(AccessTest, EqualityJoinsProbeTheJoinedTablesIndex) {
  const char* joins[] = {
      R"(SELECT * FROM "Gospodar.dbf" G JOIN "Datorii.dbf" D ON G.IDGOS=D.IDGOS)",
      R"(SELECT * FROM "Gospodar.dbf" G LEFT JOIN "Datorii.dbf" D ON D.IDGOS=G.IDGOS AND D.SUMA>0)",
      R"(SELECT * FROM "Gospodar.dbf" G, "Datorii.dbf" D WHERE G.SATUL="Deal" AND G.IDGOS=D.IDGOS)",
  };
  for (const char* sql : joins) {
    const auto p = plan(sql);
    ASSERT_EQ(p->steps.size(), 1u);
    EXPECT_EQ(p->steps[0].lookupField, field(*p, 1, "IDGOS")) << sql;
  }
  // An equality on an expression hashes the joined table once instead.
  const auto hashed = plan(R"(SELECT * FROM "Gospodar.dbf" G JOIN "Datorii.dbf" D ON G.IDGOS=D.IDDAT-9)");
  // With no plain field to probe, lookupField is -1 and a build key is set instead.
  EXPECT_EQ(hashed->steps[0].lookupField, -1);
  EXPECT_NE(hashed->steps[0].buildKey, nullptr);
}

TEST_F(AccessTest, CorrelatedSubselectProbesByTheOuterValue) {
  // The sub-select's own plan, correlated on the outer row, picks IDGOS of its first table as its
  // access field.
  const auto p = plan(R"(SELECT G.IDGOS, (SELECT MAX(SUMA) FROM "Datorii.dbf" D WHERE D.IDGOS=G.IDGOS) AS M FROM "Gospodar.dbf" G WHERE G.IDGOS=1)");
  const auto& scalar = *p->columns[1].expr;
  ASSERT_TRUE(scalar.sub);
  EXPECT_TRUE(scalar.sub->correlated);
  EXPECT_EQ(scalar.sub->plan->accessField, field(*scalar.sub->plan, 0, "IDGOS"));
}

}  // namespace
