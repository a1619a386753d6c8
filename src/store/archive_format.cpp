/*
 * Writes and reads a file archive: a little-endian int32 file count, then for each file an int32
 * name length, the name in CP1250 with kFolderPrefix in front, an int32 size and a zlib deflate
 * stream of its contents. Writer puts the count out on construction and appends one file per add.
 * Reader reads the count on construction; each file is then read by next, for its header, followed
 * by unpack, and finish checks that nothing follows the last file. Reader keeps one read-ahead
 * buffer and position_ shared by header reads and inflate, so header and data reads must alternate
 * in that order. Every failure is thrown as a StoreError.
 */
#include "store/archive_format.h"

#include "store/cp1250.h"
#include "store/store_error.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QtEndian>

#include <limits>

namespace dajdor::archive {
namespace {

// Size of the read buffers and of each compression and decompression step.
constexpr qsizetype kChunk = 64 * 1024;
// Longer names are not file names of a data directory; a larger length means
// the bytes are no archive.
constexpr qint32 kLongestName = 260;

QByteArray int32Bytes(qint32 value) {
  QByteArray bytes(4, Qt::Uninitialized);
  qToLittleEndian(value, bytes.data());
  return bytes;
}

// Names Windows reserves for devices, with or without an extension.
bool isDeviceName(const QString& name) {
  // Matches with or without an extension and in any case, e.g. "nul.txt"; the name is trimmed
  // before matching.
  static const QRegularExpression device("^(CON|PRN|AUX|NUL|COM[0-9]|LPT[0-9]|CONIN\\$|CONOUT\\$)(\\..*)?$",
                                         QRegularExpression::CaseInsensitiveOption);
  return device.match(name.trimmed()).hasMatch();
}

}  // namespace

// Returns the name without its prefix, or an empty string when the stored name lacks the prefix or
// is empty, ".", "..", a device name, or contains a slash, backslash, colon or control character.
QString plainFileName(const QString& storedName) {
  if (!storedName.startsWith(kFolderPrefix, Qt::CaseInsensitive)) return {};
  const QString name = storedName.mid(kFolderPrefix.size());
  if (name.isEmpty() || name == "." || name == ".." || isDeviceName(name)) return {};
  for (const QChar c : name)
    if (c == '\\' || c == '/' || c == ':' || c.unicode() < 0x20) return {};
  return name;
}

// ---- writing ----------------------------------------------------------------

Writer::Writer(QIODevice& out, int count, QString archiveName) : out_(out), archiveName_(std::move(archiveName)) {
  // The count the caller gives is written at once, ahead of any file.
  write(int32Bytes(count));
}

void Writer::write(const QByteArray& bytes) {
  if (out_.write(bytes) != bytes.size())
    throw StoreError(QStringLiteral("Nu pot scrie arhiva %1:\r%2").arg(archiveName_, out_.errorString()));
}

Entry Writer::add(const QString& path) {
  QFile file(path);
  const QString fileName = QFileInfo(path).fileName();
  if (!file.open(QIODevice::ReadOnly))
    throw StoreError(QStringLiteral("Nu pot citi fisierul %1:\r%2").arg(path, file.errorString()));
  // The size is taken before reading and compared with the bytes actually read at the end.
  const qint64 size = file.size();
  // The size is stored as an int32.
  if (size > std::numeric_limits<qint32>::max())
    throw StoreError(QStringLiteral("Fisierul %1 este prea mare pentru arhiva.").arg(path));
  QByteArray name;
  QString bad;
  if (!cp1250::encode(kFolderPrefix + fileName, name, bad))
    throw StoreError(QStringLiteral("Numele fisierului %1 contine litera \"%2\", care nu poate fi arhivata.")
                         .arg(path, bad));
  // The header goes out before any compressed byte.
  write(int32Bytes(qint32(name.size())) + name + int32Bytes(qint32(size)));

  z_stream z{};
  if (deflateInit(&z, Z_BEST_COMPRESSION) != Z_OK) throw StoreError("Nu pot porni compresia (memorie insuficienta).");
  // Ends the compressor on every exit, the throwing ones included.
  struct End {
    z_stream& z;
    ~End() { deflateEnd(&z); }
  } end{z};
  QByteArray input(kChunk, Qt::Uninitialized), output(kChunk, Qt::Uninitialized);
  qint64 read = 0;
  int flush = Z_NO_FLUSH;
  while (flush != Z_FINISH) {
    const qint64 n = file.read(input.data(), kChunk);
    if (n < 0) throw StoreError(QStringLiteral("Nu pot citi fisierul %1:\r%2").arg(path, file.errorString()));
    read += n;
    // A read of zero bytes means end of file and switches to Z_FINISH with no input, which ends
    // the loop. Example: 150 KiB reads 64, 64 and 22 KiB, then 0.
    flush = n == 0 ? Z_FINISH : Z_NO_FLUSH;
    z.next_in = reinterpret_cast<Bytef*>(input.data());
    z.avail_in = uInt(n);
    do {
      z.next_out = reinterpret_cast<Bytef*>(output.data());
      z.avail_out = uInt(kChunk);
      // deflate is called again while it fills the whole output chunk, since more output may be
      // pending.
      deflate(&z, flush);
      // Only the bytes deflate produced are written.
      write(output.left(kChunk - z.avail_out));
    } while (z.avail_out == 0);
  }
  // The size was written first: a file that grew or shrank meanwhile would
  // make the archive unreadable.
  if (read != size)
    throw StoreError(QStringLiteral("Fisierul %1 s-a modificat in timpul salvarii; incercati din nou.").arg(path));
  return {fileName, size};
}

// ---- reading ----------------------------------------------------------------

Reader::Reader(QIODevice& in, QString archiveName)
    : in_(in), archiveName_(std::move(archiveName)), stream_(std::make_unique<z_stream>()) {
  if (inflateInit(stream_.get()) != Z_OK) throw StoreError("Nu pot porni decompresia (memorie insuficienta).");
  count_ = takeInt(QStringLiteral("numarul de fisiere"));
  // A count of zero or less is rejected.
  if (count_ <= 0) throw StoreError(QStringLiteral("Fisierul %1 nu este o arhiva Dajdor (nu contine fisiere).").arg(archiveName_));
}

Reader::~Reader() { inflateEnd(stream_.get()); }

// Returns true while unread bytes remain; otherwise reads up to one chunk and returns false only
// at the end of the device. A read error throws.
bool Reader::refill() {
  if (position_ < buffer_.size()) return true;
  buffer_.resize(kChunk);
  const qint64 n = in_.read(buffer_.data(), kChunk);
  if (n < 0) throw StoreError(QStringLiteral("Nu pot citi arhiva %1:\r%2").arg(archiveName_, in_.errorString()));
  buffer_.resize(n);
  position_ = 0;
  return n > 0;
}

// Gathers n bytes across refills; running out first throws through truncated.
QByteArray Reader::take(qint64 n, const QString& during) {
  QByteArray bytes;
  while (bytes.size() < n) {
    if (!refill()) truncated(during);
    const qsizetype part = std::min<qsizetype>(n - bytes.size(), buffer_.size() - position_);
    bytes.append(buffer_.constData() + position_, part);
    position_ += part;
  }
  return bytes;
}

qint32 Reader::takeInt(const QString& during) { return qFromLittleEndian<qint32>(take(4, during).constData()); }

Entry Reader::next() {
  const QString during = QStringLiteral("antetul unui fisier");
  const qint32 length = takeInt(during);
  // Names must be 1 to kLongestName bytes long.
  if (length <= 0 || length > kLongestName)
    throw StoreError(QStringLiteral("Fisierul %1 nu este o arhiva Dajdor sau este deteriorat (nume de lungime %2).")
                         .arg(archiveName_)
                         .arg(length));
  const QString stored = cp1250::decode(take(length, during));
  Entry entry{plainFileName(stored), 0};
  if (entry.fileName.isEmpty())
    throw StoreError(QStringLiteral("Arhiva %1 contine numele nepermis \"%2\"; ea nu poate fi restaurata.")
                         .arg(archiveName_, stored));
  // The size is read after the name has been checked.
  entry.size = takeInt(during);
  if (entry.size < 0) damaged(entry.fileName, QStringLiteral("dimensiune negativa"));
  return entry;
}

void Reader::unpack(const Entry& entry, QIODevice* sink) {
  z_stream& z = *stream_;
  // The stream is reset for each file so one allocation serves the whole archive.
  inflateReset(&z);
  QByteArray output(kChunk, Qt::Uninitialized);
  qint64 written = 0;
  for (;;) {
    if (position_ == buffer_.size() && !refill()) truncated("fisierul " + entry.fileName);
    z.next_in = reinterpret_cast<Bytef*>(buffer_.data() + position_);
    z.avail_in = uInt(buffer_.size() - position_);
    z.next_out = reinterpret_cast<Bytef*>(output.data());
    z.avail_out = uInt(kChunk);
    const int result = inflate(&z, Z_NO_FLUSH);
    // position_ moves past only the bytes inflate consumed, so the next header is read from just
    // after this file's stream ends.
    position_ = buffer_.size() - z.avail_in;
    const qint64 produced = kChunk - z.avail_out;
    written += produced;
    // Checked after every chunk, so oversized data is stopped without being written in full.
    if (written > entry.size) damaged(entry.fileName, QStringLiteral("contine mai mult decat dimensiunea anuntata"));
    // With no sink the data is still inflated and checked, only not stored.
    if (sink && sink->write(output.constData(), produced) != produced)
      throw StoreError(QStringLiteral("Nu pot scrie fisierul %1:\r%2").arg(entry.fileName, sink->errorString()));
    if (result == Z_STREAM_END) break;
    // Z_BUF_ERROR only means no progress with the current buffers, so the loop goes on and
    // refills.
    if (result != Z_OK && result != Z_BUF_ERROR)
      damaged(entry.fileName, "nu se poate dezarhiva (" + QString::fromLatin1(z.msg ? z.msg : "date gresite") + ")");
  }
  if (written != entry.size) damaged(entry.fileName, QStringLiteral("contine mai putin decat dimensiunea anuntata"));
}

void Reader::finish() {
  // Any byte left after the last file makes the archive damaged.
  if (refill())
    throw StoreError(QStringLiteral("Arhiva %1 este deteriorata: dupa ultimul fisier urmeaza date necunoscute.")
                         .arg(archiveName_));
}

// Always throws; the text names where in the archive the data ran out.
void Reader::truncated(const QString& during) const {
  throw StoreError(QStringLiteral("Arhiva %1 este incompleta: se termina in %2.").arg(archiveName_, during));
}

void Reader::damaged(const QString& fileName, const QString& why) const {
  throw StoreError(QStringLiteral("Arhiva %1 este deteriorata: fisierul %2 %3.").arg(archiveName_, fileName, why));
}

}  // namespace dajdor::archive
