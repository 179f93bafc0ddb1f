#pragma once

#include <QString>
#include <QWidget>

namespace corvane {

// Shows an error over window without waiting for it to be read, so that the operation
// that met it completes. name is the box's object name.
void ShowErrorBox(QWidget& window, const QString& name, const QString& text);

}  // namespace corvane
