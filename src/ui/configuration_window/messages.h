#pragma once

#include <QMessageBox>
#include <QString>
#include <QWidget>

#include "store/device_model.h"

namespace corvane {

// Shows an error over window without waiting for it to be read, so that the operation
// that met it completes. name is the box's object name.
void ShowErrorBox(QWidget& window, const QString& name, const QString& text);

// Tells, over window and without waiting, of the profiles of the devices whose files
// could not be read and that are not edited: each device and profile with the file and
// the reason, and that saving keeps those files as they are. The box is named
// "UnreadProfiles"; null when there is no such profile.
QMessageBox* ShowUnreadProfiles(QWidget& window, const TArrayOfCVDevice& devices);

}  // namespace corvane
