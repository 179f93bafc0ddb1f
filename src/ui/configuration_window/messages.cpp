#include "ui/configuration_window/messages.h"

namespace corvane {

void ShowErrorBox(QWidget& window, const QString& name, const QString& text) {
    auto* box = new QMessageBox(QMessageBox::Critical, "Corvane", text, QMessageBox::Ok, &window);
    box->setObjectName(name);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

QMessageBox* ShowUnreadProfiles(QWidget& window, const TArrayOfCVDevice& devices) {
    QString list;
    for (const TCVDevice& device : devices) {
        for (std::size_t n = 0; n < device.Profiles.size(); ++n) {
            const TCVProfile& profile = device.Profiles[n];
            if (!profile.Unread()) {
                continue;
            }
            list += QStringLiteral("\n%1, profile %2: %3")
                        .arg(QString::fromStdString(device.Name))
                        .arg(n + 1)
                        .arg(QString::fromStdString(profile.LoadFailure->reason));
        }
    }
    if (list.isEmpty()) {
        return nullptr;
    }
    auto* box = new QMessageBox(
        QMessageBox::Warning, "Corvane",
        QStringLiteral("These profile files could not be read. Their profiles show what could "
                       "be read, and saving keeps the files as they are unless you edit those "
                       "profiles:") +
            list,
        QMessageBox::Ok, &window);
    box->setObjectName("UnreadProfiles");
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
}

}  // namespace corvane
