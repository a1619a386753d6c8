// What the fiscal certificate remembers from one to the next: the counter
// "CFNR", the last stamp duty "CFTAXAT", the register box "CFDINRA" and the
// register's directory "CALERA2010" (section "SERVER" of Dajdor.set), and the
// purposes offered, one a line in "CFServeste.txt" of the data directory.
#pragma once

#include "store/settings_file.h"

#include <QString>
#include <QStringList>

namespace dajdor::enforce {

class CertificateMemory {
 public:
  static inline const QString kPurposesFile = QStringLiteral("CFServeste.txt");

  CertificateMemory(SettingsFile& settings, QString dataDir) : settings_(settings), dataDir_(std::move(dataDir)) {}

  // The counter's value, the dialog's default number; it does not advance.
  QString nextNumber() const;
  QString stampDuty() const;
  bool registerBoxTicked() const;
  // "" when the remembered directory holds no register.
  QString registerDir() const;
  QStringList purposes() const;

  void rememberRegisterDir(const QString& dir);
  // Whenever the dialog closes, confirmed or not.
  void rememberRegisterBox(bool ticked);
  // A confirmed certificate: a new purpose joins the list, the stamp duty is
  // kept and the counter advances by one from its own value under the
  // settings file's lock, whatever number was typed. Throws StoreError when a
  // file cannot be written.
  void confirm(const QString& purpose, const QString& stampDuty);

 private:
  SettingsFile& settings_;
  QString dataDir_;
};

}  // namespace dajdor::enforce
