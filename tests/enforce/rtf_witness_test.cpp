// LibreOffice as a witness: a produced document, converted to text, holds the
// data exactly and keeps the tab stops of the debit lines.
#include "enforce/rtf_fixture.h"

#include "support/external_tool.h"

#include <QFile>

namespace dajdor::testing {
namespace {

using enforce::RtfValue;

RtfValue debitLine(const QString& name, int arrears, int total) {
  return RtfValue()
      .text(name + "  : ")
      .control("tab")
      .text("restanta : " + QString::number(arrears))
      .control("tab")
      .text("total :" + QString::number(total) + " lei.");
}

TEST_F(RtfFillTest, LibreOfficeReadsTheNameAndTheDebitTabsExactly) {
  if (!witness::haveTool("soffice")) GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";
  useModel({R"({\rtf1\ansi\ansicpg1250\deff0{\fonttbl{\f0\fswiss\fcharset238 Arial;}})",
            R"(\pard\plain\f0 Nume: [NumeP]\par)", R"([DEBITE]\par)", "}"});
  const QString name = QString::fromUtf8(R"(Ion "Moş" \ {Popescu} Ăă Ââ Îî Şş Ţţ)");
  ASSERT_TRUE(filler_.ChooseDestination(path("Instiintare")));
  ASSERT_TRUE(filler_.WriteHeader());
  filler_.AddPair("[NumeP]", name);
  filler_.AddPair("[DEBITE]", debitLine("Amenda", 5, 6));
  filler_.AddPair("[DEBITE]", debitLine("Chirie", 100, 120));
  ASSERT_TRUE(filler_.AppendBody(1));
  ASSERT_TRUE(filler_.CloseDocument());

  const std::string out = path("text").toStdString();
  witness::output("HOME=" + witness::shellQuote(path("home").toStdString()) +
                  " soffice --headless --norestore --convert-to 'txt:Text (encoded):UTF8' --outdir " +
                  witness::shellQuote(out) + " " + witness::shellQuote(filler_.RTFDest().toStdString()) +
                  " >/dev/null 2>&1");
  QFile text(path("text/Instiintare0.txt"));
  ASSERT_TRUE(text.open(QIODevice::ReadOnly)) << "LibreOffice wrote no text";
  QString read = QString::fromUtf8(text.readAll());
  // The text export marks a run of spaces with six-per-em spaces of its own.
  read.remove(QChar(0xFEFF)).remove(QChar(0x2006)).remove('\r');
  EXPECT_EQ(read.split('\n', Qt::SkipEmptyParts),
            (QStringList{"Nume: " + QString::fromUtf8(R"(Ion "Moş" \ (Popescu) Ăă Ââ Îî Şş Ţţ)"),
                         "AMENDA  : \tRESTANTA : 5\tTOTAL :6 LEI.", "CHIRIE  : \tRESTANTA : 100\tTOTAL :120 LEI."}));
}

}  // namespace
}  // namespace dajdor::testing
