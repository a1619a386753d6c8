// What the summons, garnishment and confirmation commands work with: the
// run's data directory and settings file, the town hall's settings and the
// user as the documents' author, and a filler writing the document asked for.
#pragma once

#include "cli.h"

#include "collect/payment_context.h"
#include "enforce/enforcement_context.h"
#include "enforce/rtf_replace.h"
#include "store/settings_file.h"

#include <cstdint>
#include <functional>
#include <optional>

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

// The single positional argument of a command as an identifier, handed to
// `next`; refused when it is missing or not a whole number above 0.
Prepared withOnlyId(const Arguments& a, const QString& what, const std::function<Prepared(std::int64_t id)>& next);

// How a change of a summons ended: its refusal as the window shows it (exit
// 1), or its updated Somatii row.
int summonsChanged(Run& run, std::int64_t IDSOM, const std::optional<collect::Problem>& refused);

}  // namespace dajdor::cli
