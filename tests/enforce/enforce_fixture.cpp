/*
 * Adds the enforcement tables (receipts, summonses and their details, confirmations,
 * classification codes) to the due-table directory. It sets the county, locality, CUI and mayor
 * texts in rates, then the settings file and the EnforcementContext over all of them. context_ is
 * only valid after SetUp, because it binds settings_ and db_. The document filler is built with an
 * opener that only records paths in opened_, and documentLines reads back what it wrote.
 */
#include "enforce/enforce_fixture.h"

#include "store/schema.h"
#include "store/sql_helpers.h"
#include "support/statement_rows.h"

#include <QFile>

namespace dajdor::testing {

EnforceTest::EnforceTest()
    : document_([this](const QString& path) {
        opened_.append(path);
        return true;
      }) {}

void EnforceTest::SetUp() {
  DueTablesTest::SetUp();
  for (const QString file : {"Chitante.dbf", "Somatii.dbf", "SomDet.dbf", "Confirm.dbf", "CODCL.dbf"})
    sql::execute(*db_, "CREATE TABLE " + sql::table(dataDir(), file) + " " + schema::findTable(file)->createList());
  // These texts reach documents as BRASOV, DEALU and 4384117.
  rates_.setText("JudetulLab", "Brasov");
  rates_.setText("LocalitateaLab", "Dealu");
  rates_.setText("CUILab", "4384117");
  rates_.setText("PrimarLab", "Ion Primaru");
  settings_ = std::make_unique<SettingsFile>(dataDir() + "/" + SettingsFile::kFileName);
  context_.reset(new enforce::EnforcementContext{*db_, dataDir(), *settings_, rates_, "ANA"});
  document_.setRTFDest(dir_.filePath("Document0.rtf"));
}

void EnforceTest::writeModel(const QString& name, const QList<QByteArray>& lines) {
  QFile model(dataDir() + "/" + name);
  ASSERT_TRUE(model.open(QIODevice::WriteOnly));
  // Every line, the last included, ends with CR LF.
  for (const QByteArray& line : lines) model.write(line + "\r\n");
}

QList<QByteArray> EnforceTest::documentLines() const {
  QFile document(document_.RTFDest());
  if (!document.open(QIODevice::ReadOnly)) return {};
  // A final CR LF leaves an empty last piece after splitting on LF, which is removed. chop then
  // drops each line's CR. A missing file gives an empty list.
  QList<QByteArray> lines = document.readAll().split('\n');
  lines.removeLast();
  for (QByteArray& line : lines) line.chop(1);
  return lines;
}

QStringList EnforceTest::rows(const QString& select) const { return statementRows(*db_, select); }

void EnforceTest::addArrears(std::int64_t idgos, const QString& group, std::int64_t dator, std::int64_t major) {
  // Only DATOR and MAJOR carry sums; SUMA and REST are zero.
  insert("SoldCalc.dbf", {{"IDRES", sql::number(nextId_++)},
                          {"IDGOS", sql::number(idgos)},
                          {"GRUPA", sql::quote(group)},
                          {"SUMA", sql::number(0)},
                          {"REST", sql::number(0)},
                          {"DATOR", sql::number(dator)},
                          {"MAJOR", sql::number(major)},
                          {"TIP", sql::quote("A")}});
}

}  // namespace dajdor::testing
