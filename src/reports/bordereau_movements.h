// The movements the debit bordereaux list, read once into memory: the rows of
// kind "M" of Datorii (debited RESTINI+SUMA2, deducted REDUC) and the debit
// documents of Debit (SUMAINI, deducted when negative), with their bordereau
// number, group and day.
#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Database;
}

namespace dajdor::reports {

struct BordereauMovement {
  std::int64_t idgos = 0;
  std::optional<std::int64_t> number;  // NR; nothing when blank
  QDate day;
  QString group;
  std::int64_t debited = 0;   // > 0 on a row that raises the debt
  std::int64_t deducted = 0;  // > 0 on a row that lowers it
  bool document = false;      // from Debit, else a row of kind "M" of Datorii
};

// One bordereau: by number, or (nothing) the rows whose NR is blank.
struct BordereauNumber {
  std::optional<std::int64_t> value;
};

// The bordereau a selection names: "" stands for the rows without a number.
BordereauNumber bordereauNumber(const QString& text);

// The movements dated from `from` to `to`, of one bordereau when `only` is
// given; rows that neither debit nor deduct are left out. Throws the engine's errors.
std::vector<BordereauMovement> readBordereauMovements(engine::Database& db, const QString& dataDir, const QDate& from,
                                                      const QDate& to,
                                                      const std::optional<BordereauNumber>& only = std::nullopt);

// The groups of the movements, each once, in ascending order of name.
QStringList movementGroups(const std::vector<BordereauMovement>& movements);

}  // namespace dajdor::reports
