// A scratch directory with a model written from lines, and a filler whose
// desktop only records what it was asked to open.
#pragma once

#include "enforce/rtf_replace.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace dajdor::testing {

class RtfFillTest : public ::testing::Test {
 protected:
  RtfFillTest();

  QString path(const QString& name) const { return dir_.filePath(name); }
  // The model's lines joined with CR LF, set as the filler's model.
  void useModel(const QList<QByteArray>& lines);
  // The document's lines without their CR LF.
  QList<QByteArray> documentLines() const;
  // A file the deletion of which fails, as a document open in a word processor.
  void lock(const QString& name) const;
  // The document as LibreOffice reads it, converted to text (scratch HOME): its
  // non-empty lines, without the marks the text export puts in runs of spaces.
  QStringList libreOfficeLines(const QString& document) const;

  QTemporaryDir dir_;
  QStringList opened_;
  enforce::TRTFReplace filler_;
};

}  // namespace dajdor::testing
