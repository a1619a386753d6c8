// The Romanian letters the code page lacks: typed in their comma-below forms,
// held and compared in their cedilla forms, every other letter left alone.
#include "store/cp1250.h"

#include "data_dir_fixture.h"
#include "store/sql_helpers.h"

#include <gtest/gtest.h>

#include <QDir>

#include "store/qt_printers.h"

namespace dajdor::testing {
namespace {

TEST(Cp1250Letters, OnlyTheCommaBelowLettersChange) {
  const struct {
    QString typed;
    QString held;
  } cases[] = {
      {QString("BĂLAN Ș"), QString("BĂLAN Ş")},
      {QString("ș ț Ș Ț"), QString("ş ţ Ş Ţ")},
      {QString("Ştefăneşti, Ţară"), QString("Ştefăneşti, Ţară")},  // already held as typed
      {QString("ăâîĂÂÎ ß é \"x\" 100%"), QString("ăâîĂÂÎ ß é \"x\" 100%")},
      {QString(""), QString("")},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(cp1250::cedillaLetters(c.typed), c.held) << c.typed.toStdString();
    // The folded text is what the code page writes and reads back.
    QByteArray bytes;
    QString bad;
    ASSERT_TRUE(cp1250::encode(c.typed, bytes, bad));
    EXPECT_EQ(cp1250::decode(bytes), c.held);
  }
}

TEST(Cp1250Letters, ASearchKeyIsBlindToCaseAndToTheTwoForms) {
  EXPECT_EQ(cp1250::searchKey(QString("bălan ș")), cp1250::searchKey(QString("BĂLAN Ş")));
  EXPECT_EQ(cp1250::searchKey(QString("țară")), QString("ŢARĂ"));
  EXPECT_NE(cp1250::searchKey(QString("BALAN S")), cp1250::searchKey(QString("BĂLAN Ş")));  // other letters stay apart
}

// A condition written with the letters a keyboard types meets the stored text.
class Cp1250StatementTest : public DataDirTest {};

TEST_F(Cp1250StatementTest, AConditionTypedWithCommaBelowLettersFindsTheStoredName) {
  ASSERT_TRUE(QDir().mkpath(dataDir()));
  engine::Database db(dataDir().toStdString());
  const QString table = sql::table(dataDir(), "Nume.dbf");
  sql::execute(db, "CREATE TABLE " + table + " (NUMEP CHAR(40))");
  sql::execute(db, "INSERT INTO " + table + " (NUMEP) VALUES (" + sql::quote(QString("BĂLAN ȘTEFAN")) + ")");
  EXPECT_EQ(rows(db, "SELECT NUMEP FROM " + table), QStringList{QString("BĂLAN ŞTEFAN")});
  for (const QString& condition : {"NUMEP=" + sql::quote(QString("BĂLAN ȘTEFAN")), "NUMEP=" + sql::quote(QString("BĂLAN ŞTEFAN")),
                                   "NUMEP LIKE " + sql::quote(QString("%Ș%"))}) {
    EXPECT_EQ(rows(db, "SELECT NUMEP FROM " + table + " WHERE " + condition).size(), 1) << condition.toStdString();
  }
}

}  // namespace
}  // namespace dajdor::testing
