// The file name of every table of the data directory, as the program creates
// it; statements, layouts and checks name a table only through these. Files
// are found without regard to case, so tables written as "PAG1.DBF" by other
// programs are the same tables.
#pragma once

#include <QString>

namespace dajdor::tables {

inline const QString Gospodar = QStringLiteral("Gospodar.dbf");
inline const QString Pag1 = QStringLiteral("Pag1.dbf");
inline const QString Pag2 = QStringLiteral("Pag2.dbf");
inline const QString Pag4 = QStringLiteral("Pag4.dbf");
inline const QString Pag5 = QStringLiteral("Pag5.dbf");
inline const QString Pag6 = QStringLiteral("Pag6.dbf");
inline const QString Pag7 = QStringLiteral("Pag7.dbf");
inline const QString Pag8 = QStringLiteral("Pag8.dbf");
inline const QString AutoDet = QStringLiteral("AutoDet.dbf");
inline const QString Datorii = QStringLiteral("Datorii.dbf");
inline const QString SoldCalc = QStringLiteral("SoldCalc.dbf");
inline const QString Debit = QStringLiteral("Debit.dbf");
inline const QString Chitante = QStringLiteral("Chitante.dbf");
inline const QString ChitAnul = QStringLiteral("ChitAnul.dbf");
inline const QString UndelDat = QStringLiteral("UndelDat.dbf");
inline const QString UndelSold = QStringLiteral("UndelSold.dbf");
inline const QString UndelDebit = QStringLiteral("UndelDebit.dbf");
inline const QString RegCasa = QStringLiteral("RegCasa.dbf");
inline const QString Somatii = QStringLiteral("Somatii.dbf");
inline const QString SomDet = QStringLiteral("SomDet.dbf");
inline const QString Confirm = QStringLiteral("Confirm.dbf");
inline const QString CODCL = QStringLiteral("CODCL.dbf");
inline const QString DefZone = QStringLiteral("DefZone.dbf");
inline const QString Ini = QStringLiteral("Ini.dbf");
inline const QString Log = QStringLiteral("Log.dbf");

}  // namespace dajdor::tables
