// A data directory (TaxpayerTest) beside a small agricultural register: the
// register program's tables with only the fields the import reads, rows added
// by name, and the import run on it as the command line runs it.
#pragma once

#include "register/register_import_flow.h"
#include "register/taxpayer_fixture.h"

#include <QList>
#include <QPair>

#include <optional>

namespace dajdor::testing {

class RegisterCopyTest : public TaxpayerTest {
 protected:
  using Values = QList<QPair<QString, QString>>;  // field, statement text

  void SetUp() override;

  QString registerDir() const { return dir_.filePath("RA"); }
  // A volume of a locality and type; a household written in it (IDID, IDVOL
  // and ROL given, then `more`); land and building rows of the work year.
  void volume(int idvol, const QString& locality, int type);
  void household(int idid, int idvol, const QString& role, const Values& more = {});
  void land(int idid, const Values& areas);
  void buildings(int idid, const Values& values);
  // Zone and rank of a locality in DefZone.dbf.
  void zone(const QString& locality, const QString& zone, const QString& rank);

  reg::RegisterImportRequest request(reg::RegisterSelection selection = {});
  std::optional<reg::RegisterImportSummary> import(reg::RegisterSelection selection = {});
  // One value of a taxpayer's page row (IDGOS given), as text.
  QString pageValue(const QString& table, std::int64_t idgos, const QString& column);

  std::unique_ptr<engine::Database> registerDb_;
};

}  // namespace dajdor::testing
