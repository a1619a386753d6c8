/*
 * Implements the PatrimVen fixture. SetUp puts the town hall's fiscal code, county and locality
 * into the rates that the export reads. add() registers a taxpayer and then writes each car count
 * into its AUTO column of the vehicle page. exportTo() runs the export with the fixture's date and
 * the year 2014 and records messages in ui_. elements() reads a document back as a flat list of
 * start elements and fails the test on a parse error.
 */
#include "reports/patrimven_fixture.h"

#include "register/taxpayer_register.h"
#include "store/sql_helpers.h"

#include <QFile>
#include <QXmlStreamReader>

namespace dajdor::testing {

void PatrimVenTest::SetUp() {
  TaxpayerTest::SetUp();
  rates_.setText("CUILab", "4305881");
  rates_.setText("JudetulLab", "VASLUI");
  rates_.setText("LocalitateaLab", "VALENI");
}

void PatrimVenTest::add(const Owner& owner) {
  reg::Taxpayer t = person("VALENI", owner.role, owner.name, owner.code);
  t.address = owner.address;
  t.type = owner.type;
  t.exemptVehicles = owner.exemptVehicles;
  const std::int64_t idgos = reg::AddTaxpayer(*db_, dataDir(), *settings_, t, rates_);
  // arg("%1", …) puts %1 back in place of itself, so it survives for exec, which receives
  // tables::Pag5. For example, {3, 2} sets AUTO3=2 on the new taxpayer's IDGOS row.
  for (const auto& [column, value] : owner.cars)
    exec(QStringLiteral("UPDATE %1 SET AUTO%2=%3 WHERE IDGOS=%4")
             .arg("%1", QString::number(column), sql::number(value), sql::number(idgos)),
         tables::Pag5);
}

std::optional<int> PatrimVenTest::exportTo(const QString& path, const reports::Declarant& declarant) {
  return reports::ExportPatrimVen({*db_, dataDir(), rates_, *settings_, today_, 2014}, declarant, path, ui_);
}

QList<PatrimVenTest::Element> PatrimVenTest::elements(const QString& path) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  QXmlStreamReader xml(&file);
  QList<Element> found;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    Element e{xml.name().toString(), {}};
    for (const QXmlStreamAttribute& a : xml.attributes())
      e.attributes.insert(a.qualifiedName().toString(), a.value().toString());
    found.append(e);
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  return found;
}

}  // namespace dajdor::testing
