// A summons issue and a confirmation add killed at every write step: the
// register is as before or fully written, and the next document gets the next
// number, none skipped and none given twice.
#include "engine/crash_support.h"
#include "enforce/confirmations.h"
#include "enforce/enforce_fixture.h"
#include "enforce/summons.h"
#include "store/engine/storage/journal_io.h"
#include "store/sql_helpers.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <stdexcept>

namespace dajdor::testing {
namespace {

const QDate kApril1(2014, 4, 1);

class EnforcementCrashTest : public EnforceTest {
 protected:
  void SetUp() override {
    EnforceTest::SetUp();
    ASSERT_TRUE(copies_.isValid());
    writeModel("Titlu.rtf", {"{\\rtf1", "\\pard JUDET [NR] [TT]\\par", "}"});
    addTaxpayer(1, "7");
    addGroup(1, "Impozit pe cladiri", 100, 100);
    addDebt(1, "Taxa salubrizare", 20, 30);
    insert("CODCL.dbf", {{"IDCOD", "1"}, {"GRUPA", "\"Amenzi\""}, {"CODCLF", "\"35.02.01\""}, {"CODCLJ", "\"35.02.01\""}});
  }
  using Work = std::function<std::int64_t(enforce::EnforcementContext&)>;

  static std::int64_t issueSummons(enforce::EnforcementContext& c) {
    ScriptedInteraction ui;
    enforce::TRTFReplace document([](const QString&) { return true; });
    document.setRTFDest(c.dataDir + "/SomTit0.rtf");
    return enforce::IssueSummons(c, 1, kApril1, ui, [](const enforce::SummonsRows&) { return true; }, document)
        .value_or(0);
  }
  static std::int64_t addConfirmation(enforce::EnforcementContext& c) {
    enforce::ConfirmationEntry e;
    e.village = "DEALU";
    e.role = "7";
    e.amount = 100;
    e.date = e.bordereauDate = e.letterDate = QDate(2014, 5, 5);
    e.bordereauNumber = e.letterNumber = 3;
    e.classification = enforce::classificationOf("Amenzi  >> PF >>  35.02.01");
    e.addresseeName = "Politia";
    ScriptedInteraction ui;
    const auto added = enforce::AddConfirmation(c, e, ui);
    return std::holds_alternative<enforce::Confirmation>(added) ? std::get<enforce::Confirmation>(added).NRCONF : 0;
  }
  // `work` on its own database and settings file, as another workstation.
  std::int64_t runOn(const Work& work) {
    SettingsFile settings(dataDir() + "/" + SettingsFile::kFileName);
    enforce::EnforcementContext c{*db_, dataDir(), settings, rates_, "ANA"};
    return work(c);
  }
  // `work` in a child process killed at write step `step` (0: never). True when killed.
  bool inChild(int step, const Work& work) {
    db_.reset();
    const bool killed = storagetest::killedInChild([&] {
      engine::io::killAtStep(step);
      db_ = std::make_unique<engine::Database>(dataDir().toStdString());
      if (runOn(work) != 1) throw std::runtime_error("not the first number");
    });
    db_ = std::make_unique<engine::Database>(dataDir().toStdString());  // recovers what the child left
    return killed;
  }
  QStringList registers() {
    QStringList state;
    for (const char* file : {"Somatii.dbf", "SomDet.dbf", "Confirm.dbf"})
      state += rows("SELECT * FROM " + sql::table(dataDir(), file));
    return state;
  }
  void copyTables(const QString& from, const QString& to) {
    for (const QString& f : QDir(from).entryList({"*.dbf", "*.set", "*.jnl"}, QDir::Files)) {
      QFile::remove(to + "/" + f);
      ASSERT_TRUE(QFile::copy(from + "/" + f, to + "/" + f));
    }
  }
  void removeTables(const QString& dir) {
    for (const QString& f : QDir(dir).entryList({"*.dbf", "*.set", "*.jnl"}, QDir::Files)) QFile::remove(dir + "/" + f);
  }

  // Kills `work` at every step; after each the registers are as before or as
  // after a whole run, and the next run on them gets number 2 or 1 accordingly.
  void killAtEveryStep(const Work& work) {
    db_.reset();
    copyTables(dataDir(), copies_.path());
    db_ = std::make_unique<engine::Database>(dataDir().toStdString());
    const QStringList before = registers();
    inChild(0, work);
    const QStringList done = registers();
    ASSERT_NE(done, before);
    int steps = 0;
    for (int step = 1;; ++step) {
      db_.reset();
      removeTables(dataDir());
      copyTables(copies_.path(), dataDir());
      const bool killed = inChild(step, work);
      const QStringList now = registers();
      const bool written = now == done;
      EXPECT_TRUE(written || now == before) << "half-written after a kill at step " << step;
      EXPECT_EQ(runOn(work), written ? 2 : 1) << "step " << step;
      if (!killed) break;
      ++steps;
    }
    EXPECT_GT(steps, 3);
  }

  QTemporaryDir copies_;
};

TEST_F(EnforcementCrashTest, AKilledSummonsIsWholeOrAbsentAndNumbersGoOnWithoutAGap) {
  killAtEveryStep(issueSummons);
}

TEST_F(EnforcementCrashTest, AKilledConfirmationIsWholeOrAbsentAndNumbersGoOnWithoutAGap) {
  killAtEveryStep(addConfirmation);
}

}  // namespace
}  // namespace dajdor::testing
