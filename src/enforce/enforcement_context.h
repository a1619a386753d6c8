// What the summons, garnishments and confirmations work with: the data
// directory, its settings file (the registers' counters), the town hall's
// settings and the operator who signs the documents as their author.
#pragma once

#include "admin/rates.h"
#include "enforce/rtf_replace.h"
#include "store/engine/database.h"
#include "store/settings_file.h"
#include "store/version.h"

#include <QString>

namespace dajdor::enforce {

struct EnforcementContext {
  engine::Database& data;  // durable, on dataDir
  QString dataDir;
  SettingsFile& settings;  // dataDir/Dajdor.set
  const admin::Rates& rates;
  QString operatorName;    // the login name, "[INTOCMIT]"
  int workYear = kWorkYear;
};

// "[JUDET]", "[COMUNA]", "[CUI]", "[PRIMAR]" of the general settings and
// "[INTOCMIT]", as the summons and the garnishments head them.
void addSignedHeading(TRTFReplace& document, const EnforcementContext& context);

// A date as the documents write it.
QString documentDate(const QDate& day);

}  // namespace dajdor::enforce
