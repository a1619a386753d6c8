/*
 * GUI tests that drive RegisterWindow the way an operator does: real key clicks, focus moving on
 * Enter, and modal editors handled by a callback. The fixture stores three taxpayers and writes
 * the village file. It then builds an AppContext whose interaction is ui_, so messages the window
 * would show are recorded there and answered from a queue. Finally it opens the register and waits
 * until the window is active. Screenshots of notable states are saved beside the build directory.
 * Many checks read the "Total gospodarii afisate" label and the list's current taxpayer.
 */
#include "register/ui/assessment_page_widget.h"
#include "register/ui/register_window.h"
#include "register/ui/taxpayer_editor_dialog.h"
#include "register/taxpayer_fixture.h"
#include "register/taxpayer_register.h"
#include "session/app_context.h"
#include "store/cp1250.h"
#include "store/qt_printers.h"
#include "store/version.h"
#include "store/village_file.h"
#include "support/key_typing.h"
#include "support/modal_dialogs.h"
#include "widgets/program_setup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include <memory>

using namespace dajdor::reg;

namespace dajdor::testing {
namespace {

class RegisterWindowTest : public TaxpayerTest {
 protected:
  void SetUp() override {
    TaxpayerTest::SetUp();
    add("VALE", "5", "ANTON MARIA");
    add("VALE", "6", "BARBU ANA");
    add("DEAL", "7", "RUS PETRU");
    writeVillageFile(dataDir(), {"VALE", "DEAL"});
    // Paths, database and village list come from the fixture's temporary directory, so the window
    // reads the same files the tests inspect with rows().
    context_.paths = Paths::forAppDir(dir_.path());
    context_.database = std::make_unique<engine::Database>(dataDir().toStdString());
    // Messages and confirmations go to ui_, which records them and answers with whatever the test
    // queued.
    context_.interaction = &ui_;
    context_.villages = {"VALE", "DEAL"};
    window_ = std::make_unique<RegisterWindow>(context_);
    window_->openRegister();
    window_->activateWindow();
    // Key clicks only reach the focus widget of an active window, so the tests need activation
    // before they start.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window_.get()));
  }
  // A control of the window, or of `in`; the register page's search inputs
  // share their names with the editor's, so they are looked up on that page.
  template <typename W>
  W* find(const QString& name, QWidget* in = nullptr) {
    // The ternary nests as in ? in : (page has it ? page : window). An explicit `in` wins;
    // otherwise the register page "IdentificareP" is searched first, because the editor uses the
    // same control names.
    QWidget* where = in ? in : window_->findChild<QWidget*>("IdentificareP")->findChild<W*>(name)
                                   ? window_->findChild<QWidget*>("IdentificareP")
                                   : window_.get();
    W* widget = where->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }
  // The user picks a village from the combo.
  void chooseVillage(const QString& name) {
    auto* village = find<QComboBox>("SatCombo");
    village->setCurrentIndex(village->findText(name));
    // Qt emits activated() only for user interaction, not for setCurrentIndex(), so it is emitted
    // here to run the window's village handler.
    emit village->activated(village->currentIndex());
  }
  QString total() { return find<QLabel>("TotalGosp")->text(); }
  QString currentName() {
    const auto t = window_->list().currentTaxpayer();
    return t ? t->name : QString();
  }
  // Runs `act` on the modal dialog as soon as one is shown (buttons pressed by
  // their Alt key click a moment later).
  void whenModal(std::function<void(QWidget*)> act) { testing::whenModal(window_.get(), std::move(act)); }
  // The directory is created on demand. Pending events are processed first so the grab shows the
  // latest repaint.
  static void grab(QWidget* widget, const QString& file) {
    const QString dir = QStringLiteral(DAJDOR_BIN_DIR) + "/../screenshots";
    QDir().mkpath(dir);
    QApplication::processEvents();
    widget->grab().save(dir + "/" + file);
  }
  // Types into the input that has the focus, checking it is the expected one, then Enter.
  static void typeInto(const QString& expected, const QString& text, bool replace = false) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << expected.toStdString();
    // An editable combo's line edit holds the focus for the combo.
    QWidget* input = qobject_cast<QComboBox*>(focus->parentWidget()) ? focus->parentWidget() : focus;
    ASSERT_EQ(input->objectName(), expected);
    // Ctrl+A selects the old text so the typed text replaces it.
    if (replace) QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    if (replace && qobject_cast<QLineEdit*>(focus) && expected == TaxpayerField::Code) {
      // The code input takes no shortcuts: its text goes with Backspace.
      while (!qobject_cast<QLineEdit*>(focus)->text().isEmpty()) QTest::keyClick(focus, Qt::Key_Backspace);
    }
    // A lone space is sent as the Space key, which toggles the checkbox that holds the focus.
    // Empty text only presses Enter to move on.
    if (text == " ")
      QTest::keyClick(focus, Qt::Key_Space);
    else if (!text.isEmpty())
      QTest::keyClicks(focus, text);
    QTest::keyClick(focus, Qt::Key_Return);
  }

