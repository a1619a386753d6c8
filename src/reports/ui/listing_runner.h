// A listing of "Liste si Formulare" from its menu entry: the dialog the
// catalogue names, then the workbook written as the next free "Rap<n>.xlsx"
// of the program folder and opened with the desktop.
#pragma once

#include "reports/listing_catalogue.h"
#include "store/template_export.h"

#include <QObject>

#include <functional>
#include <optional>

class QWidget;

namespace dajdor {
struct AppContext;
}

namespace dajdor::reports {

}  // namespace dajdor::reports
namespace dajdor::collect {
class BatchSelectDialog;
class CollectionListDialog;
}  // namespace dajdor::collect
namespace dajdor::reports {

class GroupSelectionDialog;
class RolesSelectionDialog;

class ListingRunner : public QObject {
  Q_OBJECT
 public:
  // Asks TFAlegePerioada's two dates; nothing when cancelled.
  using PeriodAsker = std::function<std::optional<std::pair<QDate, QDate>>()>;

  ListingRunner(AppContext& context, TemplateExport::Opener open, PeriodAsker askPeriod, QWidget* parent);

  // The dialog, the listing and its workbook; the file opened ("" when
  // cancelled or stopped, after telling why).
  QString run(const Listing& listing);

  // The selection of the listing's dialog; nothing when cancelled.
  std::optional<ListingSelection> ask(const Listing& listing);

  RolesSelectionDialog& rolesDialog() { return *roles_; }
  GroupSelectionDialog& groupDialog() { return *group_; }
  collect::CollectionListDialog& collectionListDialog() { return *collectionList_; }
  collect::BatchSelectDialog& bordereauDialog() { return *bordereau_; }

 private:
  AppContext& context_;
  TemplateExport::Opener open_;
  PeriodAsker askPeriod_;
  RolesSelectionDialog* roles_;
  GroupSelectionDialog* group_;
  collect::CollectionListDialog* collectionList_;
  collect::BatchSelectDialog* bordereau_;
};

}  // namespace dajdor::reports
