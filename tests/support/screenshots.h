// Pictures of windows for looking at, under the build's screenshots folder.
#pragma once

#include <QDir>
#include <QString>
#include <QWidget>

namespace dajdor::testing {

inline void screenshot(QWidget& window, const QString& file) {
  const QString folder = QStringLiteral(DAJDOR_BIN_DIR) + "/../screenshots";
  QDir().mkpath(folder);
  window.grab().save(folder + "/" + file);
}

}  // namespace dajdor::testing
