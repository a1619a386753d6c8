// Values reach an RTF document exactly: data never becomes RTF syntax, the
// program's own control words stay control words, the case rule leaves them be.
#include "enforce/rtf_value.h"

#include <gtest/gtest.h>

namespace dajdor::enforce {
namespace {

TEST(RtfValueTest, WritesDataTextSoItReadsBackExactly) {
  struct Case {
    QString text;
    QByteArray rtf;
  };
  const Case cases[] = {
      {R"(C:\dosar\tab)", R"(C:\\dosar\\tab)"},  // a backslash from the data never starts a control word
      {"{Ion}", "(Ion)"},
      {"\"Mos\" Ion's", "\"Mos\" Ion's"},
      {QString::fromUtf8("Ăă Ââ Îî"), R"(\'c3\'e3 \'c2\'e2 \'ce\'ee)"},
      {QString::fromUtf8("Şş Ţţ"), R"(\'aa\'ba \'de\'fe)"},
      {QString::fromUtf8("ș Ț"), R"(\'ba \'de)"},  // comma below, typed on a Romanian keyboard: the cedilla letters
      {QString::fromUtf8("€ 中"), R"(\'80 ?)"},       // outside Windows-1250
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RtfValue(c.text).rtf(), c.rtf) << c.text.toStdString();
}

TEST(RtfValueTest, CaseRuleChangesTheTextNeverAControlWord) {
  const RtfValue debit = RtfValue()
                             .text(QString::fromUtf8("Impozit clădiri"))
                             .text("  : ")
                             .control("tab")
                             .text("restanta : 5")
                             .control("tab")
                             .text("total :5 lei.");
  EXPECT_EQ(debit.rtf(), R"(Impozit cl\'e3diri  : \tab restanta : 5\tab total :5 lei.)");
  EXPECT_EQ(debit.rtf(LetterCase::Upper), R"(IMPOZIT CL\'c3DIRI  : \tab RESTANTA : 5\tab TOTAL :5 LEI.)");
  EXPECT_EQ(RtfValue("Domnul").rtf(LetterCase::Lower), "domnul");
  // Romanian letters follow the case; a letter whose capital the code page lacks stays.
  EXPECT_EQ(RtfValue(QString::fromUtf8("Vârdeni Ţuţora µ")).rtf(LetterCase::Upper), R"(V\'c2RDENI \'deU\'deORA \'b5)");
  EXPECT_EQ(RtfValue(QString::fromUtf8("ŞERBAN ÎON")).rtf(LetterCase::Lower), R"(\'baerban \'eeon)");
  EXPECT_FALSE(RtfValue().control("tab").isEmpty());
  EXPECT_TRUE(RtfValue("").isEmpty());
}

}  // namespace
}  // namespace dajdor::enforce
