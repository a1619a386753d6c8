// What the selection dialogs of the listings hand over, and the filter rules
// they share: village, person type and role range, roles in numeric order.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace dajdor::reports {

inline const QString kAllVillages = QStringLiteral(" * toate *");
inline const QString kAnyPersonType = QStringLiteral("* indiferent *");

struct ListingSelection {
  QString village;     // "", kAllVillages or " * indiferent *": every village
  QString personType;  // "FIZICA", "JURIDICA"; anything else: both
  int fromRole = 0;    // 0 and 0: every role
  int toRole = 0;
  bool checked = false;  // the dialog's check box
  QDate date;            // the calculation date (TFAlegeROL)
  QDate from, to;        // the period (TFAlegePerioada)
  QString group;         // TSelGrupa
  bool onlyWithBalance = false;
  bool withCredits = false;  // TAddListDeInc: "Include si plusurile"
  bool withNoDebts = false;  // TAddListDeInc: "Include si gospodariile fara debite"
  QString bordereauType;     // TBordSelect: "BD" or "BS"
  QString bordereauNumber;   // TBordSelect: the number as text, "" for the rows without one

  bool anyVillage() const;
  // "FIZICA" or "JURIDICA" when one is chosen, else "".
  QString chosenPersonType() const;
};

// The role as a number when the whole text is one ("  12 " is 12).
std::optional<double> roleNumber(const QString& role);

// The order of roles where a listing sorts them as numbers: numbers by value,
// then the roles that are not numbers, by their text, so each keeps one place.
bool roleBefore(const QString& a, const QString& b);

// Whether a taxpayer passes the dialog's village, person type and role range.
// A role that is not a number always passes the range.
bool passesSelection(const ListingSelection& selection, const QString& village, const QString& personType,
                     const QString& role);

// "Interval incorect!" when the range is upside down, else "".
QString rangeProblem(const ListingSelection& selection);

inline const QString kEmptySelection = QStringLiteral("Nu exista nici un ROL in intervalul specificat!");

}  // namespace dajdor::reports
