// The data-directory archive (".d14"), read and written as a stream.
//
// Layout, integers 32-bit little-endian signed: the entry count N, then per
// entry the name length L, the name "Data\" + file name in Windows-1250, the
// file size S, and one zlib stream (level 9) holding the S bytes. The
// compressed length is not stored: the next entry starts where the stream
// ends. Files are streamed through fixed buffers, never held whole.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <zlib.h>

#include <memory>

namespace dajdor::archive {

// The folder every entry name starts with.
inline const QString kFolderPrefix = QStringLiteral("Data\\");

// The file name an entry stores after "Data\", or "" when the name is not a
// plain file name (path separators, "." or "..", a drive, a device name,
// control characters), so that unpacking can never leave the target folder.
QString plainFileName(const QString& storedName);

struct Entry {
  QString fileName;  // after "Data\"
  qint64 size = 0;
};

class Writer {
 public:
  // Writes the count; `archiveName` names the archive in messages.
  Writer(QIODevice& out, int count, QString archiveName);
  // Appends the file at `path`; throws StoreError when it cannot be read whole
  // or its name has no Windows-1250 form.
  Entry add(const QString& path);

 private:
  void write(const QByteArray& bytes);
  QIODevice& out_;
  QString archiveName_;
};

class Reader {
 public:
  // Reads the count; throws StoreError when the file is no archive.
  Reader(QIODevice& in, QString archiveName);
  ~Reader();
  Reader(const Reader&) = delete;
  Reader& operator=(const Reader&) = delete;

  int count() const { return count_; }
  // The next entry's header; throws StoreError on a bad name or size.
  Entry next();
  // Inflates the entry `next` returned into `sink` (nullptr: only checks it);
  // throws StoreError unless the stream is whole, its checksum right and it
  // holds exactly the size announced.
  void unpack(const Entry& entry, QIODevice* sink);
  // Throws StoreError when bytes follow the last entry.
  void finish();

 private:
  QByteArray take(qint64 n, const QString& during);
  qint32 takeInt(const QString& during);
  bool refill();
  [[noreturn]] void truncated(const QString& during) const;
  [[noreturn]] void damaged(const QString& fileName, const QString& why) const;

  QIODevice& in_;
  QString archiveName_;
  QByteArray buffer_;
  qsizetype position_ = 0;
  int count_ = 0;
  std::unique_ptr<z_stream> stream_;
};

}  // namespace dajdor::archive
