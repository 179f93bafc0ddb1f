#include "ui/tray/web_page.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace corvane {

void OpenWebPage(const QString& address, QWidget& parent) {
    if (QDesktopServices::openUrl(QUrl(address))) {
        return;
    }
    auto* box = new QMessageBox(
        QMessageBox::Warning, "Corvane",
        QStringLiteral("No web browser could be started to show the page %1").arg(address),
        QMessageBox::Ok, &parent);
    box->setObjectName("WebPageError");
    // The address is shown as it is and can be copied from the box.
    box->setTextFormat(Qt::PlainText);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace corvane
