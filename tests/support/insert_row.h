// One row written into a table of a directory, from field / statement-text
// pairs (the texts made by sql_helpers).
#pragma once

#include "store/engine/database.h"
#include "store/sql_helpers.h"

#include <QList>
#include <QPair>
#include <QStringList>

namespace dajdor::testing {

inline void insertRow(engine::Database& db, const QString& dir, const QString& file,
                      const QList<QPair<QString, QString>>& values) {
  QStringList fields, texts;
  for (const auto& [field, text] : values) {
    fields.append(field);
    texts.append(text);
  }
  sql::execute(db, "INSERT INTO " + sql::table(dir, file) + " (" + fields.join(", ") + ") VALUES (" +
                       texts.join(", ") + ")");
}

}  // namespace dajdor::testing
