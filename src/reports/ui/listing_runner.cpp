/*
 * Runs a listing from its menu entry. ask picks the dialog the catalogue names and turns its
 * answer into a ListingSelection; run then reserves a free result file, produces the listing into
 * it and opens it. The four dialogs are created once, reused by every call and reset by their own
 * prepare or ask.
 */
#include "reports/ui/listing_runner.h"

#include "collect/selection_rules.h"
#include "collect/ui/batch_select_dialog.h"
#include "collect/ui/collection_list_dialog.h"
#include "reports/fines_listing.h"
#include "reports/listing_run.h"
#include "reports/ui/group_selection_dialog.h"
#include "reports/ui/roles_selection_dialog.h"
#include "session/app_context.h"
#include "store/files.h"
#include "store/sql_helpers.h"
#include "store/version.h"

#include <QWidget>

namespace dajdor::reports {

// The dialogs are parented to `parent`, so Qt's object tree deletes them; the runner only keeps
// raw pointers.
ListingRunner::ListingRunner(AppContext& context, TemplateExport::Opener open, PeriodAsker askPeriod, QWidget* parent)
    : QObject(parent),
      context_(context),
      open_(std::move(open)),
      askPeriod_(std::move(askPeriod)),
      roles_(new RolesSelectionDialog(*context.interaction, parent)),
      group_(new GroupSelectionDialog(parent)),
      collectionList_(new collect::CollectionListDialog(context, parent)),
      bordereau_(new collect::BatchSelectDialog(context, parent)) {}

std::optional<ListingSelection> ListingRunner::ask(const Listing& listing) {
  try {
    switch (listing.dialog) {
      case SelectionDialog::None:
        return ListingSelection{};
      case SelectionDialog::Group:
        // The groups are read from the database on each call, so the list follows the current
        // data.
        group_->prepare(listing.title, listedTaxGroups(*context_.database, context_.paths.dataDir));
        if (group_->exec() != QDialog::Accepted) return std::nullopt;
        return group_->selection();
      case SelectionDialog::Roles: {
        // A listing's own heading, when set, wins over its title. The shape always asks for the
        // person type, shows the check box only as the listing says, and never shows the date.
        RolesDialogShape shape{listing.heading.isEmpty() ? listing.title : listing.heading, listing.checkCaption,
                               true, listing.showCheck, false};
        roles_->prepare(shape, collect::collectionListVillages(*context_.database, context_.paths.dataDir),
                        kWorkYear);
        if (roles_->exec() != QDialog::Accepted) return std::nullopt;
        return roles_->selection();
      }
      case SelectionDialog::Period: {
        // Without a period asker, a period listing behaves as cancelled.
        const auto period = askPeriod_ ? askPeriod_() : std::nullopt;
        if (!period) return std::nullopt;
        ListingSelection s;
        s.from = period->first;
        s.to = period->second;
        return s;
      }
      case SelectionDialog::CollectionList: {
        if (!collectionList_->ask(true)) return std::nullopt;
        ListingSelection s;
        s.village = collectionList_->village();
        s.personType = collectionList_->personType();
        s.date = collectionList_->calculationDate();
        s.withCredits = collectionList_->includePluses();
        s.withNoDebts = collectionList_->includeWithoutDebts();
        return s;
      }
      case SelectionDialog::Bordereau: {
        if (!bordereau_->ask()) return std::nullopt;
        ListingSelection s;
        s.bordereauType = bordereau_->chosenType();
        s.bordereauNumber = bordereau_->chosenNumber();
        s.from = bordereau_->periodStart();
        s.to = bordereau_->periodEnd();
        return s;
      }
    }
  } catch (const std::exception& e) {
    // After the error is shown under the listing's title, control falls through to the nullopt
    // below, just like a cancel.
    context_.interaction->error(listing.title, sql::message(e));
  }
  return std::nullopt;
}

QString ListingRunner::run(const Listing& listing) {
  const std::optional<ListingSelection> selection = ask(listing);
  if (!selection) return {};
  const QString programDir = context_.paths.appDir;
  // An empty name means no free result name is left; the message tells the user to close any open
  // Rap0.xlsx ... Rap100.xlsx.
  const QString output = ResultFileName(programDir, QStringLiteral("Rap"), QStringLiteral(".xlsx"));
  if (output.isEmpty()) {
    context_.interaction->error(listing.title, "Nu mai este niciun nume liber pentru rezultat in " + programDir +
                                                   ": inchideti rapoartele deschise (Rap0.xlsx ... Rap100.xlsx).");
    return {};
  }
  const ListingContext listingContext{*context_.database, context_.paths.dataDir, context_.rates,
                                      context_.clock.today()};
  if (!produceListing(listing, listingContext, *selection, {output, programDir}, *context_.interaction)) return {};
  // A missing opener just skips opening. A failed open is reported, but the path is still returned
  // because the file was written.
  if (open_ && !open_(output))
    context_.interaction->error(listing.title, "Fisierul " + output + " nu poate fi deschis.");
  return output;
}

}  // namespace dajdor::reports
