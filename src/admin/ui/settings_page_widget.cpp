/*
 * Builds one administration page from its catalogue entry and moves values between its inputs and
 * a Rates object. The constructor lays out a title row, an optional heading and a scroll area of
 * section frames. createSection fills each frame's grid, and createInput makes one widget per
 * input and registers it under its upper-cased name in inputs_. showValues and collectValues both
 * walk the catalogue and find each widget through that map. The constructor keeps the title row,
 * the path-button layouts, the section rows and an extras layout so callers can add widgets after
 * construction.
 */
#include "admin/ui/settings_page_widget.h"

#include "admin/path_settings.h"
#include "admin/settings_store.h"
#include "widgets/bold_label.h"
#include "widgets/date_time_typing.h"
#include "widgets/numeric_edit_widget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace dajdor::admin {
namespace {

// Time inputs show and edit hours and minutes only.
constexpr char kTimeFormat[] = "HH:mm";

}  // namespace

SettingsPageWidget::SettingsPageWidget(const SettingPage& page, QWidget* parent)
    : QWidget(parent), page_(page) {
  setObjectName(page.id);
  auto* layout = new QVBoxLayout(this);
  auto* titleRow = new QHBoxLayout;
  QLabel* title = boldLabel(page.title, 3, this);
  title->setObjectName("PageTitle");
  titleRow->addWidget(title, 1);
  // Buttons added to this row later go to the right of the title, which takes the row's stretch.
  titleButtons_ = titleRow;
  layout->addLayout(titleRow);
  if (!page.heading.isEmpty()) {
    QLabel* heading = boldLabel(page.heading, 0, this);
    heading->setObjectName("PageHeading");
    layout->addWidget(heading);
  }

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroll);
  auto* sections = new QVBoxLayout(content);
  // Each section sits alone in a horizontal row keyed by its heading, so besideSection can add
  // widgets to its right; a second section with the same heading replaces the first in
  // sectionRows_.
  for (const SettingSection& section : page.sections) {
    auto* row = new QHBoxLayout;
    row->addWidget(createSection(section), 1);
    sections->addLayout(row);
    sectionRows_.insert(section.heading, row);
  }
  // Extras go after every section but before the stretch, so they stay directly below the last
  // section.
  extras_ = new QVBoxLayout;
  sections->addLayout(extras_);
  sections->addStretch(1);
  // One label column for the whole page: the inputs of all its sections line up.
  for (QGridLayout* grid : grids_) grid->setColumnMinimumWidth(0, labelWidth_);
  scroll->setWidget(content);
  // The rows never scroll sideways: the page asks for the width its widest row needs.
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The minimum width is the content's width plus a vertical scrollbar's width, for example 520 +
  // 16 = 536 px, so showing the vertical bar never clips a row.
  scroll->setMinimumWidth(content->minimumSizeHint().width() +
                          scroll->verticalScrollBar()->sizeHint().width());
  layout->addWidget(scroll, 1);
}

