// LibreOffice as a witness: a produced document, converted to text, holds the
// data exactly and keeps the tab stops of the debit lines.
#include "enforce/rtf_fixture.h"

#include "support/external_tool.h"

#include "enforce/fiscal_certificate.h"
#include "store/models.h"

namespace dajdor::testing {
namespace {

using enforce::RtfValue;

// The name, the arrears and the total are separated by two \tab control words, which LibreOffice's
// text export gives back as tab characters.
RtfValue debitLine(const QString& name, int arrears, int total) {
  return RtfValue()
      .text(name + "  : ")
      .control("tab")
      .text("restanta : " + QString::number(arrears))
      .control("tab")
      .text("total :" + QString::number(total) + " lei.");
}

TEST_F(RtfFillTest, LibreOfficeReadsTheNameAndTheDebitTabsExactly) {
  // Skipped rather than failed where LibreOffice is absent, so the rest of the suite still runs.
  if (!witness::haveTool("soffice")) GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";
  // Like kHead, the model declares code page 1250, the code page the values' escaped bytes are
  // written in, so the reader can turn them back into the same letters.
  useModel({R"({\rtf1\ansi\ansicpg1250\deff0{\fonttbl{\f0\fswiss\fcharset238 Arial;}})",
            R"(\pard\plain\f0 Nume: [NumeP]\par)", R"([DEBITE]\par)", "}"});
  // Quotes, a backslash, braces and Romanian letters in a single value. Only the braces read back
  // changed, as parentheses.
  const QString name = QString::fromUtf8(R"(Ion "Moş" \ {Popescu} Ăă Ââ Îî Şş Ţţ)");
  ASSERT_TRUE(filler_.ChooseDestination(path("Instiintare")));
  ASSERT_TRUE(filler_.WriteHeader());
  filler_.AddPair("[NumeP]", name);
  filler_.AddPair("[DEBITE]", debitLine("Amenda", 5, 6));
  filler_.AddPair("[DEBITE]", debitLine("Chirie", 100, 120));
  ASSERT_TRUE(filler_.AppendBody(1));
  ASSERT_TRUE(filler_.CloseDocument());

  // "[NumeP]" is mixed case, so the name keeps its case. "[DEBITE]" is all capitals, so the debit
  // text is upper-cased while the tabs survive. Its two values give two lines.
  EXPECT_EQ(libreOfficeLines(filler_.RTFDest()),
            (QStringList{"Nume: " + QString::fromUtf8(R"(Ion "Moş" \ (Popescu) Ăă Ââ Îî Şş Ţţ)"),
                         "AMENDA  : \tRESTANTA : 5\tTOTAL :6 LEI.", "CHIRIE  : \tRESTANTA : 100\tTOTAL :120 LEI."}));
}

// Our certificate model, filled: the Romanian letters of the data and of the
// model's own text read back exactly, the debt table's rows in their cells.
TEST_F(RtfFillTest, LibreOfficeReadsOurCertificateModelFilled) {
  if (!witness::haveTool("soffice")) GTEST_SKIP() << "soffice (libreoffice-writer-nogui) is not installed";
  // Writes the CFISCAL model into the scratch directory. setRTFSursa then points the filler at it,
  // without useModel.
  ASSERT_TRUE(ExtractModel("CFISCAL", path("CFiscal3.rtf")));
  filler_.setRTFSursa(path("CFiscal3.rtf"));
  enforce::CertificateFacts facts;
  facts.taxpayer.TIP = "FIZICA";
  facts.taxpayer.CNP = "2850101123456";
  facts.taxpayer.NUMEP = QString::fromUtf8("Ţugulea Ştefania");
  facts.townHall.name = QString::fromUtf8("Primăria comunei Vârdeni");
  facts.propertyLines = {"Cladire cu suprafata de 80.00 mp", "Autoturisme marca DACIA"};
  collect::TaxLine building;
  building.GRUPA = "Impozit pe cladiri";
  building.CUR1 = 120;
  facts.balance.taxes = {building};
  enforce::CertificateRequest request;
  request.number = "12";
  request.date = QDate(2014, 5, 15);
  request.located = QString::fromUtf8("Poiana Mărului");
  ASSERT_TRUE(filler_.ChooseDestination(path("Cert")));
  ASSERT_TRUE(filler_.WriteHeader());
  // certificatePairs turns the facts and the request into placeholder and value pairs, fed to the
  // filler in the order given.
  for (const auto& [key, value] : enforce::certificatePairs(facts, request)) filler_.AddPair(key, value);
  ASSERT_TRUE(filler_.AppendBody(1) && filler_.CloseDocument());

  // Joined with newlines so that expectations spanning lines, such as the two property lines and
  // the table row's cells, each read on its own line, match as substrings.
  const QString text = libreOfficeLines(filler_.RTFDest()).join('\n');
  for (const char* expected :
       {"Primăria comunei Vârdeni", "CERTIFICAT FISCAL", "Nr. 12 din 15.05.2014", "doamna Ţugulea Ştefania, C.N.P. 2850101123456",
        "situat(ă) în Poiana Mărului.", "Cladire cu suprafata de 80.00 mp\nAutoturisme marca DACIA",
        "Impozit pe cladiri\n120\n0\n0\n-", "Certificatul fiscal este valabil 30 de zile"})
    EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

}  // namespace
}  // namespace dajdor::testing
