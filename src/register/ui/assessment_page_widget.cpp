/*
 * Builds one assessment page from its catalogue entry and moves values between its inputs and the
 * tables. The constructor lays the sections into a left and a right column inside a scroll area
 * and creates one widget per catalogue input, kept by upper-case name so input() can find it.
 * values() and showValues() turn each input kind into the text form of PageValues and back.
 * load(), store() and clear() go through LoadPage, StorePage and ClearPage, and showing_ is set
 * while values are put into the inputs so the change signals this raises are not taken as edits.
 */
#include "register/ui/assessment_page_widget.h"

#include "store/sql_helpers.h"
#include "widgets/bold_label.h"
#include "widgets/enter_navigation.h"
#include "widgets/numeric_edit_widget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace dajdor::reg {
namespace {

// The same format serves the date inputs' display, the text values() hands out and the text
// showValues() parses, so what one writes the other reads.
constexpr char kDateFormat[] = "dd.MM.yyyy";

// The numeric input of the pages, shaped as its column: the program's shared
// numeric input, signed, with the column's digits before and after the point.
QLineEdit* makeNumberInput(const PageInput& in, QWidget* parent) {
  // A column with decimals gets the decimal kind, any other the whole kind; in.digits is passed as
  // the total width.
  auto* edit = new NumericEdit(in.decimals > 0 ? NumericEdit::Kind::Decimal : NumericEdit::Kind::Whole, in.digits,
                               parent);
  edit->setShape(in.wholeDigits(), in.decimals, true);
  return edit;
}

}  // namespace

// page_ is a reference to the catalogue entry returned by assessmentPage(page), not a copy.
AssessmentPageWidget::AssessmentPageWidget(int page, AppContext& context, QWidget* parent)
    : QWidget(parent), page_(assessmentPage(page)), context_(context) {
  setObjectName(page_.id);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(6, 6, 6, 6);
  QLabel* title = boldLabel(page_.title, 3, this);
  title->setObjectName("PageTitle");
  title->setWordWrap(true);
  layout->addWidget(title);
  if (!page_.heading.isEmpty()) {
    QLabel* heading = boldLabel(page_.heading, 0, this);
    heading->setObjectName("PageHeading");
    heading->setWordWrap(true);
    layout->addWidget(heading);
  }

  scroll_ = new QScrollArea(this);
  scroll_->setObjectName("PageScroll");
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setFocusPolicy(Qt::NoFocus);  // Enter and Tab go from input to input only
  auto* content = new QWidget(scroll_);
  auto* sides = new QHBoxLayout(content);
  sides->setContentsMargins(0, 0, 0, 0);
  // Index 0 is the left column and 1 the right, chosen by each section's side.
  QVBoxLayout* columns[2] = {new QVBoxLayout, new QVBoxLayout};
  for (const PageSection& section : page_.sections) columns[section.side]->addWidget(createSection(section));
  // Runs only once every section exists, because it needs all the captions of a side at once.
  alignCaptions();
  for (QVBoxLayout* column : columns) {
    // A column with no section was never added to `sides`, so nothing owns it and it is deleted
    // here; a one-sided page then has just one column.
    if (column->count() == 0) {
      delete column;
      continue;
    }
    // The stretch below the sections keeps them at the top when they are shorter than the
    // viewport.
    column->addStretch(1);
    sides->addLayout(column);
  }
  scroll_->setWidget(content);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  layout->addWidget(scroll_, 1);

  new EnterNavigation(this);
  // focusChanged fires for focus moves anywhere in the application; onFocusChanged ignores widgets
  // outside this page's content.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { onFocusChanged(now); });
  // Shows the defaults and leaves the page unmodified.
  clear();
}

// Column 0 of the grid holds the row captions and an input at position p goes to column p + 1, so
// header c stands over the inputs of position c.
QWidget* AssessmentPageWidget::createSection(const PageSection& section) {
  auto* frame = new QFrame;
  if (!section.id.isEmpty()) frame->setObjectName(section.id);
  frame->setFrameShape(section.heading.isEmpty() ? QFrame::NoFrame : QFrame::StyledPanel);
  // Sections for everyone are not listed and stay visible; only the listed ones are switched by
  // showPanels().
  if (section.audience != Audience::Everyone) panels_.append({frame, section.audience});
  auto* layout = new QVBoxLayout(frame);
  layout->setContentsMargins(8, 4, 8, 4);
  if (!section.heading.isEmpty()) layout->addWidget(boldLabel(section.heading, 0, frame));
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(10);
  grid->setVerticalSpacing(3);
  int row = 0;
  if (!section.columns.isEmpty()) {
    for (int c = 0; c < section.columns.size(); ++c) {
      auto* header = new QLabel(section.columns[c], frame);
      header->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
      grid->addWidget(header, row, c + 1);
    }
    ++row;
  }
  for (const PageRow& r : section.rows) {
    auto* caption = new QLabel(r.caption, frame);
    if (!r.captionId.isEmpty()) caption->setObjectName(r.captionId);
    captions_[section.side].append(caption);
    grid->addWidget(caption, row, 0);
    for (const PageInput& in : r.inputs) grid->addWidget(createInput(in, frame), row, in.position + 1, Qt::AlignHCenter);
    ++row;
  }
  // The column past the last one takes the spare width, so the inputs keep their size and stay on
  // the left.
  grid->setColumnStretch(grid->columnCount(), 1);
  layout->addLayout(grid);
  return frame;
}

