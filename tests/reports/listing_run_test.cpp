// A listing from its selection to the saved file: what the dialogs choose, the
// empty selection, and that nothing of the town hall's is changed or left
// behind, also when the listing fails.
#include "reports/listing_fixture.h"

#include "reports/fines_listing.h"
#include "support/file_bytes.h"

#include <QDir>
#include <QFile>

namespace dajdor::testing {
namespace {

using reports::ListingSelection;

// Two fined taxpayers: ANA, a natural person, with 100 set and nothing due, and SC BETA SRL, a
// legal person, with 300 still due.
class ListingRunTest : public ListingTest {
 protected:
  void SetUp() override {
    ListingTest::SetUp();
    const auto ana = owner({"Deal", "9", "ANA"});
    const auto sc = owner({"Vale", "3", "SC BETA SRL", "JURIDICA"});
    debt(ana, {"Amenzi", "Amenda", "PV 1", 1, today_, 100, 0, 0, 0});
    debt(sc, {"Amenzi", "Amenda", "PV 2", 2, today_, 300, 0, 300, 0});
  }

  // Names from the first column of the table finesAndTaxes builds, without writing any file.
  QStringList finedNames(const ListingSelection& s) {
    const reports::ListingTable table = reports::finesAndTaxes(context(), s);
    QStringList names;
    for (const auto& row : table.rows) names << QString::fromStdString(row[0].text);
    return names;
  }
  // Hidden files count too.
  QStringList scratchFiles() const { return QDir(dir_.filePath("scratch")).entryList(QDir::Files | QDir::Hidden); }
};

ListingSelection fines(const QString& type = {}, bool onlyWithBalance = false) {
  ListingSelection s;
  s.group = "Amenzi";
  s.personType = type;
  s.onlyWithBalance = onlyWithBalance;
  return s;
}

TEST_F(ListingRunTest, TheGroupDialogChoosesTheTypeAndTheRolesWithABalance) {
  EXPECT_EQ(finedNames(fines()), QStringList({"ANA", "SC BETA SRL"}));
  EXPECT_EQ(finedNames(fines("JURIDICA")), QStringList({"SC BETA SRL"}));
  // Only SC BETA SRL still owes, so it alone stays with onlyWithBalance.
  EXPECT_EQ(finedNames(fines({}, true)), QStringList({"SC BETA SRL"}));
  const reports::ListingTable table = reports::finesAndTaxes(context(), fines("JURIDICA"));
  // The #LISTA marker's text names the listing and the chosen person type.
  ASSERT_FALSE(table.markers.isEmpty());
  EXPECT_EQ(table.markers[0].marker, "#LISTA");
  EXPECT_EQ(table.markers[0].text, "Lista Amenzi, persoana juridica");
}

TEST_F(ListingRunTest, AnEmptySelectionSaysSoAndWritesNothing) {
  // Natural persons with a balance: ANA owes nothing, so nothing is selected.
  ListingSelection none = fines("FIZICA", true);
  EXPECT_EQ(produce("fines-taxes", none, "gol.xlsx"), std::nullopt);
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_EQ(ui_.messages[0].title, "Lista Amenzi / Taxe");
  EXPECT_EQ(ui_.messages[0].text, "Nu exista nici un ROL in intervalul specificat!");
  EXPECT_FALSE(QFile::exists(output("gol.xlsx")));
  EXPECT_TRUE(scratchFiles().isEmpty());
}

TEST_F(ListingRunTest, EveryListingOnlyReadsTheTablesAndLeavesNoScratchFile) {
  const auto before = dataFiles(dataDir());
  ListingSelection selection = fines();
  selection.from = QDate(2014, 1, 1);
  selection.to = today_;
  for (const reports::Listing& listing : reports::listingCatalogue()) {
    SCOPED_TRACE(listing.name.toStdString());
    const QString file = listing.name + ".xlsx";
    // A listing with a dialog and nothing in this register ends with the empty-selection message.
    const std::optional<int> rows = produce(listing.name, selection, file);
    // A file exists exactly when the listing returned a row count, and only a listing with a
    // dialog may end without one.
    EXPECT_EQ(QFile::exists(output(file)), rows.has_value());
    EXPECT_TRUE(rows || listing.dialog != reports::SelectionDialog::None);
    EXPECT_TRUE(scratchFiles().isEmpty()) << scratchFiles().join(", ").toStdString();
  }
  for (const auto& message : ui_.messages) EXPECT_EQ(message.text, reports::kEmptySelection);
  // The data folder is compared before and after, so any table or file a listing adds or changes
  // there shows up.
  auto after = dataFiles(dataDir());
  // The templates the town hall may edit are written there once, on purpose.
  for (const reports::Listing& listing : reports::listingCatalogue())
    if (listing.templateInDataDir) after.remove(listing.resource + ".xlsx");
  EXPECT_EQ(after, before);
}

TEST_F(ListingRunTest, AFileThatCannotBeWrittenIsNamedAndNoScratchFileStays) {
  const auto before = dataFiles(dataDir());
  // The folder lipsa does not exist, so the workbook cannot be saved, and the message names the
  // full path.
  EXPECT_EQ(produce("exemptions", {}, "lipsa/scutiri.xlsx"), std::nullopt);
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_TRUE(ui_.messages[0].text.contains(output("lipsa/scutiri.xlsx"))) << ui_.messages[0].text.toStdString();
  EXPECT_TRUE(scratchFiles().isEmpty());
  EXPECT_EQ(dataFiles(dataDir()), before);
}

TEST_F(ListingRunTest, ATableThatCannotBeReadIsNamed) {
  // Deleting the vehicle table makes the vehicles listing fail; its message carries the listing's
  // title and the table's name.
  ASSERT_TRUE(QFile::remove(dataFile("AutoDet.dbf")));
  EXPECT_EQ(produce("vehicles", {}, "auto.xlsx"), std::nullopt);
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_EQ(ui_.messages[0].title, "Lista Auto");
  EXPECT_TRUE(ui_.messages[0].text.contains("AutoDet")) << ui_.messages[0].text.toStdString();
  EXPECT_FALSE(QFile::exists(output("auto.xlsx")));
  EXPECT_TRUE(scratchFiles().isEmpty());
}

}  // namespace
}  // namespace dajdor::testing
