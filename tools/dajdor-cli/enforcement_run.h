// What the summons, garnishment and confirmation commands work with: the
// run's data directory and settings file, the town hall's settings and the
// user as the documents' author, and a filler writing the document asked for.
#pragma once

#include "cli.h"

#include "enforce/enforcement_context.h"
#include "enforce/rtf_replace.h"
#include "store/settings_file.h"

#include <cstdint>

namespace dajdor::cli {

class EnforcementRun {
 public:
  // `answer`: what the questions of the operation get.
  explicit EnforcementRun(Run& run, int answer = Answer::Nu);

  enforce::EnforcementContext& context() { return context_; }
  StreamInteraction& interaction() { return interaction_; }
  // The filler, writing `out` and handing it to no desktop.
  enforce::TRTFReplace& documentTo(const QString& out);

 private:
  SettingsFile settings_;
  enforce::EnforcementContext context_;
  enforce::TRTFReplace document_;
  StreamInteraction interaction_;
};

// The rows of `file` whose `key` is `id`, as dajdor-sql prints a SELECT of all fields.
void printStoredRows(Run& run, const QString& file, const QString& key, std::int64_t id);

// The single positional argument of a command as an identifier: 0 with
// `problem` set when it is missing or not a whole number above 0.
std::int64_t onlyId(const Arguments& a, const QString& what, QString& problem);

}  // namespace dajdor::cli