QWidget* SettingsPageWidget::createSection(const SettingSection& section) {
  auto* frame = new QFrame;
  // Sections without a heading draw no frame.
  frame->setFrameShape(section.heading.isEmpty() ? QFrame::NoFrame : QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(frame);
  if (!section.heading.isEmpty()) {
    auto* headingRow = new QHBoxLayout;
    QLabel* heading = boldLabel(section.heading, 0, frame);
    headingRow->addWidget(heading);
    if (!section.note.isEmpty()) headingRow->addWidget(new QLabel(section.note, frame));
    headingRow->addStretch(1);
    layout->addLayout(headingRow);
  }
  auto* grid = new QGridLayout;
  grids_.append(grid);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(3);
  int row = 0;
  // Column headers fill row 0 from grid column 1 on, leaving column 0 for the row labels; the
  // input rows then start at row 1.
  if (!section.columns.isEmpty()) {
    for (int c = 0; c < section.columns.size(); ++c) {
      auto* header = new QLabel(section.columns[c], frame);
      header->setAlignment(Qt::AlignCenter);
      grid->addWidget(header, row, c + 1);
    }
    ++row;
  }
  // lastColumn follows the rightmost grid column in use and starts at the last header's column, at
  // least 1.
  int lastColumn = std::max<int>(1, section.columns.size());
  for (const SettingRow& r : section.rows) {
    // A row whose only input is a check box shows its label as the box's own caption instead of in
    // column 0.
    const bool ownCaption = r.inputs.size() == 1 && r.inputs.first().kind == InputKind::Check;
    if (!ownCaption && !r.label.isEmpty()) {
      auto* label = new QLabel(r.label, frame);
      // Only column-0 labels count towards labelWidth_.
      labelWidth_ = std::max(labelWidth_, label->sizeHint().width());
      grid->addWidget(label, row, 0);
    }
    for (const SettingInput& in : r.inputs) {
      QWidget* widget = createInput(in, frame);
      if (ownCaption) {
        // The check box spans columns 0 and 1, so its caption takes the place of a row label.
        grid->addWidget(widget, row, 0, 1, 2);
        continue;
      }
      // Input column c lands in grid column c+1 and its unit in c+2; for example, an input of
      // column 0 goes to grid column 1 and its unit to column 2.
      grid->addWidget(widget, row, in.column + 1);
      if (!in.unit.isEmpty()) grid->addWidget(new QLabel(in.unit, frame), row, in.column + 2);
      lastColumn = std::max(lastColumn, in.column + 2);
      // Path inputs get an empty horizontal layout at column c+2, stored under the upper-cased
      // name, which callers fill with buttons.
      if (in.kind == InputKind::Path) {
        auto* buttons = new QHBoxLayout;
        grid->addLayout(buttons, row, in.column + 2);
        pathButtons_.insert(in.name.toUpper(), buttons);
      }
    }
    ++row;
  }
  // The stretch goes to the first unused column, so extra width gathers at the right and the
  // inputs stay packed to the left.
  grid->setColumnStretch(lastColumn + 1, 1);
  layout->addLayout(grid);
  layout->addStretch(1);  // a section made taller by its neighbour keeps its rows at the top
  return frame;
}

QWidget* SettingsPageWidget::createInput(const SettingInput& in, QWidget* parent) {
  QWidget* widget = nullptr;
  switch (in.kind) {
    case InputKind::Integer:
    case InputKind::Decimal:
      // Integer and Decimal inputs are both NumericEdit and differ only in kind; both are passed
      // the catalogue's maxLength.
      widget = new NumericEdit(in.kind == InputKind::Integer ? NumericEdit::Kind::Whole : NumericEdit::Kind::Decimal,
                               in.maxLength, parent);
      break;
    case InputKind::Text: {
      auto* edit = new QLineEdit(parent);
      // The stored value has room for 40 characters; the input takes no more.
      edit->setMaxLength(std::min(in.maxLength, kIniValueWidth));
      // The width fits maxLength average characters plus 12 px; for example, 40 characters at 7 px
      // give 292 px.
      edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * edit->maxLength() + 12);
      widget = edit;
      break;
    }
    case InputKind::Combo: {
      auto* combo = new QComboBox(parent);
      combo->addItems(in.items);
      widget = combo;
      break;
    }
    case InputKind::Check: widget = new QCheckBox(in.label, parent); break;
    case InputKind::Time: {
      auto* time = new QTimeEdit(parent);
      time->setDisplayFormat(kTimeFormat);
      // A fixed width of the size hint plus 8 px keeps the time input from stretching across its
      // grid column.
      time->setFixedWidth(time->sizeHint().width() + 8);
      letDigitsOverwriteSections(time);
      widget = time;
      break;
    }
    // A path is shown in a framed label that the user cannot type into; showValues sets its text.
    case InputKind::Path: {
      auto* label = new QLabel(parent);
      label->setFrameShape(QFrame::StyledPanel);
      label->setMinimumWidth(260);
      widget = label;
      break;
    }
  }
  // The object name keeps the catalogue spelling, while the lookup key is upper-cased, so input()
  // finds a widget whatever case the caller uses.
  widget->setObjectName(in.name);
  if (!in.hint.isEmpty()) widget->setToolTip(in.hint);
  inputs_.insert(in.name.toUpper(), widget);
  return widget;
}

// The type tests run in order and the first match wins, so a NumericEdit gets setNumberText before
// the QLineEdit test is reached.
void SettingsPageWidget::showValues(const Rates& values) {
  for (const SettingSection& section : page_.sections)
    for (const SettingRow& r : section.rows)
      for (const SettingInput& in : r.inputs) {
        QWidget* widget = input(in.name);
        const QString text = values.text(in.name);
        if (auto* number = qobject_cast<NumericEdit*>(widget)) {
          number->setNumberText(text);
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
          edit->setText(text);
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
          // Text that is not among the items makes findText return -1, which leaves the combo with
          // no selection.
          combo->setCurrentIndex(combo->findText(text));
        } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
          check->setChecked(values.option(in.name));
        } else if (auto* time = qobject_cast<QTimeEdit*>(widget)) {
          // Every time input shows values.autoImportTime(), not a value looked up by the input's
          // name.
          time->setTime(values.autoImportTime());
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
          // A value that does not hold a path shows as "-"; collectValues turns that back into an
          // empty text.
          label->setText(holdsPath(text) ? text : QStringLiteral("-"));
        }
      }
}

void SettingsPageWidget::collectValues(Rates& values) const {
  for (const SettingSection& section : page_.sections)
    for (const SettingRow& r : section.rows)
      for (const SettingInput& in : r.inputs) {
        QWidget* widget = input(in.name);
        // Check boxes and times go through their own setters and skip the setText at the end.
        if (auto* check = qobject_cast<QCheckBox*>(widget)) {
          values.setOption(in.name, check->isChecked());
          continue;
        }
        if (auto* time = qobject_cast<QTimeEdit*>(widget)) {
          values.setTime(in.name, time->time());
          continue;
        }
        QString text;
        if (auto* number = qobject_cast<NumericEdit*>(widget)) {
          text = number->numberText();
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
          text = edit->text();
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
          text = combo->currentText();
        } else if (auto* label = qobject_cast<QLabel*>(widget)) {
          // The "-" placeholder is stored as an empty text.
          text = holdsPath(label->text()) ? label->text() : QString();
        }
        // Any other widget stores its text, which stays empty when no type matched.
        values.setText(in.name, text);
      }
}

}  // namespace dajdor::admin
