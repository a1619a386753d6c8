// The notices' document: the model as the town hall left it, one body per
// notice, and the run's refusals leaving no document opened.
#include "enforce/due_fixture.h"
#include "enforce/notice_document.h"
#include "store/scripted_interaction.h"

#include <QFile>

namespace dajdor::testing {
namespace {

// The document's opener only records the path, so a test sees which document would be opened
// without anything being opened.
class NoticeDocumentTest : public DueTablesTest {
 protected:
  NoticeDocumentTest()
      : document_([this](const QString& path) {
          opened_.append(path);
          return true;
        }) {}

  void writeModel() {
    QFile model(enforce::noticeModelPath(dataDir()));
    ASSERT_TRUE(model.open(QIODevice::WriteOnly));
    // The first line is the header and the last closes the document. The line or lines between
    // form the body, repeated once per notice.
    model.write("{\\rtf1\\ansi\r\n\\pard Nr. [Nr] [NUMEP] [Total]\\par\r\n[Taxe]\\par\r\n}\r\n");
  }
  // Numbering starts at 3, and the notices go to Instiintare0.rtf in the temporary directory.
  std::optional<QList<enforce::NoticeWritten>> produce(const QString& village) {
    enforce::NoticeRun run;
    run.village = village;
    run.atDate = QDate(2014, 5, 15);
    run.firstNumber = 3;
    run.registrationDate = QDate(2014, 5, 2);
    document_.setRTFDest(dir_.filePath("Instiintare0.rtf"));
    return enforce::ProduceNotices(document_, interaction_, *db_, dataDir(), {"Brasov", "Dealu", "1", "Dealu"}, run);
  }
  QByteArray documentText() const {
    QFile file(document_.RTFDest());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  enforce::TRTFReplace document_;
  ScriptedInteraction interaction_;
  QStringList opened_;
};

TEST_F(NoticeDocumentTest, OneBodyPerTaxpayerOwingWithAPageBreakBetween) {
  writeModel();
  addTaxpayer(1, "1");
  addGroup(1, "Impozit pe cladiri", 40, 40);
  addTaxpayer(2, "2");
  // Fully paid, so no notice.
  addGroup(2, "Impozit pe cladiri", 40, 0);
  addTaxpayer(3, "3");
  addDebt(3, "Taxa salubrizare", 30, 0);

  const auto written = produce("DEALU");
  ASSERT_TRUE(written.has_value());
  ASSERT_EQ(written->size(), 2);
  EXPECT_EQ((*written)[1].ROL, "3");
  EXPECT_EQ((*written)[1].number, 4);
  EXPECT_EQ((*written)[1].total, 30);
  // Taxpayer 1 owes 42, and with no other taxes its [Taxe] becomes " - ". The two bodies are
  // joined by "\par \page".
  EXPECT_EQ(documentText(),
            "{\\rtf1\\ansi\r\n"
            "\\pard Nr. 3 CONTRIBUABIL 1 42\\par\r\n - \\par\r\n\\par \\page\r\n"
            "\\pard Nr. 4 CONTRIBUABIL 3 30\\par\r\nTaxa salubrizare Decizie din 01.02.2014  : \\tab 30 lei.\\par\r\n"
            "}\r\n");
  EXPECT_EQ(opened_, QStringList{document_.RTFDest()});
  EXPECT_EQ(interaction_.progressTexts, QStringList{"Generare Instiintari..."});
  // Progress reaches 3, the number of taxpayers in the village, counting the fully paid one that
  // gets no notice.
  EXPECT_EQ(interaction_.progressValue, 3);
  EXPECT_TRUE(interaction_.messages.isEmpty());
}

TEST_F(NoticeDocumentTest, MissingModelOrNobodySelectedStopsWithoutOpeningADocument) {
  addTaxpayer(1, "1");
  // Without the model file there is a single message and nothing is produced.
  EXPECT_FALSE(produce("DEALU").has_value());
  ASSERT_EQ(interaction_.messages.size(), 1);
  EXPECT_EQ(interaction_.messages[0].title, "Instiintari de plata");
  EXPECT_TRUE(interaction_.messages[0].text.startsWith("Va lipseste fisierul " + enforce::noticeModelPath(dataDir()) +
                                                       " !\r"));

  writeModel();
  // With the model present, a village with nobody in it stops at the selection under a different
  // message title.
  EXPECT_FALSE(produce("NIMIC").has_value());
  ASSERT_EQ(interaction_.messages.size(), 2);
  EXPECT_EQ(interaction_.messages[1].title, "Listare Formular");
  EXPECT_EQ(interaction_.messages[1].text, "Nu exista nici un ROL in conditiile alese!");
  // Neither refusal opened a document.
  EXPECT_TRUE(opened_.isEmpty());
}

}  // namespace
}  // namespace dajdor::testing
