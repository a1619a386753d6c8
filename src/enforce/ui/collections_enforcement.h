// The collections window's "Executare silita": the summons through TSomConfirm
// and the two garnishments through TAddNrTitlu, each document written under a
// free name in the program's folder and opened on the desktop.
#pragma once

#include "collect/ui/enforcement_actions.h"

namespace dajdor {
struct AppContext;
}

namespace dajdor::enforce {

collect::EnforcementActions collectionsEnforcement(AppContext& context);

}  // namespace dajdor::enforce
