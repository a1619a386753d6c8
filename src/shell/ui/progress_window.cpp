/*
 * Shows a frameless tool window with a bold description and a 0–100 bar while a long operation
 * runs, without blocking it. Arata saves the owner's own cursor if it set one, disables the owner
 * under a wait cursor, centres and shows the window; Distruge hides it and gives the owner its
 * state back, so both must be called with the same owner. SetStep and Step update the display and
 * pump pending events, excluding user input, so the window repaints between units of work.
 * shownPercent_ is shared by all three updaters so repaints happen only when the whole percentage
 * changes.
 */
#include "shell/ui/progress_window.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

namespace dajdor {

ProgressWindow::ProgressWindow(QWidget* mainWindow)
    // Not kept on top: a message shown during the operation must come above it.
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint),
      mainWindow_(mainWindow) {
  setObjectName("TContor");
  setWindowTitle(QStringLiteral("Dajdor 2014"));

  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::Box);
  frame->setLineWidth(1);
  frame->setStyleSheet("QFrame#frame { border: 2px solid #365F9C; background: #ECF1F9; }");
  frame->setObjectName("frame");

  description_ = new QLabel(frame);
  description_->setObjectName("description");
  description_->setAlignment(Qt::AlignCenter);
  QFont bold = description_->font();
  bold.setBold(true);
  description_->setFont(bold);
  bar_ = new QProgressBar(frame);
  bar_->setObjectName("bar");
  bar_->setRange(0, 100);
  bar_->setValue(0);

  auto* inner = new QVBoxLayout(frame);
  inner->setContentsMargins(14, 10, 14, 12);
  inner->addWidget(description_);
  inner->addWidget(bar_);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(frame);
  setFixedSize(420, 76);
}

void ProgressWindow::Arata(QWidget* owner) {
  bar_->setValue(0);
  // -1 matches no percentage, so the first Step afterwards always repaints.
  shownPercent_ = -1;
  if (owner) {
    ownerCursor_.reset();
    // WA_SetCursor is set only when the owner had a cursor set explicitly; otherwise nothing is
    // saved and Distruge unsets the wait cursor instead.
    if (owner->testAttribute(Qt::WA_SetCursor)) ownerCursor_ = owner->cursor();
    owner->setEnabled(false);
    owner->setCursor(Qt::WaitCursor);
  }
  centre(owner);
  show();
  raise();
  // User input is left queued, so clicks made during the operation are not handled while
  // repainting.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::Distruge(QWidget* owner) {
  hide();
  if (!owner) return;
  owner->setEnabled(true);
  if (ownerCursor_) {
    owner->setCursor(*ownerCursor_);
  } else {
    owner->unsetCursor();
  }
  ownerCursor_.reset();
  // isEnabled can still be false when an ancestor of the owner is disabled, in which case focus is
  // left alone.
  if (owner->isVisible() && owner->isEnabled()) owner->setFocus();
}

void ProgressWindow::SetStep(const QString& text) {
  description_->setText(text);
  bar_->setValue(0);
  shownPercent_ = -1;
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressWindow::Step(int steps) {
  bar_->setValue(std::min(bar_->maximum(), bar_->value() + steps));
  // Repaint only when the shown percentage moves: operations step per row and
  // a repaint per row would cost more than the work.
  const int span = std::max(1, bar_->maximum() - bar_->minimum());
  // Example: a range of 0–5000 at value 1234 gives 24. The 64-bit product avoids overflow on large
  // ranges, and span is at least 1 even for an empty range.
  const int percent = int(qint64(bar_->value() - bar_->minimum()) * 100 / span);
  if (percent != shownPercent_) {
    shownPercent_ = percent;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  }
}

void ProgressWindow::centre(QWidget* owner) {
  // The QPointer reads null once the main window is destroyed, and centring then falls back to the
  // owner's top-level window.
  QWidget* around = mainWindow_ ? mainWindow_.data() : (owner ? owner->window() : nullptr);
  QRect area;
  if (around && around->isVisible()) {
    area = around->frameGeometry();
  } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    area = screen->availableGeometry();
  }
  // With neither a visible window nor a screen the area stays invalid and the position is left
  // unchanged.
  if (area.isValid()) move(area.center() - rect().center());
}

}  // namespace dajdor
