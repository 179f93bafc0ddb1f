#include "ui/configuration_window_messages.h"

#include <QMessageBox>

namespace corvane {

void ShowErrorBox(QWidget& window, const QString& name, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Critical, "Corvane", text, QMessageBox::Ok, &window);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace corvane
