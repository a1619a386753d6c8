// The models the program carries: written into the data directory when
// missing, never over a model the town hall edited, and each holding every
// placeholder its producer fills (and none that nobody fills).
#include "enforce/rtf_replace.h"
#include "store/models.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace dajdor::enforce {
namespace {

// Empty when the file cannot be read.
QByteArray readAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void write(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Keys come row by row: numbered({"NA", "DS"}, 2) gives [NA1], [DS1], [NA2], [DS2]. The open and
// close arguments change the brackets, as the dotted names of CFiscal3.rtf need.
QStringList numbered(const QStringList& stems, int rows, const QString& open = "[", const QString& close = "]") {
  QStringList keys;
  for (int n = 1; n <= rows; ++n)
    for (const QString& stem : stems) keys.append(open + stem + QString::number(n) + close);
  return keys;
}

// One model the program writes: its file name, the placeholders its producer fills, and how it is
// filled.
struct OwnModel {
  QString file;
  QStringList keys;
  QByteArray wholeFileMarker;  // empty: a header and one body
};

// Both garnishment models share one key set covering 20 detail rows, 12 group rows and 15 account
// rows. Titlu.rtf and the garnishment models are filled from a marker onward; the others are
// filled as a header and one body.
QList<OwnModel> ownModels() {
  const QStringList titleHead{"[JUDET]", "[COMUNA]", "[CUI]", "[PRIMAR]", "[INTOCMIT]", "[NUMEP]",
                              "[CNP]",   "[ROL]",    "[SAT]", "[ADRESA]", "[TD]",       "[TA]", "[TT]"};
  const QStringList garnishment = titleHead + QStringList{"[DATA]", "[NRT]", "[NUMETERT]", "[SEDIUTERT]"} +
                                  numbered({"NA", "DS", "D", "A", "T"}, 20) + numbered({"NO", "DC", "AC", "TO"}, 12) +
                                  numbered({"GR", "TNRD", "CSD", "CONTV"}, 15);
  return {
      {"Instiintare.rtf",
       QStringList{"[Judet]", "[PRIMARIA]", "[Nr]", "[Data]", "[CUI]", "[NumeP]", "[CNP]", "[TIPCNP]", "[ROL]",
                   "[Localitate]", "[Total]", "[Taxe]", "[DEBITE]"} +
           numbered({"GRUPA", "SOLD", "REST", "CURENT", "PENAL", "TOTAL", "Detalii"}, 4),
       ""},
      {"Titlu.rtf",
       titleHead + QStringList{"[NR]", "[DATA]", "[TR]"} + numbered({"NA", "DS", "R", "D", "A", "T"}, 20) +
           numbered({"NO", "RM", "DC", "AC", "TO"}, 12),
       "JUDE"},
      {"PopAngaj2.rtf", garnishment, "Jude"},
      {"PopBanca2.rtf", garnishment, "Jude"},
      {"ConfirmareD.rtf",
       {"[JUDET]", "[LOCALITATEA]", "[CF]", "[NRCONF]", "[DATACONF]", "[BORDNR]", "[BORDATA]", "[CODCL]", "[NATCL]",
        "[NUMEDEST]", "[ADRDEST]", "[LOCDEST]", "[ROL]", "[NUMEP]", "[ADRESA]", "[SATUL]", "[SUMA]", "[SUMATEXT]",
        "[ADRNR]", "[ADRDATA]"},
       ""},
      {"CFiscal3.rtf",
       QStringList{"[JUDET]", "[PRIMARIA]", "[PRIMAR]", "[CUI]", "[CNP]", "[DL]", "[NUMEP]", "[ADRESA]", "[ROL]",
                   "[CERTNR]", "[CERTDATA]", "[CERENR]", "[CEREDATA]", "[CITIP]", "[CISERIA]", "[CINR]", "[SUP]",
                   "[SUPPOZ]", "[SERVESTE]", "[TAXA]", "[CHITNR]", "[CHITDATA]", "[CAP2B]"} +
           numbered({"DEN", "C", "R", "M", "T"}, 15, ".", "."),
       ""},
  };
}

class OwnModelsTest : public ::testing::Test {
 protected:
  // A path inside the Data subdirectory of a fresh temporary directory; with no name it is the
  // directory itself.
  QString data(const QString& name = {}) const { return dir_.filePath("Data/" + name); }
  void SetUp() override { ASSERT_TRUE(QDir().mkpath(data())); }
  QTemporaryDir dir_;
};

TEST_F(OwnModelsTest, UpkeepWritesTheMissingModelsKeepsEditedOnesAndDeletesSupersededNames) {
  // A name in another letter case counts as the CFiscal3.rtf model, which is kept and not
  // rewritten.
  write(data("cfiscal3.RTF"), "edited by the town hall");
  write(data("CFiscal2.rtf"), "superseded, but its successor exists");
  write(data("PopAngaj.rtf"), "superseded");
  write(data("PopBanca.rtf"), "superseded");

  const ModelUpkeepResult result = UpkeepModels(data());
  QStringList written;
  for (const QString& file : result.written) written.append(QFileInfo(file).fileName());
  // Written in this order, spreadsheets first. CFiscal3.rtf is absent because the edited copy
  // exists.
  EXPECT_EQ(written, QStringList({"ListPlat.xlsx", "RegCasa.xlsx", "Instiintare.rtf", "ConfirmareD.rtf",
                                  "Titlu.rtf", "PopAngaj2.rtf", "PopBanca2.rtf"}));
  EXPECT_TRUE(result.failed.isEmpty());
  EXPECT_EQ(readAll(data("cfiscal3.RTF")), "edited by the town hall");
  EXPECT_TRUE(QFile::exists(data("CFiscal2.rtf")));
  EXPECT_FALSE(QFile::exists(data("PopAngaj.rtf")));
  EXPECT_FALSE(QFile::exists(data("PopBanca.rtf")));
  // A written model is a byte-for-byte copy of its resource.
  EXPECT_EQ(readAll(data("Titlu.rtf")), readAll(":/models/TITLU"));

  write(data("Instiintare.rtf"), "{\\rtf1 retouched}");
  // A second upkeep finds every model present, writes nothing and keeps the retouched text.
  EXPECT_TRUE(UpkeepModels(data()).written.isEmpty());
  EXPECT_EQ(readAll(data("Instiintare.rtf")), "{\\rtf1 retouched}");
}

// Every catalogue placeholder is in its model as an unbroken run, and filling
// them all leaves no placeholder behind: the model holds no name nobody fills.
TEST_F(OwnModelsTest, EachModelHoldsEveryPlaceholderOfItsDocumentAndNoOther) {
  // Upkeep into an empty directory writes every model before the models are checked.
  ASSERT_TRUE(UpkeepModels(data()).failed.isEmpty());
  // Matches anything still looking like a placeholder after filling: a bracketed name with
  // optional digits, or a dotted name such as .DEN1., in any letter case.
  const QRegularExpression leftover(R"(\[[A-Za-z]+[0-9]*\]|\.(den|c|r|m|t)[0-9]+\.)",
                                    QRegularExpression::CaseInsensitiveOption);
  for (const OwnModel& model : ownModels()) {
    SCOPED_TRACE(model.file.toStdString());
    const QByteArray text = readAll(data(model.file));
    ASSERT_TRUE(text.startsWith("{\\rtf1\\ansi\\ansicpg1250")) << "not an RTF model of the East European code page";
    ASSERT_TRUE(text.endsWith("}\r\n"));
    for (const QString& key : model.keys)
      EXPECT_TRUE(text.toLower().contains(key.toLatin1().toLower())) << key.toStdString();

    // An opener that does nothing, so filling never opens the result.
    TRTFReplace filler([](const QString&) { return true; });
    filler.setRTFSursa(data(model.file));
    filler.setRTFDest(dir_.filePath("filled.rtf"));
    const auto addPairs = [&] {
      for (const QString& key : model.keys) filler.AddPair(key.toLatin1(), "x");
    };
    // Header-and-body models are filled by writing the header, adding the pairs, appending one
    // body and closing. Marker models are filled in a single pass from the marker.
    if (model.wholeFileMarker.isEmpty()) {
      ASSERT_TRUE(filler.WriteHeader());
      addPairs();
      ASSERT_TRUE(filler.AppendBody(1) && filler.CloseDocument());
    } else {
      const QByteArray beforeMarker = text.left(text.indexOf(model.wholeFileMarker));
      EXPECT_FALSE(beforeMarker.contains('[')) << "placeholders ahead of the marker line are never filled";
      addPairs();
      ASSERT_TRUE(filler.ReplaceWholeFile(model.wholeFileMarker));
    }
    const QString filled = QString::fromLatin1(readAll(filler.RTFDest()));
    EXPECT_FALSE(leftover.match(filled).hasMatch()) << leftover.match(filled).captured().toStdString();
    // Filling must leave the RTF groups balanced.
    EXPECT_EQ(filled.count('{'), filled.count('}'));
  }
}

}  // namespace
}  // namespace dajdor::enforce
