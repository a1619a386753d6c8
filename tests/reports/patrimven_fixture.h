// A register with a town hall and a declarant, for the tax agency's
// declaration, and the written document read back element by element.
#pragma once

#include "register/taxpayer_fixture.h"
#include "reports/patrimven_export.h"

#include <QList>
#include <QMap>
#include <QPair>

#include <optional>

namespace dajdor::testing {

class PatrimVenTest : public TaxpayerTest {
 protected:
  struct Element {
    QString name;
    QMap<QString, QString> attributes;
  };
  struct Owner {
    QString role;
    QString name;
    QString code;
    QString address;
    QString type = reg::kNaturalPerson;
    bool exemptVehicles = false;
    QList<QPair<int, int>> cars;  // column n of AUTO<n>, value
  };

  void SetUp() override;

  void add(const Owner& owner);
  std::optional<int> exportTo(const QString& path, const reports::Declarant& declarant);
  // The elements of the document in their order; a document that does not
  // parse fails the test.
  static QList<Element> elements(const QString& path);

  const reports::Declarant declarant_{"IONESCU", "MARIA", "INSPECTOR"};
  const QDate today_{2026, 3, 5};
};

}  // namespace dajdor::testing
