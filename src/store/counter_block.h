// Identifiers of one counter handed out from blocks reserved through
// IdentifierCounters: unique across processes and past every value the tables
// hold, with one file rewrite per block. Values of a block left unused are
// skipped for good.
#pragma once

#include "store/identifier_counters.h"

#include <QString>

namespace dajdor {

class CounterBlock {
 public:
  CounterBlock(IdentifierCounters& counters, QString key) : counters_(counters), key_(std::move(key)) {}

  // The next identifier; reserves max(wanted, 1) more when the block is used up.
  qint64 take(qint64 wanted = 1) {
    if (next_ == end_) {
      const qint64 count = wanted < 1 ? 1 : wanted;
      next_ = counters_.reserve(key_, count);
      end_ = next_ + count;
    }
    return next_++;
  }
  // How many are still reserved and unused.
  qint64 left() const { return end_ - next_; }

 private:
  IdentifierCounters& counters_;
  QString key_;
  qint64 next_ = 0, end_ = 0;
};

}  // namespace dajdor
