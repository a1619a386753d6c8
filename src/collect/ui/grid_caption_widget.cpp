/*
 * Builds a label styled as a bold white-on-blue band with a little padding, owned by the given
 * parent.
 */
#include "collect/ui/grid_caption_widget.h"

#include <QLabel>

namespace dajdor::collect {

QLabel* gridCaption(const QString& text, QWidget* parent) {
  auto* caption = new QLabel(text, parent);
  caption->setStyleSheet("QLabel { background: #3966A8; color: white; font-weight: bold; padding: 2px; }");
  return caption;
}

}  // namespace dajdor::collect
