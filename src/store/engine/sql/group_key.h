// GROUP BY keys read from the stored bytes of the grouped fields, without
// decoding them: texts by their bytes without trailing blanks, dates by their day,
// numbers by their exact decimal parts. Two rows get equal keys exactly when their
// fields' values compare equal, so the groups are those of the Values.
#pragma once

#include "store/engine/sql/planner.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::sqlexec {

class StoredGroupKey {
 public:
  // nullopt when a group key is not a field of the query's own tables.
  static std::optional<StoredGroupKey> of(const SelectPlan& plan);
  // The key of a row (one record per source); false when a number is not exact
  // (a float another program wrote), which only Values compare rightly.
  bool build(const std::uint32_t* records, std::string& key) const;

 private:
  struct Part {
    const Table* table;
    int source, field;
  };
  std::vector<Part> parts_;
};

}  // namespace engine::sqlexec
