// The identifiers a payment takes and a cancellation relies on, across a
// restart of the program, a damaged or unwritable settings file.
#include "collect/cancellation.h"
#include "collect/payment_fixture.h"
#include "store/file_replacement.h"
#include "store/qt_printers.h"
#include "store/scripted_interaction.h"
#include "store/settings_file.h"
#include "store/sql_helpers.h"
#include "store/startup.h"
#include "store/store_error.h"
#include "support/statement_rows.h"

#include <QFile>
#include <QSettings>

#include <cerrno>

namespace dajdor::testing {
namespace {

using collect::WorkTable;

// Used both as every payment's date and, in restart(), as the date startup treats as today.
const QDate kMay(2014, 5, 2);

// Gives each test one taxpayer with one balance row (IDRES 1, 100 due and 100 left), which every
// payment below settles in part.
class DocumentCountersTest : public PaymentTest {
 protected:
  void SetUp() override {
    PaymentTest::SetUp();
    add(StoredTaxpayer{});
    add(StoredBalance{1, "Impozit pe cladiri", 100, 100});  // IDRES 1
  }
  // Closing the program and starting it again on the same folder.
  void restart() {
    // The old connection is dropped before startup opens the same folder again. The second session
    // therefore sees only what the first left in the files, as a real restart would.
    db_.reset();
    // Points the per-user native settings into the test folder, so the startup run here writes
    // there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir_.filePath("machine"));
    StartupOptions options;
    options.appDir = appDir();
    options.today = kMay;
    options.modelRoot = dir_.filePath("no-models");
    ScriptedInteraction ui;
    StartupResult started = runStartup(options, ui);
    ASSERT_TRUE(started.database);
    // From here on every helper of the fixture works on the database the restarted program opened.
    db_ = std::move(started.database);
  }
  bool cancel(std::int64_t IDCHIT, ScriptedInteraction& ui) {
    // cancelDocument asks for confirmation. Answering yes in advance lets the cancellation run;
    // without it, nothing would be cancelled.
    ui.queueAnswer(Answer::Da);
    collect::PaymentContext c = context(cashier);
    return collect::cancelDocument(c, IDCHIT, ui);
  }
  // The whole SoldCalc table as row strings, so a state can be captured and compared later with
  // EXPECT_EQ.
  QStringList balance() { return statementRows(*db_, "SELECT * FROM " + sql::table(dataDir(), "SoldCalc.dbf")); }
  QByteArray settingsBytes() {
    QFile file(dataDir() + "/" + SettingsFile::kFileName);
    // Gives an empty array when the file cannot be opened, so a missing file and an empty one
    // compare alike.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
};

// The first payment draws its identifiers before the restart and the second after it. Different
// IDANUL values show the counter survived on disk. Each cancellation must then bring back exactly
// the balance its own snapshot recorded.
TEST_F(DocumentCountersTest, PaymentsOnEitherSideOfARestartAreCancelledEachWithItsOwnSnapshot) {
  const QStringList unpaid = balance();
  const auto first = pay(1, kMay, {{WorkTable::Taxes, 1, 10}});
  const QStringList afterFirst = balance();
  restart();
  const auto second = pay(1, kMay, {{WorkTable::Taxes, 1, 20}});
  EXPECT_NE(second.IDANUL, first.IDANUL);
  ScriptedInteraction ui;
  // The later document is cancelled first, because only a taxpayer's last operation may be
  // cancelled (see OnlyTheLastOperationOfTheTaxpayerCanBeCancelled). Reversing the order would be
  // refused.
  ASSERT_TRUE(cancel(second.IDCHIT, ui));
  EXPECT_EQ(balance(), afterFirst);
  ASSERT_TRUE(cancel(first.IDCHIT, ui));
  EXPECT_EQ(balance(), unpaid);
}

// A document whose snapshot is gone, or shared with another document, would
// give money back to nobody or undo the other's rows: it is refused whole.
struct SnapshotDamage {
  // File name of the table the statement damages.
  const char* table;
  const char* statement;  // on %1, that table
  // Text the refusal message must contain.
  const char* says;
};

class SnapshotDamageTest : public DocumentCountersTest, public ::testing::WithParamInterface<SnapshotDamage> {};

TEST_P(SnapshotDamageTest, ACancellationWithoutItsOwnSnapshotIsRefusedAndChangesNothing) {
  pay(1, kMay, {{WorkTable::Taxes, 1, 10}});
  pay(1, kMay, {{WorkTable::Taxes, 1, 20}});
  // Damages the stored data after both payments. These are IDCHIT/IDANUL 1 and 2, since the
  // counters start at 1 in this fixture.
  sql::execute(*db_, QString(GetParam().statement).arg(sql::table(dataDir(), GetParam().table)));
  const QStringList before = storedState();
  ScriptedInteraction ui;
  // Cancels the second payment. Its snapshot has either been deleted or been made the first
  // document's by the damage above.
  EXPECT_FALSE(cancel(2, ui));
  ASSERT_FALSE(ui.messages.isEmpty());
  EXPECT_TRUE(ui.messages.last().text.contains(GetParam().says)) << ui.messages.last().text.toStdString();
  EXPECT_EQ(storedState(), before);
}

// Two cases. One removes the second document's rows from UndelSold. The other points the second
// receipt at IDANUL 1, which the first document already uses.
INSTANTIATE_TEST_SUITE_P(MissingOrShared, SnapshotDamageTest,
                         ::testing::Values(SnapshotDamage{"UndelSold.dbf", "DELETE FROM %1 WHERE IDANUL=2",
                                                          "(IDANUL 2) lipseste"},
                                           SnapshotDamage{"Chitante.dbf", "UPDATE %1 SET IDANUL=1 WHERE IDCHIT=2",
                                                          "(IDANUL 1) este comuna cu alt document"}));

// Each counter in turn is set to a non-number. The payment must throw a StoreError naming both the
// key and the settings file path. The stored data must stay untouched.
TEST_F(DocumentCountersTest, ACounterThatIsNotANumberStopsThePaymentBeforeAnythingIsWritten) {
  const QList<QPair<QString, QString>> counters{{"SERVER", "IDCHIT"}, {"SERVER", "IDANUL"}, {"ANA", "CHIT"}};
  for (const auto& [section, key] : counters) {
    SCOPED_TRACE(key.toStdString());
    SettingsFile settings(dataDir() + "/" + SettingsFile::kFileName);
    const QString kept = settings.ReadSetting(section, key);
    settings.WriteSetting(section, key, "abc");
    const QStringList before = storedState();
    collect::PaymentContext c = context(cashier);
    try {
      collect::payEnteredAmounts(c, 1, kMay, {{WorkTable::Taxes, 1, 10}}, {});
      ADD_FAILURE() << "stored";
    } catch (const StoreError& e) {
      EXPECT_TRUE(e.message().contains(key)) << e.what();
      EXPECT_TRUE(e.message().contains(settings.path())) << e.what();
    }
    EXPECT_EQ(storedState(), before);
    // Puts the real value back, so the next counter's case and the final payment start from a
    // sound file.
    settings.WriteSetting(section, key, kept);
  }
  // None of the three refused attempts used up a number: the first payment that succeeds still
  // gets IDCHIT 1.
  EXPECT_EQ(pay(1, kMay, {{WorkTable::Taxes, 1, 10}}).IDCHIT, 1);
}

// The data's commit succeeds, the settings file's rewrite does not: the file
// stays whole, the user is told, and the next document still numbers right.
TEST_F(DocumentCountersTest, AFullDiskAfterTheCommitKeepsTheSettingsFileAndRepeatsNoNumber) {
  const QByteArray before = settingsBytes();
  // Makes the next file replacement fail at its write step with ENOSPC. Here that is the settings
  // rewrite that follows the data commit.
  failNextReplacement(ReplaceStep::Write, ENOSPC);
  const auto first = pay(1, kMay, {{WorkTable::Taxes, 1, 10}});
  // The payment itself stands: it is numbered 1 and the notice reports the full disk.
  EXPECT_EQ(first.IDCHIT, 1);
  EXPECT_TRUE(first.notice.contains("Discul este plin")) << first.notice.toStdString();
  // The failed replacement left the old settings file byte for byte as it was.
  EXPECT_EQ(settingsBytes(), before);
  // The file still holds the counters from before the first payment. Even so, the second document
  // gets 2 for IDCHIT, IDANUL and number, not a repeated 1. Afterwards the IDCHIT counter reads 3.
  const auto second = pay(1, kMay, {{WorkTable::Taxes, 1, 20}});
  EXPECT_TRUE(second.notice.isEmpty()) << second.notice.toStdString();
  EXPECT_EQ(second.IDCHIT, 2);
  EXPECT_EQ(second.IDANUL, 2);
  EXPECT_EQ(second.number, "2");
  EXPECT_EQ(counter("SERVER", "IDCHIT"), "3");
}

}  // namespace
}  // namespace dajdor::testing
