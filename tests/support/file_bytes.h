// Whole files as bytes, for tests that compare folders before and after.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QString>

#include <gtest/gtest.h>

namespace dajdor::testing {

inline void writeBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  ASSERT_EQ(file.write(bytes), bytes.size());
}

inline QByteArray readBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file of a data directory by name, hidden ones too, without the lock
// file the engine creates on first use.
inline QMap<QString, QByteArray> dataFiles(const QString& dir) {
  QMap<QString, QByteArray> files;
  for (const QString& name : QDir(dir).entryList(QDir::Files | QDir::Hidden))
    if (name != "Dajdor.lck") files.insert(name, readBytes(dir + "/" + name));
  return files;
}

}  // namespace dajdor::testing