  // Shared by the window for its whole life, so it is a fixture member and outlives window_.
  AppContext context_;
  std::unique_ptr<RegisterWindow> window_;
};

// Covers the add editor field by field, then the name and role searches on the main page.
TEST_F(RegisterWindowTest, AnOperatorAddsATaxpayerByEnterAndFindsHimByNameAndByRole) {
  EXPECT_EQ(total(), "Total gospodarii afisate: 3");
  bool editorSeen = false;
  whenModal([&](QWidget* editor) {
    editorSeen = true;
    EXPECT_EQ(editor->windowTitle(), "Adaugare gospodarie");
    // The proposed role is one past the largest numeric role already stored (7).
    EXPECT_EQ(find<QLineEdit>("ROLEd", editor)->text(), "8");  // the proposed role
    EXPECT_EQ(find<QComboBox>("SatCombo", editor)->currentText(), "VALE");
    // "Munte" is not in the village file. After storing, it is kept as typed and appended to the
    // file.
    typeInto("SatCombo", "Munte", true);  // a new village, kept as typed
    typeInto("ROLEd", "");
    // The name is upper-cased and its repeated spaces collapsed, as the check on added->name
    // shows.
    typeInto("CapGosp", "popescu   ion");
    typeInto("CNP1", "1800101221144");
    EXPECT_EQ(find<QLabel>("CodeMeaning", editor)->text(), "nascut la 01.01.1980, masculin");
    typeInto("Adresa", "Str. \"Morii\" 3");
    typeInto("TipEd", "");
    typeInto("Memo1", "vecin cu scoala");
    // Spaces on SCCLAD and SCAUTO set the two exemptions checked true below. SCCC and SCTI are
    // passed with Enter and stay unset.
    typeInto("SCCLAD", " ");
    typeInto("SCCC", "");
    typeInto("SCAUTO", " ");
    typeInto("SCTI", "");
    grab(editor, "register-add-taxpayer.png");
    typeInto("SCTE", "150", true);
  });
  // Alt+A opens the add editor. The whenModal callback fills it while it is shown, and the wait
  // ends once it has closed.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::AltModifier);
  ASSERT_TRUE(waitFor([&] { return editorSeen && !QApplication::activeModalWidget(); }));

  const auto added = window_->list().currentTaxpayer();
  ASSERT_TRUE(added);
  EXPECT_EQ(added->village, "Munte");
  EXPECT_EQ(added->role, "8");
  EXPECT_EQ(added->name, "POPESCU ION");
  EXPECT_EQ(added->code, "1800101221144");
  EXPECT_EQ(added->address, "Str. \"Morii\" 3");
  EXPECT_EQ(added->observations, "vecin cu scoala");
  EXPECT_TRUE(added->exemptBuildings && added->exemptVehicles);
  EXPECT_FALSE(added->exemptYard || added->exemptInside);
  EXPECT_EQ(added->exemptOutside, 150);
  EXPECT_EQ(find<QComboBox>("SatCombo")->currentText(), "Munte");
  EXPECT_EQ(readVillageFile(dataDir()), (QStringList{"VALE", "DEAL", "Munte"}));
  EXPECT_EQ(find<QLabel>("SCTELab")->text(), "150 lei.");
  grab(window_.get(), "register-after-add.png");
  // Adding also creates the taxpayer's row in the page table Pag5.dbf.
  EXPECT_EQ(rows("SELECT IDGOS FROM %1 WHERE IDGOS=" + QString::number(added->idgos), "Pag5.dbf").size(), 1);

  // Found by name within all of the register.
  chooseVillage("VALE");
  EXPECT_EQ(total(), "Total gospodarii afisate: 2");
  auto* name = find<QLineEdit>("CapGosp");
  auto* role = find<QLineEdit>("ROLEd");
  // A lower-case key is shown upper-cased and moves the current row to the first name starting
  // with it. The role input follows that row.
  QTest::keyClicks(name, "b");
  EXPECT_EQ(name->text(), "B");
  EXPECT_EQ(currentName(), "BARBU ANA");
  EXPECT_EQ(role->text(), "6");
  chooseVillage("Munte");
  name->clear();
  QTest::keyClicks(name, "POP");
  EXPECT_EQ(currentName(), "POPESCU ION");
  // The grid's selected row follows the list's current row.
  EXPECT_EQ(find<QTableView>("DBGrid1")->currentIndex().row(), window_->list().current());

  // Found by role: exactly that role, and an unknown role empties the list.
  role->clear();
  QTest::keyClicks(role, "8");
  EXPECT_EQ(total(), "Total gospodarii afisate: 1");
  EXPECT_EQ(currentName(), "POPESCU ION");
  // keyClicks appends, so the role is now "89", which no one holds. The list empties and the
  // TIPLab type label is cleared.
  QTest::keyClicks(role, "9");
  EXPECT_EQ(total(), "Total gospodarii afisate: 0");
  EXPECT_EQ(find<QLabel>("TIPLab")->text(), "");
  grab(window_.get(), "register-empty-search.png");
}

// Escape after typing "NOU" must store nothing. The list still shows the three seeded taxpayers.
TEST_F(RegisterWindowTest, EscapeLeavesTheEditorWithoutStoring) {
  whenModal([](QWidget* editor) {
    QTest::keyClicks(QApplication::focusWidget(), "NOU");
    QTest::keyClick(editor, Qt::Key_Escape);
  });
  find<QPushButton>("AddGospodarie")->click();
  EXPECT_EQ(rows("SELECT IDGOS FROM %1", "Gospodar.dbf").size(), 3);
  EXPECT_EQ(total(), "Total gospodarii afisate: 3");
}

TEST_F(RegisterWindowTest, AChangeOfVillageShowsTheTaxpayerInHisNewVillage) {
  chooseVillage("DEAL");
  whenModal([&](QWidget* editor) {
    EXPECT_EQ(editor->windowTitle(), "Modificare gospodarie");
    EXPECT_EQ(find<QLineEdit>("CapGosp", editor)->text(), "RUS PETRU");
    auto* combo = find<QComboBox>("SatCombo", editor);
    combo->setCurrentIndex(combo->findText("VALE"));
    find<QPushButton>("Memoreaza", editor)->click();
  });
  // LbSpeedButton3 opens the change editor for the current taxpayer, RUS PETRU, the only one in
  // DEAL.
  find<QPushButton>("LbSpeedButton3")->click();
  // After the change the main combo switches to the taxpayer's new village. VALE then holds three
  // rows.
  EXPECT_EQ(find<QComboBox>("SatCombo")->currentText(), "VALE");
  EXPECT_EQ(currentName(), "RUS PETRU");
  EXPECT_EQ(total(), "Total gospodarii afisate: 3");
}

// The village file now lists only VALE, yet storing a DEAL taxpayer unchanged must keep DEAL.
TEST_F(RegisterWindowTest, AChangeKeepsAVillageTheVillageFileDoesNotList) {
  writeVillageFile(dataDir(), {"VALE"});
  chooseVillage("DEAL");
  whenModal([&](QWidget* editor) {
    EXPECT_EQ(find<QComboBox>("SatCombo", editor)->currentText(), "DEAL");
    find<QPushButton>("Memoreaza", editor)->click();
  });
  find<QPushButton>("LbSpeedButton3")->click();
  EXPECT_EQ(window_->list().currentTaxpayer()->village, "DEAL");
  EXPECT_EQ(rows("SELECT SATUL FROM %1 WHERE ROL=\"7\"", "Gospodar.dbf"), QStringList{"DEAL"});
}

// A village picked from the combo and one typed in lower case without diacritics must both be
// stored as the listed "Valea Seacă".
TEST_F(RegisterWindowTest, AVillageChosenOrTypedInAnotherCaseIsTheVillageAsListed) {
  writeVillageFile(dataDir(), {"VALE", "DEAL", "Valea Seacă"});
  const auto addIn = [&](const std::function<void(QComboBox*)>& pickVillage, const QString& name) {
    whenModal([&](QWidget* editor) {
      pickVillage(find<QComboBox>("SatCombo", editor));
      find<QLineEdit>("CapGosp", editor)->setText(name);
      find<QPushButton>("Memoreaza", editor)->click();
    });
    find<QPushButton>("AddGospodarie")->click();
  };
  addIn([](QComboBox* village) { village->setCurrentIndex(village->findText("Valea Seacă")); }, "ION");
  EXPECT_EQ(window_->list().currentTaxpayer()->village, QString("Valea Seacă"));
  addIn(
      [&](QComboBox* village) {
        village->lineEdit()->setFocus();
        village->lineEdit()->selectAll();
        QTest::keyClicks(village->lineEdit(), "valea seaca");
        // The combo keeps the typed text. The listed spelling is applied only when the editor
        // stores the taxpayer.
        EXPECT_EQ(village->currentText(), "valea seaca");  // shown as typed
      },
      "ANA");
  EXPECT_EQ(window_->list().currentTaxpayer()->village, QString("Valea Seacă"));
  EXPECT_EQ(rows("SELECT SATUL, NUMEP FROM %1 WHERE NUMEP=\"ION\" OR NUMEP=\"ANA\" ORDER BY NUMEP", "Gospodar.dbf"),
            (QStringList{"Valea Seacă|ANA", "Valea Seacă|ION"}));
  // Both additions land in one village, so the filter shows two rows rather than one row in each
  // of two villages.
  EXPECT_EQ(total(), "Total gospodarii afisate: 2");  // one village of two, not two of one
  EXPECT_EQ(readVillageFile(dataDir()), (QStringList{"VALE", "DEAL", "Valea Seacă"}));
  auto* villages = find<QComboBox>("SatCombo");
  EXPECT_EQ(villages->findText("VALEA SEACĂ"), -1);
  EXPECT_EQ(villages->findText("valea seaca"), -1);
}

// The program's inputs take ș as ş, and the name search finds the stored ş.
TEST_F(RegisterWindowTest, ANameTypedOnARomanianKeyboardFindsItsStoredSpelling) {
  // Installs the cedilla letter mapping only while typing. It is restored before the checks so the
  // mapping does not leak into later tests.
  setUpProgram(*qApp, kApplicationTitle, cp1250::cedillaLetters);
  add("VALE", "8", "BĂLAN ŞTEFAN");
  // Reopened so the list sees the taxpayer added after SetUp.
  window_->openRegister();
  auto* name = find<QLineEdit>("CapGosp");
  name->setFocus();
  typeKeys(name, "BĂLAN Ș");
  setUpProgram(*qApp, kApplicationTitle);
  EXPECT_EQ(name->text(), QString("BĂLAN Ş"));
  EXPECT_EQ(currentName(), QString("BĂLAN ŞTEFAN"));
  EXPECT_EQ(find<QLineEdit>("ROLEd")->text(), "8");
}

TEST_F(RegisterWindowTest, DeletingTheOnlyTaxpayerOfTheVillageLeavesAnEmptyList) {
  chooseVillage("DEAL");
  ASSERT_EQ(total(), "Total gospodarii afisate: 1");
  // The same ui_ handles the four delete confirmations, which the test expects to be accepted.
  find<QPushButton>("LbSpeedButton4")->click();  // four times "DA"
  EXPECT_EQ(ui_.messages.size(), 4);
  EXPECT_EQ(total(), "Total gospodarii afisate: 0");
  EXPECT_FALSE(window_->list().currentTaxpayer());
  ui_.messages.clear();
  // A delete with no current row reports a problem on the grid and asks nothing.
  find<QPushButton>("LbSpeedButton4")->click();
  ASSERT_EQ(ui_.problems.size(), 1);
  EXPECT_EQ(ui_.problems[0].text, "Nu aveti ce sterge!");
  EXPECT_EQ(ui_.problems[0].field, "DBGrid1");
  EXPECT_TRUE(ui_.messages.isEmpty());
}

// Walks every assessment page, then edits the other-taxes page and checks the prompt shown when
// leaving it with DA and with NU.
TEST_F(RegisterWindowTest, APageEditedAndLeftIsStoredOnDaAndShownAgainLater) {
  auto* navigator = find<QListWidget>("ListView1");
  ASSERT_EQ(navigator->count(), 14);
  grab(window_.get(), "register.png");
  const std::int64_t idgos = window_->list().currentTaxpayer()->idgos;
  // Navigator rows 2 to 12 map to pages 1 to 11 (row minus one), and each shows the AfisSus
  // header.
  for (int item = 2; item <= 12; ++item) {
    navigator->setCurrentRow(item);
    ASSERT_EQ(window_->activePage(), item - 1);
    EXPECT_TRUE(find<QWidget>("AfisSus")->isVisible());
    grab(window_.get(), QStringLiteral("register-page-%1.png").arg(item - 1, 2, 10, QChar('0')));
  }
  navigator->setCurrentRow(8);  // other taxes
  AssessmentPageWidget* page = window_->page(7);
  auto* lighting = qobject_cast<QLineEdit*>(page->input("Alte2"));
  ASSERT_NE(lighting, nullptr);
  lighting->setFocus();
  lighting->selectAll();
  QTest::keyClicks(lighting, "3");
  // Modi7 is the "modified" marker of page 7. It appears as soon as an input there changes.
  EXPECT_TRUE(find<QWidget>("Modi7")->isVisible());
  grab(window_.get(), "register-page-modified.png");

  ui_.queueAnswer(Answer::Da);
  // Leaving the edited page asks "Date nememorate". The queued DA stores the value in Pag7.dbf
  // before page 0 is shown.
  navigator->setCurrentRow(0);
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_EQ(ui_.messages[0].title, "Date nememorate");
  EXPECT_EQ(ui_.messages[0].text, "Ati facut modificari in pagina si nu le-ati memorat!\rDoriti sa le memorati?");
  EXPECT_EQ(window_->activePage(), 0);
  EXPECT_EQ(rows("SELECT LIN2 FROM %1 WHERE IDGOS=" + QString::number(idgos), "Pag7.dbf"), QStringList{"3"});

  window_->close();
  // Closing and reopening reloads the page from the store, so the value stays and the modified
  // marker is hidden.
  window_->openRegister();
  navigator->setCurrentRow(8);
  EXPECT_EQ(qobject_cast<QLineEdit*>(window_->page(7)->input("Alte2"))->text(), "3");
  EXPECT_FALSE(find<QWidget>("Modi7")->isVisible());

  // "NU" leaves the page and forgets the edit.
  lighting->selectAll();
  QTest::keyClicks(lighting, "9");
  ui_.queueAnswer(Answer::Nu);
  navigator->setCurrentRow(0);
  // With NU the typed 9 is dropped, and the stored value remains 3.
  EXPECT_EQ(rows("SELECT LIN2 FROM %1 WHERE IDGOS=" + QString::number(idgos), "Pag7.dbf"), QStringList{"3"});
}

// On the arrears page, values that the page's own check refuses keep the navigator on that page
// even after DA. Nothing reaches Pag8.dbf.
TEST_F(RegisterWindowTest, APageItsCheckRefusesStaysOnScreenWithTheTypedValues) {
  const std::int64_t idgos = window_->list().currentTaxpayer()->idgos;
  auto* navigator = find<QListWidget>("ListView1");
  navigator->setCurrentRow(12);  // arrears
  AssessmentPageWidget* arrears = window_->page(11);
  for (const char* input : {"Sold1", "NumericEdit12"}) {
    auto* edit = qobject_cast<QLineEdit*>(arrears->input(input));
    edit->selectAll();
    QTest::keyClicks(edit, "100");
  }
  ui_.queueAnswer(Answer::Da);
  navigator->setCurrentRow(0);
  EXPECT_EQ(window_->activePage(), 11);
  EXPECT_EQ(navigator->currentRow(), 12);
  EXPECT_TRUE(find<QWidget>("Modi11")->isVisible());
  EXPECT_EQ(qobject_cast<QLineEdit*>(arrears->input("Sold1"))->text(), "100");
  EXPECT_EQ(rows("SELECT SOLD1, LIN1 FROM %1 WHERE IDGOS=" + QString::number(idgos), "Pag8.dbf"),
            QStringList{"0|0"});
}

TEST_F(RegisterWindowTest, ClosingOnAnEditedPageOffersToStoreIt) {
  const std::int64_t idgos = window_->list().currentTaxpayer()->idgos;
  find<QListWidget>("ListView1")->setCurrentRow(8);
  auto* lighting = qobject_cast<QLineEdit*>(window_->page(7)->input("Alte2"));
  lighting->selectAll();
  QTest::keyClicks(lighting, "4");
  ui_.queueAnswer(Answer::Da);
  // reject() runs the same unsaved-page prompt as leaving a page, so the queued DA stores the
  // value before the window hides.
  window_->reject();
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(rows("SELECT LIN2 FROM %1 WHERE IDGOS=" + QString::number(idgos), "Pag7.dbf"), QStringList{"4"});
}

}  // namespace
}  // namespace dajdor::testing
