// The placeholder pairs registered for the next fill of an RTF model, and the
// two ways a model line takes them: a body line (case rule, dots for an empty
// value, a placeholder registered several times in a row repeating its line)
// and a whole-file line (values as registered, nothing more).
#pragma once

#include "enforce/rtf_value.h"

#include <QByteArray>
#include <QList>

namespace dajdor::enforce {

class PlaceholderPairs {
 public:
  void add(const QByteArray& key, const RtfValue& value);
  void clear();

  // A body line with its placeholders replaced, as many times as the
  // placeholder registered most in a row on it: each copy takes the next value.
  QList<QByteArray> bodyLineCopies(const QByteArray& line);
  // One copy, however many values are pending (the body's closing line).
  QByteArray replaceBodyLine(QByteArray line);

  // A line of a whole-file fill: every key in order replaces each of its
  // occurrences; an inserted value is never searched for a later key.
  QByteArray replaceWholeFileLine(const QByteArray& line) const;

 private:
  // Keys registered as a run right after `n`, equal to it.
  int equalKeysAfter(int n) const;
  bool cursorHoldsKey(int n) const;

  QList<QByteArray> keys_;
  QList<QByteArray> foldedKeys_;  // the keys in small letters, as lines are searched
  QList<RtfValue> values_;
  int repeatCursor_ = -1;
};

}  // namespace dajdor::enforce
