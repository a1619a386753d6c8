// TCFiscDet, "Certificat Fiscal Persoana Fizica": the numbers, identity
// document, property, purpose and stamp duty of one certificate, with the
// agricultural register's directory and box. The box is remembered whenever
// the dialog closes; the rest moves when the certificate is issued.
#pragma once

#include "enforce/certificate_memory.h"
#include "enforce/fiscal_certificate.h"
#include "store/interaction.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace dajdor::enforce {

class FiscalCertificateDialog : public QDialog {
  Q_OBJECT
 public:
  FiscalCertificateDialog(Interaction& interaction, CertificateMemory& memory, QWidget* parent = nullptr);

  // The dialog's values on opening: the taxpayer's name, the defaults, the
  // property choices and the purposes offered.
  void load(const QString& name, const CertificateRequest& defaults, const QStringList& choices,
            const QStringList& purposes);
  CertificateRequest request() const;

  // "Am ales".
  void confirm();
  // The locate button: asks for the register's directory.
  void locateRegister();
  // Asks for a directory; a file dialog unless a test sets it.
  std::function<QString(const QString& title)> chooseDirectory;

 public slots:
  void done(int result) override;

 private:
  void registerBoxToggled(bool ticked);

  Interaction& interaction_;
  CertificateMemory& memory_;
  QLineEdit* number_;
  QDateEdit* date_;
  QLineEdit* requestNumber_;
  QDateEdit* requestDate_;
  QLineEdit* name_;
  QComboBox* idType_;
  QLineEdit* idSeries_;
  QLineEdit* idNumber_;
  QComboBox* property_;
  QLineEdit* located_;
  QCheckBox* fromRegister_;
  QLabel* registerDir_;
  QPushButton* locate_;
  QComboBox* purpose_;
  QLineEdit* stampDuty_;
  QLineEdit* receiptNumber_;
  QDateEdit* receiptDate_;
  QString registerPath_;
};

}  // namespace dajdor::enforce
