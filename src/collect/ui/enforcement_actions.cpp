/*
 * Keeps one process-wide set of enforcement callbacks, which start-up installs and the collections
 * window reads back.
 */
#include "collect/ui/enforcement_actions.h"

namespace dajdor::collect {
namespace {

EnforcementActions& installed() {
  static EnforcementActions actions;
  return actions;
}

}  // namespace

void setEnforcementActions(EnforcementActions actions) { installed() = std::move(actions); }

const EnforcementActions& enforcementActions() { return installed(); }

}  // namespace dajdor::collect
