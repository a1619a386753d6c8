// The tax agency's vehicle declaration: one Auto element per car, its owner as
// the register holds him, and a document any XML reader takes.
#include "reports/patrimven_fixture.h"

#include "support/external_tool.h"

#include "reports/declarant.h"

#include <QFile>

namespace dajdor::testing {
namespace {

using Attributes = QMap<QString, QString>;

// Adds the output path and a way to pick one owner's cars out of the flat list of start elements
// that the fixture reads back.
class PatrimVenExportTest : public PatrimVenTest {
 protected:
  QString out() const { return dir_.filePath("patrimven.xml"); }

  // The elements of one owner's cars: Date_auto as "type/capacity", Proprietar whole.
  struct Declared {
    QStringList cars;
    QList<Attributes> registers, owners;
  };
  // Relies on each car being four consecutive start elements: Auto, the register element carrying
  // Id_Registru, the one with type and capacity, then Proprietar. The bound i + 3 < size keeps all
  // four in range. Matching Id_Registru against the role keeps only that owner's cars, so role "1"
  // with three cars fills each list with three entries.
  static Declared declaredFor(const QList<Element>& all, const QString& role) {
    Declared d;
    for (qsizetype i = 0; i + 3 < all.size(); ++i) {
      if (all[i].name != "Auto" || all[i + 1].attributes.value("Id_Registru") != role) continue;
      d.registers.append(all[i + 1].attributes);
      d.cars.append(all[i + 2].attributes.value("Tip_mijloc_auto") + "/" +
                    all[i + 2].attributes.value("Capacitate_cilindrica"));
      d.owners.append(all[i + 3].attributes);
    }
    return d;
  }
};

// The car count expected below is the number of Auto elements over all cases, 3 + 1 + 1 + 1 + 1 +
// 1 + 2 + 0 = 10. Each AUTO column maps to a fixed type and capacity, for example column 3 to
// 2/1800. Column 10 reads two ways: a value of 3450 is one car of that capacity, while a value of
// 2 is two cars of 3200.
TEST_F(PatrimVenExportTest, EveryCarIsOneElementWithItsOwner) {
  struct Case {
    const char* what;
    Owner owner;
    QStringList cars;
    Attributes owned;    // attributes of Proprietar expected as given
    QStringList absent;  // attributes Proprietar must not have
  };
  const QList<Case> cases{
      {"two cars of column 3 and one of column 12",
       {"1", "POPESCU ION", "1800101221144", "12", reg::kNaturalPerson, false, {{3, 2}, {12, 1}}},
       {"2/1800", "2/1800", "1/1000"},
       {{"Cnp_cui", "1800101221144"}, {"nume", "POPESCU"}, {"prenume", "ION"}, {"Nr_postal", "12"},
        {"Proc_scu_transport", "0"}},
       {"denumire_firma"}},
      {"no CNP: no identity",
       {"2", "VASILE ANA", "", "3", reg::kNaturalPerson, false, {{1, 1}}},
       {"1/1400"},
       {},
       {"Cnp_cui", "nume", "prenume", "denumire_firma"}},
      {"a three-word name",
       {"3", "POP ION VASILE", "1800101221144", "4", reg::kNaturalPerson, false, {{16, 1}}},
       {"1/200"},
       {{"nume", "POP"}, {"prenume", "ION VASILE"}},
       {}},
      {"an empty address",
       {"4", "RADU DAN", "1800101221144", "", reg::kNaturalPerson, false, {{9, 1}}},
       {"4/3000"},
       {},
       {"Nr_postal"}},
      {"a company, exempt from the vehicle tax",
       {"5", "AGRO TRANS SRL", "4305881", "7", reg::kLegalPerson, true, {{5, 1}}},
       {"3/2200"},
       {{"denumire_firma", "AGRO TRANS SRL"}, {"Proc_scu_transport", "100"}},
       {"nume", "prenume"}},
      {"a car over 3000 cm3 as the vehicles page stores its capacity",
       {"6", "MARIN GHEORGHE", "", "1", reg::kNaturalPerson, false, {{10, 3450}}},
       {"5/3450"},
       {},
       {}},
      {"cars over 3000 cm3 counted by the register import",
       {"7", "MARIN ELENA", "", "2", reg::kNaturalPerson, false, {{10, 2}}},
       {"5/3200", "5/3200"},
       {},
       {}},
      {"a taxpayer without cars",
       {"8", "STAN PETRE", "", "5", reg::kNaturalPerson, false, {}},
       {},
       {},
       {}},
  };
  // Every owner is registered, with its cars written to the vehicle page, before the single export
  // runs.
  for (const Case& k : cases) add(k.owner);

  ASSERT_EQ(exportTo(out(), declarant_), 10);
  const QList<Element> all = elements(out());
  ASSERT_FALSE(all.isEmpty());
  // The root is the first start element, and its totalPlata_A repeats the count returned by the
  // export.
  EXPECT_EQ(all.first().attributes.value("totalPlata_A"), "10");
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Roles are distinct across the cases, so each case sees only its own cars, and the owner
    // without cars must give empty lists.
    const Declared d = declaredFor(all, k.owner.role);
    EXPECT_EQ(d.cars, k.cars);
    // Expected and absent attributes are checked on every Proprietar of the owner, so both cars of
    // column 3 must carry the same identity.
    for (const Attributes& owner : d.owners) {
      EXPECT_EQ(owner.value("Id_proprietar"), k.owner.role);
      for (auto it = k.owned.begin(); it != k.owned.end(); ++it)
        EXPECT_EQ(owner.value(it.key()), it.value()) << it.key().toStdString();
      for (const QString& name : k.absent) EXPECT_FALSE(owner.contains(name)) << name.toStdString();
    }
    // The register element has Nr_postal_prop only when the owner has an address, mirroring the
    // absent Nr_postal in the empty-address case.
    for (const Attributes& registry : d.registers)
      EXPECT_EQ(registry.contains("Nr_postal_prop"), !k.owner.address.isEmpty());
  }
}

TEST_F(PatrimVenExportTest, TheHeaderNamesTheTownHallTheDeclarantAndTheYear) {
  add({"1", "POPESCU ION", "1800101221144", "12", reg::kNaturalPerson, false, {{2, 1}}});
  // The declarant is passed untrimmed, with doubled inner spaces, to show that both the header and
  // the remembered settings get the cleaned text.
  ASSERT_EQ(exportTo(out(), {"  IONESCU ", "MARIA  ELENA", " INSPECTOR"}), 1);

  QFile file(out());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Checked on the raw first line because the element reader never returns the XML declaration.
  EXPECT_TRUE(file.readLine().startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
  const QList<Element> all = elements(out());
  // One car gives five start elements: the root and the four of that car.
  ASSERT_EQ(all.size(), 5);
  EXPECT_EQ(all[0].name, "Patrimoniu");
  // Data_raportarii is the fixture's today_ of 5 March 2026, written without zero padding. The CUI
  // comes from the rates that SetUp fills in.
  EXPECT_EQ(all[0].attributes, (Attributes{{"Cui_primarie", "4305881"},
                                           {"Data_raportarii", "5.3.2026"},
                                           {"nume_declar", "IONESCU"},
                                           {"prenume_declar", "MARIA ELENA"},
                                           {"functie_declar", "INSPECTOR"},
                                           {"totalPlata_A", "1"}}));
  EXPECT_EQ(all[2].attributes, (Attributes{{"Id_Registru", "1"},
                                           {"Rec", "0"},
                                           {"Den_loc_prop", "VALENI"},
                                           {"Tip_loc", "Com"},
                                           {"Cod_loc_prop", "0"},
                                           {"Tip_artera", "Str"},
                                           {"Den_art_prop", "PRINCIPALA"},
                                           {"Nr_postal_prop", "12"}}));
  // all[4] is Proprietar. Its county and locality come from the rates, and its acquisition date is
  // the last day of the year before 2014, the year the fixture passes.
  EXPECT_EQ(all[4].attributes.value("Denumire_judet"), "VASLUI");
  EXPECT_EQ(all[4].attributes.value("Denumire_localitate"), "VALENI");
  EXPECT_EQ(all[4].attributes.value("Data_dobandire"), "31.12.2013");
  EXPECT_EQ(all[4].attributes.value("Cota"), "100");

  // A successful export stores the cleaned declarant, which rememberedDeclarant reads back.
  const reports::Declarant remembered = reports::rememberedDeclarant(*settings_);
  EXPECT_EQ(remembered.name, "IONESCU");
  EXPECT_EQ(remembered.firstName, "MARIA ELENA");
  EXPECT_EQ(remembered.function, "INSPECTOR");
}

TEST_F(PatrimVenExportTest, WithoutVehiclesOnlyTheRootIsWritten) {
  add({"1", "STAN PETRE", "", "5", reg::kNaturalPerson, false, {}});
  // An owner without cars still exports: the count is 0 rather than no value, and the document is
  // only the root with a total of 0.
  ASSERT_EQ(exportTo(out(), declarant_), 0);
  const QList<Element> all = elements(out());
  ASSERT_EQ(all.size(), 1);
  EXPECT_EQ(all[0].attributes.value("totalPlata_A"), "0");
}

TEST_F(PatrimVenExportTest, SpecialCharactersAndRomanianLettersReadBackExactly) {
  // An external parser judges the escaping independently of the Qt reader, and the test is skipped
  // when xmllint is not installed.
  if (!witness::haveTool("xmllint")) GTEST_SKIP() << "xmllint missing";
  // The name holds &, <, >, both kinds of quote and Romanian letters, all of which must survive
  // escaping and UTF-8 encoding inside an attribute.
  const QString company = QString::fromUtf8("ŞTEFĂNEŞTI & FIUL <\"AGRO\"> 'ş'");
  add({"1", company, "4305881", "Nr. 5 & 7", reg::kLegalPerson, false, {{1, 1}}});
  ASSERT_EQ(exportTo(out(), {"D'ARC", "Ştefan <Ana>", "Şef & \"birou\""}), 1);

  const std::string file = witness::shellQuote(out().toStdString());
  // --noout only parses, so the whole file is checked for well-formedness before any attribute is
  // read.
  witness::output("xmllint --noout " + file);
  const auto read = [&](const std::string& element, const std::string& attribute) {
    // local-name() matches the element whatever namespace the document declares.
    const std::string xpath = "string(//*[local-name()='" + element + "']/@" + attribute + ")";
    return QString::fromStdString(witness::output("xmllint --xpath " + witness::shellQuote(xpath) + " " + file))
        .chopped(1);  // the line end xmllint adds
  };
  EXPECT_EQ(read("Proprietar", "denumire_firma"), company);
  EXPECT_EQ(read("Proprietar", "Nr_postal"), "Nr. 5 & 7");
  EXPECT_EQ(read("Patrimoniu", "nume_declar"), "D'ARC");
  EXPECT_EQ(read("Patrimoniu", "prenume_declar"), QString::fromUtf8("Ştefan <Ana>"));
  EXPECT_EQ(read("Patrimoniu", "functie_declar"), QString::fromUtf8("Şef & \"birou\""));
}

// One missing precondition per case: the town hall's CUI, then the declarant's name, first name
// and function. Each value is blank after trimming, tabs included.
TEST_F(PatrimVenExportTest, NothingIsWrittenWithoutTheFiscalCodeOrADeclarant) {
  struct Case {
    QString fiscalCode;
    reports::Declarant declarant;
    QString message, problem, field;
  };
  const QList<Case> cases{
      {" ", declarant_, "Nu ati trecut CUI-ul la Administrare!", "", ""},
      {"4305881", {" ", "", ""}, "", "Lipseste Numele declarantului!", "NumeD"},
      {"4305881", {"IONESCU", "  ", ""}, "", "Lipseste Prenumele declarantului!", "PrenumeD"},
      {"4305881", {"IONESCU", "MARIA", " \t"}, "", "Lipseste Functia declarantului!", "FunctieD"},
  };
  add({"1", "POPESCU ION", "", "12", reg::kNaturalPerson, false, {{2, 1}}});
  for (const Case& k : cases) {
    SCOPED_TRACE(k.problem.isEmpty() ? k.message.toStdString() : k.problem.toStdString());
    // CUILab is set again for every case, so the later cases get back the fiscal code that the
    // first case blanked.
    rates_.setText("CUILab", k.fiscalCode);
    // A fresh interaction, so the counts below see only this case's messages and problems.
    ui_ = ScriptedInteraction();
    EXPECT_FALSE(exportTo(out(), k.declarant).has_value());
    // A refused export leaves no file behind and does not remember the declarant.
    EXPECT_FALSE(QFile::exists(out()));
    EXPECT_EQ(reports::rememberedDeclarant(*settings_).name, "");
    // A missing CUI is a plain message titled XML ANAF, while a missing declarant field is a
    // problem tied to the dialog field's name.
    if (!k.message.isEmpty()) {
      ASSERT_EQ(ui_.messages.size(), 1);
      EXPECT_EQ(ui_.messages[0].title, "XML ANAF");
      EXPECT_EQ(ui_.messages[0].text, k.message);
    } else {
      ASSERT_EQ(ui_.problems.size(), 1);
      EXPECT_EQ(ui_.problems[0].text, k.problem);
      EXPECT_EQ(ui_.problems[0].field, k.field);
    }
  }
}

TEST_F(PatrimVenExportTest, AFileThatCannotBeWrittenIsReported) {
  add({"1", "POPESCU ION", "", "12", reg::kNaturalPerson, false, {{2, 1}}});
  // The folders are not created, so the file cannot be opened, the export returns no value and
  // reports one message starting with "Fisierul ".
  EXPECT_FALSE(exportTo(dir_.filePath("missing/folder/patrimven.xml"), declarant_).has_value());
  ASSERT_EQ(ui_.messages.size(), 1);
  EXPECT_TRUE(ui_.messages[0].text.startsWith("Fisierul ")) << ui_.messages[0].text.toStdString();
}

}  // namespace
}  // namespace dajdor::testing
