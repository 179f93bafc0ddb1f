#pragma once

#include <QString>
#include <QWidget>

namespace corvane {

// Opens the web page in the user's browser. When no browser can be started, a message
// box over parent says so and names the address, so that the user can go there by hand.
void OpenWebPage(const QString& address, QWidget& parent);

}  // namespace corvane
