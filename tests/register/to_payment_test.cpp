// The two buttons of the debt generation as operations: their checks, the
// question, the messages, and the unattended run that asks and tells nothing.
#include "register/taxpayer_fixture.h"
#include "register/taxpayer_register.h"
#include "register/to_payment.h"
#include "store/sql_helpers.h"

namespace dajdor::testing {
namespace {

using reg::Taxpayer;

class ToPaymentTest : public TaxpayerTest {
 protected:
  // Builds a fresh PaymentRun on each call over the fixture's database, data directory, settings,
  // rates and scripted interaction for the year 2014, with the two trailing members left empty; a
  // test that needs them copies the result and sets them.
  reg::PaymentRun run() { return {*db_, dataDir(), *settings_, rates_, ui_, 2014, {}, {}}; }
  // Dereferences the lookup without a check, so the id must belong to a taxpayer already added.
  Taxpayer taxpayer(std::int64_t id) { return *reg::findTaxpayer(*db_, dataDir(), id); }
  // Counts every row of Datorii.dbf; each refusal below must leave this count at zero.
  int debtRows() { return static_cast<int>(rows("SELECT * FROM %1", "Datorii.dbf").size()); }
  // Puts L1A=1 on the taxpayer's Pag1 row; the tests call it before transfers that are expected to
  // write a debt row.
  void arable(std::int64_t id) {
    exec("UPDATE %1 SET L1A=1 WHERE IDGOS=" + sql::number(id), "Pag1.dbf");
  }
};

TEST_F(ToPaymentTest, OneTaxpayerChecksThenTransfersAndSaysSo) {
  const std::int64_t id = add("VALENI", "12", "POPESCU ION");
  arable(id);
  // A copy with its role cleared reaches the missing-role check, while the stored taxpayer keeps
  // role 12.
  Taxpayer roleless = taxpayer(id);
  roleless.role.clear();
  struct Case {
    std::optional<Taxpayer> shown;
    QString village, problem, field;
  };
  // Each case breaks exactly one check and keeps the others valid: no taxpayer shown, then a
  // taxpayer without a role, then a village of only spaces, which counts as none.
  const Case cases[] = {{std::nullopt, "VALENI", "Nu ati ales nici o persoana!", "CapGosp"},
                        {roleless, "VALENI", "POPESCU ION nu are Numar de ROL! Apasa Modifica si pune-i!", "ROLEd"},
                        {taxpayer(id), "  ", "Nu ati ales Localitatea!", "SatCombo"}};
  for (const Case& k : cases) {
    // Cleared for each case so that the size check counts only that case's problem.
    ui_.problems.clear();
    EXPECT_FALSE(reg::AddLaPlata(run(), k.shown, k.village));
    ASSERT_EQ(ui_.problems.size(), 1);
    EXPECT_EQ(ui_.problems[0].text, k.problem);
    EXPECT_EQ(ui_.problems[0].field, k.field);
    EXPECT_EQ(debtRows(), 0);
  }
  // With every check passing, the role is named in one information message, one progress text is
  // shown and exactly one debt row is written.
  EXPECT_TRUE(reg::AddLaPlata(run(), taxpayer(id), "VALENI"));
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_EQ(ui_.messages[0].title, "Adaugare la plata");
  EXPECT_EQ(ui_.messages[0].text, "12 a fost adaugat la plata.");
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Information);
  EXPECT_EQ(ui_.progressTexts, QStringList{"Transfer la datorii..."});
  EXPECT_EQ(debtRows(), 1);
}

TEST_F(ToPaymentTest, AnAmountThatDoesNotFitIsToldAndNothingWritten) {
  const std::int64_t id = add("VALENI", "12", "POPESCU ION");
  // The Alte1 rate together with the LIN1 value on Pag7 gives an amount too large for the SUMA
  // field, so the run warns and returns false without writing.
  rates_.setText("Alte1", "1000");
  exec("UPDATE %1 SET LIN1=5000 WHERE IDGOS=" + sql::number(id), "Pag7.dbf");
  EXPECT_FALSE(reg::AddLaPlata(run(), taxpayer(id), "VALENI"));
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_EQ(ui_.messages[0].kind, MessageKind::Warning);
  EXPECT_TRUE(ui_.messages[0].text.contains("campul SUMA")) << ui_.messages[0].text.toStdString();
  EXPECT_EQ(debtRows(), 0);
}

TEST_F(ToPaymentTest, TheWholeRegisterAsksFirstAndSumsUp) {
  EXPECT_FALSE(reg::AddAllPlata(run(), {"VALENI"}, false));
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_EQ(ui_.messages[0].text, "Nu aveti ce adauga la plata!");
  // Two taxpayers in VALENI and one in DEALU, all with L1A set, so a run over both villages has
  // three to add.
  for (const char* role : {"1", "2"}) arable(add("VALENI", role, QStringLiteral("VALENI ") + role));
  arable(add("DEALU", "3", "DEALU 3"));

  ui_.messages.clear();
  // Answering Nu ends the run with false and no rows, and the question is the only message.
  ui_.queueAnswer(Answer::Nu);
  EXPECT_FALSE(reg::AddAllPlata(run(), {"VALENI", "DEALU"}, false));
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_EQ(ui_.messages[0].title, "Adaugare localitate la plata");
  EXPECT_EQ(ui_.messages[0].text, "Doriti sa adaugati toate pozitiile la plata?");
  EXPECT_EQ(ui_.messages[0].buttons, Button::Da | Button::Nu);
  EXPECT_EQ(debtRows(), 0);

  ui_.messages.clear();
  // With no answer queued the run goes on, so messages[0] is the question and messages[1] the
  // closing count.
  const auto summary = reg::AddAllPlata(run(), {"VALENI", "DEALU"}, false);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->added, 3);
  ASSERT_EQ(ui_.messages.size(), 2);
  EXPECT_EQ(ui_.messages[1].title, "Adaugare localitati la plata");
  EXPECT_EQ(ui_.messages[1].text, "Au fost adaugate la plata 3 ROL-uri si respinse 0 ROL-uri.");
  EXPECT_EQ(debtRows(), 3);
}

