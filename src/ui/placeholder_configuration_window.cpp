#include "ui/placeholder_configuration_window.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/store_error.h"

namespace corvane {

std::unique_ptr<QDialog> MakePlaceholderConfigurationWindow(Runtime& runtime,
                                                            TArrayOfCVDevice& editingCopy) {
    auto window = std::make_unique<QDialog>();
    window->setObjectName("TFMain");
    window->setWindowTitle("Corvane - Configuration");
    auto* layout = new QVBoxLayout(window.get());
    QString devices;
    for (const TCVDevice& device : editingCopy) {
        devices += QString::fromStdString(device.Manufacturer + " - " + device.Name) + "\n";
    }
    auto* summary = new QLabel(devices.isEmpty() ? "No devices are installed." : devices);
    summary->setObjectName("lDevices");
    layout->addWidget(summary);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName("bOk");
    buttons->button(QDialogButtonBox::Cancel)->setObjectName("bCancel");
    layout->addWidget(buttons);
    QDialog* dialog = window.get();
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(
        buttons, &QDialogButtonBox::accepted, dialog, [dialog, &runtime, &editingCopy] {
            try {
                runtime.SaveEditedConfiguration(editingCopy);
                dialog->accept();
            } catch (const StoreError& error) {
                QMessageBox::critical(dialog, "Corvane", QString::fromStdString(error.what()));
            }
        });
    return window;
}

}  // namespace corvane
