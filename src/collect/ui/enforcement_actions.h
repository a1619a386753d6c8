// What the collections window's "Executare silita" offers. The enforcement
// windows sit above collections, so the program hands them in at start-up;
// until then the button stays disabled.
#pragma once

#include <QDate>

#include <cstdint>
#include <functional>

class QWidget;

namespace dajdor::collect {

struct EnforcementActions {
  // For taxpayer IDGOS, his balance as the window shows it at `shownDate`.
  using Action = std::function<void(QWidget* window, std::int64_t IDGOS, const QDate& shownDate)>;
  Action summons;              // "Somatie / Titlu executoriu"
  Action bankGarnishment;      // "Poprire catre Banca"
  Action employerGarnishment;  // "Poprire catre Angajator"

  bool available() const { return summons && bankGarnishment && employerGarnishment; }
};

void setEnforcementActions(EnforcementActions actions);
const EnforcementActions& enforcementActions();

}  // namespace dajdor::collect
