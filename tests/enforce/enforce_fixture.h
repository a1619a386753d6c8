// A data directory with the tables the summons, garnishments and
// confirmations read and write, its settings file, and a filler whose desktop
// only records what it was asked to open.
#pragma once

#include "enforce/due_fixture.h"
#include "enforce/enforcement_context.h"
#include "store/qt_printers.h"
#include "store/scripted_interaction.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

#include <memory>

namespace dajdor::testing {

class EnforceTest : public DueTablesTest {
 protected:
  EnforceTest();
  void SetUp() override;

  enforce::EnforcementContext& context() { return *context_; }
  // A model file of the data directory from lines joined with CR LF.
  void writeModel(const QString& name, const QList<QByteArray>& lines);
  // The document written, its lines without CR LF.
  QList<QByteArray> documentLines() const;
  QString counter(const QString& key) const { return settings_->ReadCounter("SERVER", key); }
  QStringList rows(const QString& select) const;
  // An arrears row of SoldCalc: DATOR with its established penalties MAJOR.
  void addArrears(std::int64_t idgos, const QString& group, std::int64_t dator, std::int64_t major);

  admin::Rates rates_;
  std::unique_ptr<SettingsFile> settings_;
  std::unique_ptr<enforce::EnforcementContext> context_;
  enforce::TRTFReplace document_;
  QStringList opened_;
  ScriptedInteraction interaction_;
};

}  // namespace dajdor::testing
