/*
 * Maps the Interaction calls onto the program's windows. Messages go through Mesaj, problems go to
 * ShowProblem at a control found by objectName (or to Mesaj when none is found), and progress goes
 * to the shared ProgressWindow, anchored to the window that was active when it started.
 */
#include "shell/ui/interaction_window.h"

#include "shell/ui/message_window.h"
#include "shell/ui/progress_window.h"
#include "widgets/balloon_hint_widget.h"

#include <QApplication>
#include <QProgressBar>

namespace dajdor {

int WidgetInteraction::message(const QString& title, const QString& text, int buttons,
                               MessageKind kind) {
  return Mesaj(title, text, buttons, static_cast<int>(kind));
}

// Searches the modal window, then the active window, then every visible top-level window, and the
// first match wins: either a window with that objectName or a visible child with it. A window may
// appear more than once in the list, which is harmless because the first hit returns. An empty
// name gives nullptr, so the problem is shown as a message instead.
QWidget* WidgetInteraction::findControl(const QString& field) {
  if (field.isEmpty()) return nullptr;
  QList<QWidget*> windows;
  if (QWidget* modal = QApplication::activeModalWidget()) windows.append(modal);
  if (QWidget* active = QApplication::activeWindow()) windows.append(active);
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->isVisible()) windows.append(top);
  }
  for (QWidget* window : windows) {
    if (window->objectName() == field) return window;
    for (QWidget* control : window->findChildren<QWidget*>(field)) {
      if (control->isVisible()) return control;
    }
  }
  return nullptr;
}

void WidgetInteraction::problem(const QString& text, const QString& field) {
  if (QWidget* control = findControl(field)) {
    ShowProblem(text, control);
  } else {
    Mesaj(QStringLiteral("Problema !"), text, Button::Ok, static_cast<int>(MessageKind::Error));
  }
}

void WidgetInteraction::progressStart(const QString& text, int maximum) {
  progressOwner_ = QApplication::activeWindow();
  // The progress window is never its own owner. progressOwner_ is a QPointer, so it becomes null
  // if the owner is destroyed before progressEnd.
  if (progressOwner_ == &progress_) progressOwner_ = nullptr;
  progress_.Arata(progressOwner_);
  progress_.SetStep(text);
  // A maximum of 0 would turn the bar into a busy indicator, so 0 or any negative value becomes 1.
  progress_.bar()->setMaximum(std::max(1, maximum));
}

void WidgetInteraction::progressStep(int steps) { progress_.Step(steps); }

void WidgetInteraction::progressEnd() {
  progress_.Distruge(progressOwner_);
  progressOwner_ = nullptr;
}

}  // namespace dajdor
