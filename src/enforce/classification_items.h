// The budget classifications a received debt can be confirmed under, as the
// choice "Cod clasificare" offers them: each tax group of CODCL with its code
// for natural persons and, when it differs, its code for legal persons.
#pragma once

#include "store/engine/database.h"

#include <QList>
#include <QString>

namespace dajdor::enforce {

struct ClassificationItem {
  QString text;    // group + "  >> PF >>  " or "  >> PJ >>  " + code
  QString nature;  // NATCL: the group, at most 60 characters
  QString code;    // CODCL: at most 24 characters
  friend bool operator==(const ClassificationItem&, const ClassificationItem&) = default;
};

// By group; the first is the one preselected.
QList<ClassificationItem> classificationItems(engine::Database& data, const QString& dataDir);

// The nature and code an item's text stands for.
ClassificationItem classificationOf(const QString& text);

// The item of `group` for a legal (`legalPerson`) or natural person; a group
// whose codes are equal has one item, which serves both. Null text when none.
ClassificationItem findClassification(const QList<ClassificationItem>& items, const QString& group, bool legalPerson);

}  // namespace dajdor::enforce
