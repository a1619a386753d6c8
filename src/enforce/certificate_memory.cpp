/*
 * Keeps the fiscal certificate's state between one certificate and the next in two places. Values
 * live in section SERVER of the settings file, read and written through SettingsFile. The offered
 * purposes live in a CP1250 text file in the data directory. The read methods change nothing.
 * confirm is the one call that rewrites the purposes file and advances the counter.
 */
#include "enforce/certificate_memory.h"

#include "enforce/certificate_property.h"
#include "store/cp1250.h"
#include "store/file_replacement.h"
#include "store/files.h"
#include "store/store_error.h"
#include "store/text_rules.h"

#include <QFile>

namespace dajdor::enforce {
namespace {

const QString kSection = QStringLiteral("SERVER");
const QString kCounter = QStringLiteral("CFNR");
const QString kStampDuty = QStringLiteral("CFTAXAT");
const QString kRegisterBox = QStringLiteral("CFDINRA");
const QString kRegisterDir = QStringLiteral("CALERA2010");

}  // namespace

QString CertificateMemory::nextNumber() const { return settings_.ReadCounter(kSection, kCounter); }
QString CertificateMemory::stampDuty() const { return settings_.ReadSetting(kSection, kStampDuty); }
// Ticked only when the stored text, trimmed, is exactly "DA". A missing value or "NU" reads as
// unticked.
bool CertificateMemory::registerBoxTicked() const { return settings_.ReadSetting(kSection, kRegisterBox).trimmed() == "DA"; }

QString CertificateMemory::registerDir() const {
  const QString dir = settings_.ReadSetting(kSection, kRegisterDir);
  // The remembered directory is returned only while it still passes isRegisterDirectory; otherwise
  // the result is empty.
  return isRegisterDirectory(dir) ? dir : QString();
}

QStringList CertificateMemory::purposes() const {
  QFile file(fileInDir(dataDir_, kPurposesFile));
  // A missing or unreadable file gives no purposes. confirm then starts a new list from nothing.
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Carriage returns are removed before splitting on line feeds, so CRLF and LF files read the
  // same. Blank lines are dropped.
  QStringList lines = cp1250::decode(file.readAll()).remove('\r').split('\n');
  lines.removeAll(QString());
  return lines;
}

void CertificateMemory::rememberRegisterDir(const QString& dir) { settings_.WriteSetting(kSection, kRegisterDir, dir); }

void CertificateMemory::rememberRegisterBox(bool ticked) {
  settings_.WriteSetting(kSection, kRegisterBox, ticked ? "DA" : "NU");
}

void CertificateMemory::confirm(const QString& purpose, const QString& stampDuty) {
  const QString cleaned = CleanSpaces(purpose);
  QStringList list = purposes();
  // The purpose is compared after CleanSpaces. A blank purpose, or one already listed, leaves the
  // file untouched.
  if (!cleaned.isEmpty() && !list.contains(cleaned)) {
    list.append(cleaned);
    QByteArray bytes;
    QString bad;
    // The whole list is rewritten with CRLF line endings. Any failure throws before the stamp duty
    // is saved or the counter advanced.
    if (!cp1250::encode(list.join("\r\n") + "\r\n", bytes, bad))
      throw StoreError("Scopul certificatului contine un caracter care nu poate fi scris: " + bad);
    const QString path = fileInDir(dataDir_, kPurposesFile);
    if (const auto failure = replaceFileWhole(path, bytes))
      throw StoreError("Nu pot scrie fisierul " + path + ":\r" + failure->text);
  }
  settings_.WriteSetting(kSection, kStampDuty, stampDuty);
  settings_.NextCounter(kSection, kCounter);
}

}  // namespace dajdor::enforce
