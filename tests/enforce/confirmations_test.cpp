// The register of received debts: the classifications offered, adding with
// the next numbers, deleting only the newest, the next number set by hand,
// and the confirmation's document.
#include "enforce/confirmation_document.h"
#include "enforce/confirmations.h"
#include "enforce/enforce_fixture.h"
#include "store/sql_helpers.h"

namespace dajdor::testing {
namespace {

using enforce::ClassificationItem;
using enforce::Confirmation;

// The date every entry carries; it comes back as 05.05.2014 in the stored row, in the delete
// question and in the printed document.
const QDate kMay5(2014, 5, 5);

// Each test starts with two classification codes and two taxpayers: role 7 in DEALU, which is the
// village an entry names, and role 3 in VALEA, so that moving an entry to VALEA leaves its role 7
// without a taxpayer.
class ConfirmationsTest : public EnforceTest {
 protected:
  void SetUp() override {
    EnforceTest::SetUp();
    // The first group has different natural and legal codes and the second has the same code for
    // both; the classification test relies on this difference.
    addCode("Impozit pe cladiri", "21.A.07.01.01", "21.A.07.01.02");
    addCode("Amenzi", "35.02.01", "35.02.01");
    addTaxpayer(1, "7");
    addTaxpayer(2, "3", "FIZICA", "NU", "VALEA");
  }
  void addCode(const QString& group, const QString& natural, const QString& legal) {
    // IDCOD is drawn from the fixture's shared nextId_, so code ids never collide with ids of rows
    // that other helpers write.
    insert("CODCL.dbf", {{"IDCOD", sql::number(nextId_++)},
                         {"GRUPA", sql::quote(group)},
                         {"CODCLF", sql::quote(natural)},
                         {"CODCLJ", sql::quote(legal)}});
  }
  // A complete entry that AddConfirmation accepts; tests change one field of it at a time. The
  // addressee name has extra spaces, and the stored row shows it collapsed to "Politia Brasov".
  enforce::ConfirmationEntry entry(std::int64_t amount = 250) const {
    enforce::ConfirmationEntry e;
    e.village = "DEALU";
    e.role = "7";
    e.amount = amount;
    e.date = kMay5;
    e.bordereauNumber = 14;
    e.bordereauDate = QDate(2014, 4, 20);
    // The classification is chosen by the text the list offers, in its "group  >> PF >>  code"
    // form.
    e.classification = enforce::classificationOf("Amenzi  >> PF >>  35.02.01");
    e.addresseeName = "  Politia   Brasov ";
    e.addresseeLocality = "Brasov";
    e.addresseeAddress = "Str. Lunga 5";
    e.letterNumber = 301;
    e.letterDate = QDate(2014, 4, 22);
    return e;
  }
  Confirmation add(const enforce::ConfirmationEntry& e) {
    // A refusal fails the expectation but still returns an empty Confirmation, so the test goes on
    // and reports any later differences too.
    const auto added = enforce::AddConfirmation(context(), e, interaction_);
    EXPECT_TRUE(std::holds_alternative<Confirmation>(added));
    return std::holds_alternative<Confirmation>(added) ? std::get<Confirmation>(added) : Confirmation{};
  }
  // Each stored confirmation as "IDCONF|NRCONF", used to see which numbers exist after adds and
  // deletes.
  QStringList numbers() { return rows("SELECT IDCONF, NRCONF FROM " + sql::table(dataDir(), "Confirm.dbf")); }
};

TEST_F(ConfirmationsTest, EachGroupIsOfferedForBothPersonTypesAndEqualCodesOnce) {
  // The items come sorted by text. Amenzi appears once because both of its codes are equal, and
  // Impozit pe cladiri appears once per person type because its codes differ.
  const QList<ClassificationItem> items = enforce::classificationItems(*db_, dataDir());
  EXPECT_EQ(items, (QList<ClassificationItem>{
                       {"Amenzi  >> PF >>  35.02.01", "Amenzi", "35.02.01"},
                       {"Impozit pe cladiri  >> PF >>  21.A.07.01.01", "Impozit pe cladiri", "21.A.07.01.01"},
                       {"Impozit pe cladiri  >> PJ >>  21.A.07.01.02", "Impozit pe cladiri", "21.A.07.01.02"}}));
  // With the flag set, the PJ item's code is found. Amenzi still gives 35.02.01 because its single
  // item serves both, and an unknown group gives an item with empty text.
  EXPECT_EQ(enforce::findClassification(items, "Impozit pe cladiri", true).code, "21.A.07.01.02");
  EXPECT_EQ(enforce::findClassification(items, "Amenzi", true).code, "35.02.01");
  EXPECT_TRUE(enforce::findClassification(items, "Taxa pasuni", false).text.isEmpty());
}

TEST_F(ConfirmationsTest, AddedWithTheNextIdentifierAndNumberAndTheTaxpayerCopied) {
  // With CONFNR at 41, the first confirmation is numbered 41 and gets IDCONF 1. Both counters then
  // move one past what was used: IDCONF to 2 and CONFNR to 42.
  settings_->WriteCounter("SERVER", "CONFNR", "41");
  add(entry());
  // The taxpayer's name, CONTRIBUABIL 7, and the village are copied into the row from the Gospodar
  // row with role 7.
  EXPECT_EQ(rows("SELECT * FROM " + sql::table(dataDir(), "Confirm.dbf")),
            QStringList{"1|1|41|05.05.2014|14|20.04.2014|7|35.02.01|Politia Brasov|Str. Lunga 5|Brasov|301|22.04.2014|"
                        "250|Amenzi|CONTRIBUABIL 7||DEALU"});
  EXPECT_EQ(counter("IDCONF"), "2");
  EXPECT_EQ(counter("CONFNR"), "42");
  EXPECT_EQ(enforce::nextConfirmationNumber(context()), 42);
}

TEST_F(ConfirmationsTest, AnIncompleteEntryIsRefusedAtItsInput) {
  using Change = std::function<void(enforce::ConfirmationEntry&)>;
  // Each case breaks one field of a valid entry and names the message and input field the refusal
  // must point at. 0 and 1000000 bound the amount from both sides.
  const struct {
    Change change;
    QString text, field;
  } cases[] = {
      {[](auto& e) { e.village = " "; }, "Nu ati ales Localitatea!", "SatulX"},
      {[](auto& e) { e.role.clear(); }, "Nu ati ales Titularul!", "TitularX"},
      {[](auto& e) { e.amount = 0; }, "Mai trebuie si-o suma pe aici...", "Suma"},
      {[](auto& e) { e.amount = 1000000; }, "Suma este prea mare!", "Suma"},
      {[](auto& e) { e.bordereauNumber = 0; }, "Numar borderou incorect!", "BordNr"},
      {[](auto& e) { e.letterNumber = -1; }, "Numar adresa inaintata incorect!", "AdrNr"},
      {[](auto& e) { e.addresseeName = "   "; }, "Lipseste Nume destinatar!", "NumeDest"},
      {[](auto& e) { e.village = "VALEA"; }, "Nu exista Titularul in satul ales!", "TitularX"},
  };
  for (const auto& c : cases) {
    enforce::ConfirmationEntry e = entry();
    c.change(e);
    const auto refused = enforce::AddConfirmation(context(), e, interaction_);
    ASSERT_TRUE(std::holds_alternative<collect::Problem>(refused)) << c.text.toStdString();
    EXPECT_EQ(std::get<collect::Problem>(refused).text, c.text);
    EXPECT_EQ(std::get<collect::Problem>(refused).field, c.field);
  }
  // No refusal writes a row or spends a number, so the untouched counter still reads 1.
  EXPECT_TRUE(numbers().isEmpty());
  EXPECT_EQ(counter("CONFNR"), "1");
}

TEST_F(ConfirmationsTest, OnlyTheNewestIsDeletedAndItsNumberIsNotGivenAgain) {
  add(entry());
  add(entry());
  // Number 1 is refused because number 2 is newer. That refusal happens before any question is
  // asked, and only number 2 gets the confirmation question.
  EXPECT_FALSE(enforce::DeleteConfirmation(context(), 1, interaction_));
  EXPECT_EQ(interaction_.messages.last().text, "Nu puteti sterge decat ultima Confirmare !");
  interaction_.queueAnswer(Answer::Nu);
  EXPECT_FALSE(enforce::DeleteConfirmation(context(), 2, interaction_));
  EXPECT_EQ(interaction_.messages.last().text, "Doriti sa stergeti Confirmarea nr.2 / 05.05.2014 ?");
  EXPECT_EQ(numbers(), (QStringList{"1|1", "2|2"}));

  // With no answer queued, the deletion goes through.
  EXPECT_TRUE(enforce::DeleteConfirmation(context(), 2, interaction_));
  EXPECT_EQ(numbers(), QStringList{"1|1"});
  // Deleting does not wind the counters back, so the next confirmation is number 3 and number 2 is
  // never given again.
  EXPECT_EQ(add(entry()).NRCONF, 3);
  EXPECT_EQ(numbers(), (QStringList{"1|1", "3|3"}));
}

TEST_F(ConfirmationsTest, TheNewestIsByDateThenNumber) {
  add(entry());
  enforce::ConfirmationEntry earlier = entry();
  earlier.date = kMay5.addDays(-1);
  add(earlier);
  // Number 2 is dated before number 1: number 1 is the newest.
  EXPECT_FALSE(enforce::DeleteConfirmation(context(), 2, interaction_));
  EXPECT_TRUE(enforce::DeleteConfirmation(context(), 1, interaction_));
  // Once the register is emptied behind the code's back, any delete is refused with a warning that
  // there is nothing to delete.
  sql::execute(*db_, "DELETE FROM " + sql::table(dataDir(), "Confirm.dbf"));
  interaction_.messages.clear();
  EXPECT_FALSE(enforce::DeleteConfirmation(context(), 2, interaction_));
  EXPECT_EQ(interaction_.messages.last().text, "Nu aveti ce sterge!");
  EXPECT_EQ(interaction_.messages.last().kind, MessageKind::Warning);
}

TEST_F(ConfirmationsTest, TheNextNumberSetByHandIsTheOneTheNextConfirmationGets) {
  add(entry());
  // Zero is refused with a problem. An accepted number returns no problem, and that number is the
  // one the next confirmation receives.
  EXPECT_EQ(enforce::SetNextConfirmationNumber(context(), 0)->text, "Numar de Confirmare Debit incorect!");
  EXPECT_FALSE(enforce::SetNextConfirmationNumber(context(), 500));
  EXPECT_EQ(enforce::nextConfirmationNumber(context()), 500);
  EXPECT_EQ(add(entry()).NRCONF, 500);
  EXPECT_EQ(enforce::nextConfirmationNumber(context()), 501);
}

TEST_F(ConfirmationsTest, AConfirmationStoredWithoutItsCountersIsPassedOver) {
  // Winding both counters back to 1 while row 1 exists makes add pass over the stored row. It
  // takes 2 for both id and number, and CONFNR then moves to 3.
  add(entry());
  // As a crash between the commit and the settings file's rewrite leaves them.
  settings_->WriteCounter("SERVER", "IDCONF", "1");
  settings_->WriteCounter("SERVER", "CONFNR", "1");
  const Confirmation next = add(entry());
  EXPECT_EQ(next.IDCONF, 2);
  EXPECT_EQ(next.NRCONF, 2);
  EXPECT_EQ(counter("CONFNR"), "3");
}

// Placeholders written in capitals print their values in capitals in a body.
TEST_F(ConfirmationsTest, TheDocumentHoldsTheConfirmationAndItsAmountInWords) {
  // Each placeholder is written in capitals, so every value prints in capitals. The county and CUI
  // come from the fixture's rates, and 1234 is spelled out in words.
  writeModel("ConfirmareD.rtf", {"{\\rtf1\\ansi", "\\pard [JUDET] [LOCALITATEA] [CF]: nr. [NRCONF] / [DATACONF]\\par",
                                 "\\pard [NUMEDEST], [LOCDEST]; [ROL] [NUMEP] [SATUL]; [NATCL] [CODCL]\\par",
                                 "\\pard [SUMA] ([SUMATEXT]) borderou [BORDNR] / [BORDATA], adresa [ADRNR] / [ADRDATA]\\par",
                                 "}"});
  add(entry(1234));
  // The document is opened through the fixture's recording opener exactly once, at the path it was
  // written to.
  ASSERT_TRUE(enforce::PrintConfirmation(document_, context(), 1, interaction_));
  EXPECT_EQ(documentLines(),
            (QList<QByteArray>{"{\\rtf1\\ansi", "\\pard BRASOV DEALU 4384117: nr. 1 / 05.05.2014\\par",
                               "\\pard POLITIA BRASOV, BRASOV; 7 CONTRIBUABIL 7 DEALU; AMENZI 35.02.01\\par",
                               "\\pard 1234 (UNAMIIDOUASUTETREIZECISIPATRU) borderou 14 / 20.04.2014, adresa 301 / "
                               "22.04.2014\\par",
                               "}"}));
  EXPECT_EQ(opened_, QStringList{document_.RTFDest()});

  // With the model file gone, printing fails and explains where the model should be.
  QFile::remove(enforce::confirmationModelPath(dataDir()));
  EXPECT_FALSE(enforce::PrintConfirmation(document_, context(), 1, interaction_));
  EXPECT_EQ(interaction_.messages.last().title, "Listare Confirmare de primire a debitelor");
  EXPECT_EQ(interaction_.messages.last().text, "Fisierul \\DATA\\ConfirmareD.rtf nu exista!\rActualizati programul!");
}

}  // namespace
}  // namespace dajdor::testing
