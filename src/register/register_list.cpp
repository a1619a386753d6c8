/*
 * Holds the taxpayer register as read by one statement and filters and searches it in memory. open
 * fills three parallel vectors (village, role and name search key) indexed by source row.
 * setFilter rebuilds shown_, the list of source rows that pass the filter. Every public row number
 * (current_, moveTo, idgos(row), taxpayer(row)) is a position in shown_, not a source row. open
 * must run before any accessor that reads rows_.
 */
#include "register/register_list.h"

#include "register/taxpayer_register.h"
#include "store/cp1250.h"
#include "store/engine/database.h"
#include "store/sql_helpers.h"
#include "store/table_names.h"

namespace dajdor::reg {
namespace {

// Only trailing spaces are removed, as fixed-width character fields pad on the right; leading
// spaces are kept.
QString rightTrimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return QString::fromStdString(text);
}

}  // namespace

RegisterList::RegisterList() = default;
RegisterList::~RegisterList() = default;

void RegisterList::open(engine::Database& db, const QString& dataDir) {
  // Since close runs first, a query that throws leaves the list closed, with every vector empty.
  close();
  // The code below reads columns by position: 0 IDGOS, 1 SATUL, 2 ROL, 3 NUMEP and 4 NUMEM, the
  // upper-cased name. Reordering the SELECT list breaks these indexes.
  auto rows = sql::query(db, QStringLiteral("SELECT IDGOS, SATUL, ROL, NUMEP, UPPER(NUMEP) AS NUMEM, CNP, ADRESA,\n"
                                            "TIP, SCCLAD, SCCC, SCTI, SCAUTO, SCTE, OBS, NOTAX\nFROM ") +
                                 sql::table(dataDir, tables::Gospodar) +
                                 QStringLiteral("\nORDER BY SATUL, NUMEP, ROL"));
  const std::size_t count = rows->rowCount();
  villages_.reserve(count);
  roles_.reserve(count);
  nameKeys_.reserve(count);
  for (std::size_t row = 0; row < count; ++row) {
    villages_.push_back(rightTrimmed(rows->value(row, 1).toString()));
    roles_.push_back(rightTrimmed(rows->value(row, 2).toString()));
    nameKeys_.push_back(cp1250::searchKey(rightTrimmed(rows->value(row, 4).toString())));
  }
  rows_ = std::move(rows);
  // The village and role filter from before the reopening is applied to the fresh rows.
  setFilter(village_, role_);
}

void RegisterList::close() {
  rows_.reset();
  villages_.clear();
  roles_.clear();
  nameKeys_.clear();
  shown_.clear();
  current_ = -1;
}

void RegisterList::setFilter(const QString& village, const QString& role) {
  village_ = village;
  role_ = role;
  shown_.clear();
  for (int row = 0; row < static_cast<int>(villages_.size()); ++row) {
    if (!village_.isEmpty() && villages_[row] != village_) continue;
    if (!role_.isEmpty() && roles_[row] != role_) continue;
    shown_.push_back(row);
  }
  current_ = shown_.empty() ? -1 : 0;
}

void RegisterList::moveTo(int row) {
  // A row outside 0..count()-1 is ignored, and the current row stays where it was.
  if (row >= 0 && row < count()) current_ = row;
}

bool RegisterList::locateName(const QString& prefix) {
  const QString key = cp1250::searchKey(prefix);
  for (int row = 0; row < count(); ++row) {
    // The scan follows the filtered order (village, name, role), so the first row in that order
    // wins; for example, the prefix "ion" finds the first of several matching names.
    if (nameKeys_[shown_[row]].startsWith(key)) {
      current_ = row;
      return true;
    }
  }
  return false;
}

bool RegisterList::locateId(std::int64_t idgos) {
  for (int row = 0; row < count(); ++row) {
    if (this->idgos(row) == idgos) {
      current_ = row;
      return true;
    }
  }
  return false;
}

std::int64_t RegisterList::idgos(int row) const {
  return rows_->value(static_cast<std::size_t>(shown_[row]), 0).toInt();
}

QString RegisterList::name(int row) const {
  return rightTrimmed(rows_->value(static_cast<std::size_t>(shown_[row]), 3).toString());
}

Taxpayer RegisterList::taxpayer(int row) const { return taxpayerAt(*rows_, static_cast<std::size_t>(shown_[row])); }

std::optional<Taxpayer> RegisterList::currentTaxpayer() const {
  if (current_ < 0) return std::nullopt;
  return taxpayer(current_);
}

SearchTexts RegisterList::search(SearchInput changed, const SearchTexts& typed) {
  SearchTexts shown = typed;
  // The role filter only takes the typed role when the role input itself changed; any other change
  // clears it, so typing a name searches the whole village again.
  const QString role = changed == SearchInput::Role ? typed.role.trimmed() : QString();
  if (typed.village != village_ || role != role_) setFilter(typed.village, role);
  if (changed == SearchInput::Village) {
    shown.name.clear();
    shown.role.clear();
  } else if (changed == SearchInput::Name) {
    // A name made only of whitespace counts as empty and clears the shown role; a non-empty prefix
    // is passed on untrimmed.
    const QString prefix = typed.name.trimmed().isEmpty() ? QString() : typed.name;
    if (prefix.isEmpty())
      shown.role.clear();
    else
      locateName(prefix);
  }
  // With a current row, the role shown is that row's role; with none, the role stays as typed or
  // as cleared above.
  if (current_ >= 0) shown.role = roles_[shown_[current_]];
  return shown;
}

}  // namespace dajdor::reg