TEST_F(ToPaymentTest, UnattendedAsksAndTellsNothing) {
  arable(add("VALENI", "1", "VALENI 1"));
  // Inserted straight into Gospodar.dbf with an empty ROL, so the unattended run refuses it and
  // counts it in `refused` instead of stopping.
  exec("INSERT INTO %1 (IDGOS, SATUL, ROL, NUMEP, TIP) VALUES (900, \"VALENI\", \"\", \"FARA ROL\", \"FIZICA\")",
       "Gospodar.dbf");
  const auto summary = reg::AddAllPlata(run(), {"VALENI"}, true);
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->added, 1);
  EXPECT_EQ(summary->refused, 1);
  EXPECT_TRUE(ui_.messages.isEmpty());
  EXPECT_TRUE(ui_.progressTexts.isEmpty());
}

// Nobody reads an unattended run's messages: its refusals and failures go to
// the action log, under the user and at the moment of the run.
TEST_F(ToPaymentTest, UnattendedLeavesItsRefusalsAndFailuresInTheLog) {
  arable(add("VALENI", "1", "VALENI 1"));
  exec("INSERT INTO %1 (IDGOS, SATUL, ROL, NUMEP, TIP) VALUES (900, \"VALENI\", \"\", \"FARA ROL\", \"FIZICA\")",
       "Gospodar.dbf");
  reg::PaymentRun unattended = run();
  unattended.user = "ADMIN";
  // A fixed user and moment make the log entries comparable.
  unattended.now = QDateTime(QDate(2014, 3, 5), QTime(6, 30));
  ASSERT_TRUE(reg::AddAllPlata(unattended, {"VALENI"}, true));
  // Re-reads the log on each call, with the two columns joined by '|'.
  const auto logged = [&] { return rows("SELECT UTILIZATOR, ACTIUNE FROM %1", "Log.dbf"); };
  EXPECT_EQ(logged(), QStringList{"ADMIN|FARA ROL nu are trecut ROL-ul si a fost respins."});

  // Cutting Gospodar.dbf to 20 bytes makes the register unreadable: the run returns false, shows
  // nothing, and its failure is logged after the earlier refusal.
  ASSERT_TRUE(QFile::resize(dataDir() + "/Gospodar.dbf", 20));  // a register that can no longer be read
  EXPECT_FALSE(reg::AddAllPlata(unattended, {"VALENI"}, true));
  EXPECT_TRUE(ui_.messages.isEmpty());
  ASSERT_EQ(logged().size(), 2);
  EXPECT_TRUE(logged()[1].startsWith("ADMIN|Adaugare la plata: ")) << logged()[1].toStdString();
}

}  // namespace
}  // namespace dajdor::testing
