// A takeover killed at any moment: the new year is untouched or complete, a
// rerun completes it, and the old year changes by its closing mark at most.
#include "newyear/new_year_fixture.h"

#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/staged_directory.h"
#include "support/file_bytes.h"

#include <QSet>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace dajdor::testing {
namespace {

// Kills its own process at the `killAt`-th step of the progress (never when 0).
class KillingInteraction : public ScriptedInteraction {
 public:
  explicit KillingInteraction(int killAt) : killAt_(killAt) {}
  void progressStep(int steps) override {
    ScriptedInteraction::progressStep(steps);
    if (++taken_ == killAt_) ::raise(SIGKILL);
  }

 private:
  int killAt_, taken_ = 0;
};

class NewYearCrashTest : public NewYearTest {
 public:
  void SetUp() override {
    NewYearTest::SetUp();
    for (int id = 1; id <= kTaxpayers; ++id) {
      addTaxpayer(id);
      insert("SoldCalc.dbf", {{"IDRES", sql::number(id)}, {"IDGOS", sql::number(id)},
                              {"GRUPA", sql::quote("Impozit pe cladiri")}, {"DATOR", sql::number(10 * id)}});
      insert("Datorii.dbf", {{"IDDAT", sql::number(id)}, {"IDGOS", sql::number(id)}, {"GRUPA", sql::quote("Taxa firma")},
                             {"REST", sql::number(id)}, {"TIP", sql::quote("M")}});
      insert("Debit.dbf", {{"IDDEB", sql::number(id)}, {"IDGOS", sql::number(id)}, {"CATEG", sql::quote("Cumparare")},
                           {"FISIER", sql::quote("PAG1")}, {"CAMP1", sql::quote("L1A")}, {"VAL1", sql::quote("1,5")}});
    }
  }

  // What a finished takeover leaves in the new year.
  QStringList takenOver() {
    return newRows("IDGOS, " + kPag8Fields, "Pag8.dbf", "ORDER BY IDGOS") +
           newRows("IDDAT, IDGOS, REST, RESTINI", "Datorii.dbf", "ORDER BY IDDAT") +
           newRows("IDGOS, L1A", "Pag1.dbf", "ORDER BY IDGOS") + newRows("IDGOS", "Gospodar.dbf", "ORDER BY IDGOS");
  }

  int runChild(int killAt, int killAfterMs) {
    const pid_t pid = fork();
    if (pid == 0) {
      KillingInteraction ui(killAt);
      try {
        newyear::FacImport(oldDir(), newDir(), 2014, {}, ui);
      } catch (...) {
        _exit(1);
      }
      _exit(0);
    }
    if (killAfterMs > 0) {
      ::usleep(useconds_t(killAfterMs) * 1000);
      ::kill(pid, SIGKILL);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
  }

  static constexpr int kTaxpayers = 40;
};

// The old year's settings with the closing mark taken out again.
QByteArray withoutClosingMark(QByteArray settings) {
  return settings.replace("ADMINBLOCAT2013=DA", "ADMINBLOCAT2013=NU");
}

TEST_F(NewYearCrashTest, AKilledTakeoverLeavesTheNewYearUntouchedOrCompleteAndARerunCompletesIt) {
  old_.reset();
  const QMap<QString, QByteArray> oldBefore = dataFiles(oldDir()), newBefore = dataFiles(newDir());
  takeOver();
  const QStringList complete = takenOver();
  ASSERT_EQ(complete.size(), 4 * kTaxpayers);

  QSet<QString> outcomes;
  // Killed by itself at a step of the copy, the purchases or the balances, or by the test after a delay.
  const struct {
    int atStep, afterMs;
  } kills[] = {{2, 0}, {12, 0}, {30, 0}, {55, 0}, {80, 0}, {95, 0}, {0, 5}, {0, 50}, {0, 200}, {0, 400}, {0, 700}};
  for (const auto& k : kills) {
    SCOPED_TRACE(::testing::Message() << "step " << k.atStep << ", after " << k.afterMs << " ms");
    emptyNewYear();
    writeBytes(oldDir() + "/Dajdor.set", oldBefore.value("Dajdor.set"));
    const int status = runChild(k.atStep, k.afterMs);
    if (k.atStep > 0) {
      EXPECT_TRUE(WIFSIGNALED(status)) << "step not reached";
    }
    FinishInterruptedRestore(newDir());  // as the next start does

    const bool untouched = dataFiles(newDir()) == newBefore;
    EXPECT_TRUE(untouched || takenOver() == complete);
    outcomes.insert(untouched ? "untouched" : "complete");
    QMap<QString, QByteArray> old = dataFiles(oldDir());
    old["Dajdor.set"] = withoutClosingMark(old.value("Dajdor.set"));
    EXPECT_EQ(old, oldBefore);
    if (untouched) {
      EXPECT_EQ(SettingsFile(oldDir() + "/Dajdor.set").ReadSetting("SERVER", "ADMINBLOCAT2013"), "NU");
    }

    if (untouched || QFileInfo::exists(newDir() + "/" + newyear::kClosingNote)) takeOver();
    EXPECT_EQ(takenOver(), complete);
    EXPECT_EQ(SettingsFile(oldDir() + "/Dajdor.set").ReadSetting("SERVER", "ADMINBLOCAT2013"), "DA");
    EXPECT_EQ(besideData(), (QStringList{"Data2013", "Data2014"}));
  }
  EXPECT_TRUE(outcomes.contains("untouched"));
  EXPECT_TRUE(outcomes.contains("complete"));
}

}  // namespace
}  // namespace dajdor::testing