// Every editable kind connects its change signal to onEdited(); Display labels get none, since
// only the code writes them.
QWidget* AssessmentPageWidget::createInput(const PageInput& in, QWidget* parent) {
  QWidget* widget = nullptr;
  switch (in.kind) {
    case PageInputKind::Quantity: {
      QLineEdit* edit = makeNumberInput(in, parent);
      connect(edit, &QLineEdit::textEdited, this, &AssessmentPageWidget::onEdited);
      widget = edit;
      break;
    }
    case PageInputKind::Position:
    case PageInputKind::ListText: {
      auto* combo = new QComboBox(parent);
      combo->addItems(in.items);
      connect(combo, &QComboBox::currentIndexChanged, this, &AssessmentPageWidget::onEdited);
      widget = combo;
      break;
    }
    case PageInputKind::YesNo: {
      auto* check = new QCheckBox(in.label, parent);
      connect(check, &QCheckBox::toggled, this, &AssessmentPageWidget::onEdited);
      widget = check;
      break;
    }
    case PageInputKind::Date: {
      auto* date = new QDateEdit(parent);
      date->setDisplayFormat(kDateFormat);
      date->setCalendarPopup(true);
      connect(date, &QDateEdit::dateChanged, this, &AssessmentPageWidget::onEdited);
      widget = date;
      break;
    }
    case PageInputKind::Display: {
      auto* label = new QLabel(parent);
      label->setFrameShape(QFrame::StyledPanel);
      label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // Wide enough for nine whole digits, two decimals and the point, plus 8 pixels of frame.
      label->setMinimumWidth(label->fontMetrics().horizontalAdvance("000000000.00") + 8);
      widget = label;
      break;
    }
  }
  widget->setObjectName(in.name);
  if (!in.caption.isEmpty()) widget->setToolTip(QString(in.caption).replace('\n', ' '));
  // The objectName keeps the catalogue spelling; the hash key is upper-case so input() matches any
  // case.
  inputs_.insert(in.name.toUpper(), widget);
  return widget;
}

void AssessmentPageWidget::alignCaptions() {
  // One caption width per side, so the inputs of consecutive sections stand in one column.
  for (const QList<QLabel*>& side : captions_) {
    int width = 0;
    for (QLabel* caption : side) width = std::max(width, caption->sizeHint().width());
    for (QLabel* caption : side) caption->setMinimumWidth(width);
  }
}

// Dereferences context_.database, so load() and store() check it before calling this.
AssessmentFile AssessmentPageWidget::file() const {
  return {*context_.database, context_.paths.dataDir, context_.rates, kWorkYear};
}

// Position gives the chosen index as text (the third item gives "2"), ListText the item's text,
// YesNo "DA" or "NU", Date the kDateFormat text.
PageValues AssessmentPageWidget::values() const {
  PageValues values;
  for (const PageInput* in : page_.inputs()) {
    QWidget* widget = input(in->name);
    switch (in->kind) {
      case PageInputKind::Quantity: values.insert(in->name, static_cast<QLineEdit*>(widget)->text()); break;
      case PageInputKind::Position:
        values.insert(in->name, QString::number(static_cast<QComboBox*>(widget)->currentIndex()));
        break;
      case PageInputKind::ListText: values.insert(in->name, static_cast<QComboBox*>(widget)->currentText()); break;
      case PageInputKind::YesNo:
        values.insert(in->name, static_cast<QCheckBox*>(widget)->isChecked() ? "DA" : "NU");
        break;
      case PageInputKind::Date:
        values.insert(in->name, static_cast<QDateEdit*>(widget)->date().toString(kDateFormat));
        break;
      case PageInputKind::Display: values.insert(in->name, static_cast<QLabel*>(widget)->text()); break;
    }
  }
  return values;
}

