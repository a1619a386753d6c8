// The RTF filler: destination names, header and bodies, the case rule, empty
// values, repeated placeholders, whole-file fills and failed runs.
#include "enforce/rtf_fixture.h"

#include <QDir>
#include <QFile>

namespace dajdor::testing {
namespace {

using enforce::RtfValue;
using Lines = QList<QByteArray>;

// The model's first line, an RTF group with a font table. The tests expect it copied unchanged as
// the document's header, and its brace is closed by the model's last line "}".
const QByteArray kHead = R"({\rtf1\ansi\ansicpg1250{\fonttbl{\f0 Arial;}})";

// Mixes data text with a \tab control word. Under the case rule only the text parts change, so
// "Impozit" and "5" under [DEBITE] give "IMPOZIT  : \tab 5 LEI.".
RtfValue taxLine(const QString& name, const QString& amount) {
  return RtfValue().text(name).text("  : ").control("tab").text(amount + " lei.");
}

// ChooseDestination tries prefix0.rtf, prefix1.rtf and so on, and takes the first name that is not
// held open. After the choice the chosen name is not a file, so an old closed document of that
// name is gone before anything is written.
TEST_F(RtfFillTest, ChoosesTheFirstNameNotHeldOpen) {
  struct Case {
    QString prefix;
    QStringList locked;
    QStringList closed;  // earlier documents no longer open: reused
    QString chosen;
  };
  // Traced on "Doua": Doua0.rtf and Doua1.rtf are held, Doua2.rtf exists but is closed, so
  // Doua2.rtf is chosen.
  const Case cases[] = {
      {"Nou", {}, {}, "Nou0.rtf"},
      {"Inchis", {}, {"Inchis0.rtf"}, "Inchis0.rtf"},
      {"Deschis", {"Deschis0.rtf"}, {}, "Deschis1.rtf"},
      {"Doua", {"Doua0.rtf", "Doua1.rtf"}, {"Doua2.rtf"}, "Doua2.rtf"},
  };
  // All cases share one scratch directory, and distinct prefixes keep one case's held and old
  // files out of the next case's search.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix.toStdString());
    for (const QString& name : c.locked) lock(name);
    for (const QString& name : c.closed) {
      QFile old(path(name));
      ASSERT_TRUE(old.open(QIODevice::WriteOnly));
      old.write("old");
    }
    ASSERT_TRUE(filler_.ChooseDestination(path(c.prefix)));
    EXPECT_EQ(filler_.RTFDest(), path(c.chosen));
    EXPECT_FALSE(QFileInfo(path(c.chosen)).isFile());
  }
}

// The search covers the numbers 0 to 999. When every one of those names is held it fails, keeps
// the earlier destination, writes no header and opens nothing.
TEST_F(RtfFillTest, AllThousandNamesHeldOpenProduceNoDocument) {
  useModel({kHead, R"(\pard [NumeP]\par)", "}"});
  ASSERT_TRUE(filler_.ChooseDestination(path("Vechi")));
  for (int n = 0; n < 1000; ++n) lock("Doc" + QString::number(n) + ".rtf");
  EXPECT_FALSE(filler_.ChooseDestination(path("Doc")));
  EXPECT_EQ(filler_.RTFDest(), path("Vechi0.rtf"));
  // The error text names the whole range tried, checked here at both ends.
  EXPECT_TRUE(filler_.errorText().contains(path("Doc0.rtf"))) << filler_.errorText().toStdString();
  EXPECT_TRUE(filler_.errorText().contains(path("Doc999.rtf")));
  EXPECT_FALSE(filler_.WriteHeader());
  EXPECT_FALSE(filler_.OpenDocument());
  EXPECT_TRUE(opened_.isEmpty());
  EXPECT_FALSE(QFile::exists(path("Vechi0.rtf")));
}

// One run in order: WriteHeader once; then for each record, its pairs followed by AppendBody;
// AppendPageBreak before every record but the first; then CloseDocument, and only then
// OpenDocument hands the file to the desktop.
TEST_F(RtfFillTest, ThreeRecordsGiveOneHeaderThreeBodiesAndOneClosingBrace) {
  useModel({kHead, R"(\pard\plain\f0 Nr. [Nr]\par)", R"({\b [NumeP]}\par)", "}"});
  ASSERT_TRUE(filler_.ChooseDestination(path("Instiintare")));
  ASSERT_TRUE(filler_.WriteHeader());
  const QStringList names{"Ana", "Dan", "Ion"};
  for (int i = 0; i < names.size(); ++i) {
    if (i > 0) {
      // The break shows up as the line "\par \page" after each body except the last.
      ASSERT_TRUE(filler_.AppendPageBreak());
    }
    // Pairs are added afresh for each record. The second body holds only "Dan", not a repeated
    // line with "Ana" as well, so AppendBody leaves no pairs behind for the next record.
    filler_.AddPair("[Nr]", QString::number(i + 1));
    filler_.AddPair("[NumeP]", names[i]);
    ASSERT_TRUE(filler_.AppendBody(1));
  }
  ASSERT_TRUE(filler_.CloseDocument());
  ASSERT_TRUE(filler_.OpenDocument());
  EXPECT_EQ(documentLines(), (Lines{kHead,
                                     R"(\pard\plain\f0 Nr. 1\par)", R"({\b Ana}\par)", R"(\par \page)",
                                     R"(\pard\plain\f0 Nr. 2\par)", R"({\b Dan}\par)", R"(\par \page)",
                                     R"(\pard\plain\f0 Nr. 3\par)", R"({\b Ion}\par)", "}"}));
  EXPECT_EQ(opened_, QStringList{path("Instiintare0.rtf")});
}

// The header runs up to the first \pard, even in the middle of a line, and both pieces lose their
// surrounding spaces. The body stops at the model's final "}", so "dupa" is never written.
// AppendBody(2) writes the body twice with a "\page" line between the copies.
TEST_F(RtfFillTest, HeaderEndsAtTheFirstPardAndRepeatedBodiesArePaged) {
  useModel({kHead, R"(  {\colortbl;}  \pard Text [A]\par)", R"(Sfarsit\par})", "dupa"});
  ASSERT_TRUE(filler_.ChooseDestination(path("Doc")));
  ASSERT_TRUE(filler_.WriteHeader());
  filler_.AddPair("[A]", "a");
  ASSERT_TRUE(filler_.AppendBody(2));
  EXPECT_EQ(documentLines(), (Lines{kHead, R"({\colortbl;})", R"(\pard Text a\par)", R"(Sfarsit\par)", R"(\page)",
                                     R"(\pard Text a\par)", R"(Sfarsit\par)"}));
}

// With no \pard the whole model is header, including its "}". AppendBody then writes nothing, and
// "[NumeP]" stays unreplaced.
TEST_F(RtfFillTest, ModelWithoutPardIsAllHeader) {
  const Lines model{kHead, "Antet [NumeP]", "}"};
  useModel(model);
  ASSERT_TRUE(filler_.ChooseDestination(path("Doc")));
  ASSERT_TRUE(filler_.WriteHeader());
  filler_.AddPair("[NumeP]", "Ana");
  ASSERT_TRUE(filler_.AppendBody(1));
  EXPECT_EQ(documentLines(), model);
}

// Placeholders match their key whatever the case. An all-capital placeholder writes the value in
// capitals, an all-lower one in lower case, and a mixed one as given. In the values, a backslash
// is doubled and braces become parentheses.
TEST_F(RtfFillTest, PlaceholderCaseDecidesTheValueCase) {
  struct Case {
    QByteArray placeholder;
    QByteArray key;
    RtfValue value;
    QByteArray written;
  };
  const Case cases[] = {
      {"[NUMEP]", "[NumeP]", RtfValue("Popescu Ion"), "POPESCU ION"},
      {"[NumeP]", "[NumeP]", RtfValue("Popescu Ion"), "Popescu Ion"},
      {"[dl]", "[DL]", RtfValue("Domnul"), "domnul"},
      {"[D]", "[D]", RtfValue("Ab"), "Ab"},  // too short to tell
      {"[NUMEP]", "[NumeP]", RtfValue(QString::fromUtf8("Şerban \\ {x}")), R"(\'aaERBAN \\ (X))"},
      {"[DEBITE]", "[DEBITE]", taxLine("Impozit", "5"), R"(IMPOZIT  : \tab 5 LEI.)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.placeholder.toStdString());
    // Each case rewrites the model and takes Doc again. value(1) yields an empty array when the
    // line is missing, so such a failure reports a mismatch instead of reading out of range.
    useModel({kHead, R"(\pard )" + c.placeholder + R"(\par)", "}"});
    ASSERT_TRUE(filler_.ChooseDestination(path("Doc")));
    ASSERT_TRUE(filler_.WriteHeader());
    filler_.AddPair(c.key, c.value);
    ASSERT_TRUE(filler_.AppendBody(1));
    EXPECT_EQ(documentLines().value(1), R"(\pard )" + c.written + R"(\par)");
  }
}

// "[Altul]" has no pair, so it is left as written in both modes.
TEST_F(RtfFillTest, EmptyValueIsTenDotsInABodyAndNothingInAWholeFile) {
  const Lines model{kHead, R"(\pard Jude [CNP]; [Altul]\par)", "}"};
  useModel(model);
  ASSERT_TRUE(filler_.ChooseDestination(path("Corp")));
  ASSERT_TRUE(filler_.WriteHeader());
  filler_.AddPair("[CNP]", "");
  ASSERT_TRUE(filler_.AppendBody(1));
  EXPECT_EQ(documentLines().value(1), R"(\pard Jude ..........; [Altul]\par)");

  // A second destination on the same filler. A whole-file fill needs no WriteHeader.
  ASSERT_TRUE(filler_.ChooseDestination(path("Intreg")));
  filler_.AddPair("[CNP]", "");
  // The marker "Jude" is on the body line itself, so that line is filled.
  ASSERT_TRUE(filler_.ReplaceWholeFile("Jude"));
  EXPECT_EQ(documentLines().value(1), R"(\pard Jude ; [Altul]\par)");
}

// A placeholder given several values repeats its whole line once per value, in the order the
// values were added. A single value gives a single line.
TEST_F(RtfFillTest, RepeatedPlaceholderWritesItsLineOncePerValueInOrder) {
  useModel({kHead, R"(\pard [NumeP]\par)", R"([Taxe]\par)", R"(Total [Total]\par)", "}"});
  struct Case {
    QList<RtfValue> taxes;
    Lines taxLines;
  };
  const Case cases[] = {
      {{taxLine("Salubritate", "50"), taxLine("Paza", "20"), taxLine("Apa", "7")},
       {R"(Salubritate  : \tab 50 lei.\par)", R"(Paza  : \tab 20 lei.\par)", R"(Apa  : \tab 7 lei.\par)"}},
      {{RtfValue(" - ")}, {R"( - \par)"}},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(filler_.ChooseDestination(path("Doc")));
    ASSERT_TRUE(filler_.WriteHeader());
    filler_.AddPair("[NumeP]", "Ana");
    // Repeated AddPair calls with the same key accumulate rather than overwrite.
    for (const RtfValue& tax : c.taxes) filler_.AddPair("[Taxe]", tax);
    filler_.AddPair("[Total]", "77");
    ASSERT_TRUE(filler_.AppendBody(1));
    EXPECT_EQ(documentLines(), (Lines{kHead, R"(\pard Ana\par)"} + c.taxLines + Lines{R"(Total 77\par)"}));
  }
}

// A value that looks like a placeholder, here "[NumeP]" itself, is written literally and not
// replaced again.
TEST_F(RtfFillTest, ValuesThatLookLikePlaceholdersAreNotTakenAgain) {
  useModel({kHead, R"(\pard [NumeP] [Taxe] [Debite]\par)", "}"});
  ASSERT_TRUE(filler_.ChooseDestination(path("Doc")));
  ASSERT_TRUE(filler_.WriteHeader());
  filler_.AddPair("[NumeP]", "[NumeP]");
  filler_.AddPair("[Taxe]", "t1");
  filler_.AddPair("[Taxe]", "t2");
  filler_.AddPair("[Debite]", "d1");
  filler_.AddPair("[Debite]", "d2");
  ASSERT_TRUE(filler_.AppendBody(1));  // two repeated placeholders on one line: ends all the same
  const Lines lines = documentLines();
  // Guards the indexing below. Lines after index 1 are not pinned by this test.
  ASSERT_GE(lines.size(), 2);
  EXPECT_EQ(lines[1], R"(\pard [NumeP] t1 d1\par)");
}

// The head line holds "[Judet]" but not "JUDE", so it is copied untouched, and filling begins at
// the line containing "JUDET:". In this mode "[judet]" and "[NUME]" receive their values as given,
// with no case rule, and "[Nume]" inside the first value is not replaced again.
TEST_F(RtfFillTest, WholeFileFillStartsAtTheMarkerAndNeverRereadsAValue) {
  useModel({R"({\rtf1{\fonttbl{\f0 [Judet];}})", R"(\pard JUDET: [JUDET], [Nume]\par)", R"([judet] [NUME]\par)", "}"});
  ASSERT_TRUE(filler_.ChooseDestination(path("SomTit")));
  filler_.AddPair("[JUDET]", "Cluj [Nume]");
  filler_.AddPair("[Nume]", "Ana {B}");
  ASSERT_TRUE(filler_.ReplaceWholeFile("JUDE"));
  ASSERT_TRUE(filler_.OpenDocument());
  EXPECT_EQ(documentLines(), (Lines{R"({\rtf1{\fonttbl{\f0 [Judet];}})", R"(\pard JUDET: Cluj [Nume], Ana (B)\par)",
                                     R"(Cluj [Nume] Ana (B)\par)", "}"}));
  EXPECT_EQ(opened_, QStringList{path("SomTit0.rtf")});
}

// The run is broken after the header is written. AppendBody then fails with an error naming the
// file, and CloseDocument and OpenDocument both refuse, so the desktop never gets a partial
// document.
TEST_F(RtfFillTest, FailedRunNamesTheFileAndOpensNothing) {
  useModel({kHead, R"(\pard [NumeP]\par)", "}"});
  struct Case {
    const char* what;
    std::function<void()> breakRun;  // after the header was written
    QString named;
  };
  const Case cases[] = {
      {"document can no longer be written",
       [this] {
         // Doc0.rtf is replaced by a held name, so the next body write to it fails.
         QFile::remove(path("Doc0.rtf"));
         lock("Doc0.rtf");
       },
       path("Doc0.rtf")},
      {"model gone", [this] { QFile::remove(path("Model.rtf")); }, path("Model.rtf")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears whatever the previous case left at Doc0.rtf, so that ChooseDestination takes Doc0
    // again.
    QDir(path("Doc0.rtf")).removeRecursively();
    // Written again on every pass, because the second case deletes the model.
    useModel({kHead, R"(\pard [NumeP]\par)", "}"});
    ASSERT_TRUE(filler_.ChooseDestination(path("Doc")));
    ASSERT_TRUE(filler_.WriteHeader());
    c.breakRun();
    filler_.AddPair("[NumeP]", "Ana");
    EXPECT_FALSE(filler_.AppendBody(1));
    EXPECT_TRUE(filler_.errorText().contains(c.named)) << filler_.errorText().toStdString();
    EXPECT_FALSE(filler_.CloseDocument());
    EXPECT_FALSE(filler_.OpenDocument());
    EXPECT_TRUE(opened_.isEmpty());
  }
}

// The paths are set directly, without ChooseDestination. WriteHeader must refuse both a missing
// model and a document whose directory does not exist, and the error must name the path at fault.
TEST_F(RtfFillTest, HeaderIsRefusedForAMissingModelOrAnUnwritableDocument) {
  struct Case {
    QString model;
    QString document;
    QString named;
  };
  const Case cases[] = {
      {path("Lipsa.rtf"), path("Doc0.rtf"), path("Lipsa.rtf")},
      {path("Model.rtf"), path("absent/Doc0.rtf"), path("absent/Doc0.rtf")},
  };
  useModel({kHead, R"(\pard [NumeP]\par)", "}"});
  for (const Case& c : cases) {
    filler_.setRTFSursa(c.model);
    filler_.setRTFDest(c.document);
    EXPECT_FALSE(filler_.WriteHeader());
    EXPECT_TRUE(filler_.errorText().contains(c.named)) << filler_.errorText().toStdString();
    EXPECT_FALSE(filler_.OpenDocument());
  }
  EXPECT_TRUE(opened_.isEmpty());
}

}  // namespace
}  // namespace dajdor::testing