// A name absent from `values` reads as "": a Position then gets index 0, since "".toInt() is 0,
// and a ListText selects nothing unless an empty item exists.
void AssessmentPageWidget::showValues(const PageValues& values) {
  showing_ = true;
  for (const PageInput* in : page_.inputs()) {
    QWidget* widget = input(in->name);
    const QString text = values.value(in->name);
    switch (in->kind) {
      case PageInputKind::Quantity: static_cast<QLineEdit*>(widget)->setText(text); break;
      case PageInputKind::Position: {
        auto* combo = static_cast<QComboBox*>(widget);
        const int position = text.toInt();
        // An index outside the list, such as "7" for five items, leaves no item selected.
        combo->setCurrentIndex(position >= 0 && position < combo->count() ? position : -1);
        break;
      }
      case PageInputKind::ListText:
        static_cast<QComboBox*>(widget)->setCurrentIndex(static_cast<QComboBox*>(widget)->findText(text));
        break;
      case PageInputKind::YesNo: static_cast<QCheckBox*>(widget)->setChecked(text == "DA"); break;
      case PageInputKind::Date:
        static_cast<QDateEdit*>(widget)->setDate(QDate::fromString(text, kDateFormat));
        break;
      case PageInputKind::Display: static_cast<QLabel*>(widget)->setText(text); break;
    }
  }
  showing_ = false;
}

// Legal-person panels show only for a legal person and natural-person panels only otherwise.
void AssessmentPageWidget::showPanels(bool legalPerson) {
  for (const auto& [panel, audience] : panels_)
    panel->setVisible(audience == (legalPerson ? Audience::LegalPersons : Audience::NaturalPersons));
}

// Only pages 2 and 3 recompute: updateDisplays fills the computed values into `now`, and just the
// inputs that are not stored, taken here as labels, get the new text.
void AssessmentPageWidget::onEdited() {
  if (showing_) return;
  if (page_.number == 2 || page_.number == 3) {
    PageValues now = values();
    updateDisplays(page_.number, now, context_.rates);
    showing_ = true;
    for (auto it = now.constBegin(); it != now.constEnd(); ++it)
      if (const PageInput* in = page_.input(it.key()); in && !in->stored())
        static_cast<QLabel*>(input(in->name))->setText(*it);
    showing_ = false;
  }
  modified_ = true;
  emit modified();
}

// First brings the input itself into view with margins of 8 and 24 pixels.
void AssessmentPageWidget::onFocusChanged(QWidget* now) {
  if (!now || !scroll_->widget()->isAncestorOf(now)) return;
  scroll_->ensureWidgetVisible(now, 8, 24);
  // The section's heading and column headers too, when they fit on screen with the input.
  QWidget* content = scroll_->widget();
  // `top` is the top of the input's section frame and `bottom` the input's lower edge, both in
  // content coordinates; with top 300, bottom 520 and a 400-pixel viewport, 228 fits and the
  // heading is scrolled in, while a 200-pixel viewport leaves it out.
  const int top = now->parentWidget()->mapTo(content, QPoint(0, 0)).y();
  const int bottom = now->mapTo(content, QPoint(0, now->height())).y();
  if (bottom - top + 8 < scroll_->viewport()->height()) scroll_->ensureVisible(0, top, 0, 4);
}

void AssessmentPageWidget::load(qint64 idgos) {
  // Kept even without a database, so the page knows its taxpayer.
  idgos_ = idgos;
  if (!context_.database) return;
  try {
    const LoadedPage loaded = LoadPage(file(), page_.number, idgos);
    showValues(loaded.values);
    showPanels(loaded.legalPerson);
  } catch (const std::exception& e) {
    // On a failed read the defaults are shown and the error text from sql::message() reported.
    clear();
    if (context_.interaction) context_.interaction->error("Eroare", sql::message(e));
  }
  modified_ = false;
}

bool AssessmentPageWidget::store() {
  // An idgos_ of 0 means no taxpayer has been loaded, so nothing is written.
  if (!context_.database || !context_.interaction || idgos_ == 0) return false;
  const StoreResult result = StorePage(file(), page_.number, idgos_, values(), *context_.interaction);
  switch (result.outcome) {
    case StoreOutcome::Stored: modified_ = false; return true;
    case StoreOutcome::Refused:
      // input() returns null for a field name not on the page, hence the check before moving the
      // focus.
      if (QWidget* at = input(result.field)) at->setFocus(Qt::OtherFocusReason);
      return false;
    // Reloading shows the stored values again and clears modified_.
    case StoreOutcome::Locked: load(idgos_); return false;
    // modified_ stays set, so the edits are still pending.
    case StoreOutcome::Failed: return false;
  }
  return false;
}

void AssessmentPageWidget::clear() {
  // Panels are shown as for a natural person.
  showValues(ClearPage(page_.number, context_.rates, kWorkYear));
  showPanels(false);
  modified_ = false;
}

}  // namespace dajdor::reg
