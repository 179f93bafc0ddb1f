#include "ui/configuration_window/profiles.h"

#include <QInputDialog>
#include <string>

namespace corvane {

ProfileOperations::ProfileOperations(EditingSelection& selection, ButtonChoice& choice,
                                     QComboBox& profiles, Buttons buttons, QWidget& window)
    : selection_(selection), choice_(choice), cbProfiles_(profiles), window_(window) {
    connect(&buttons.add, &QPushButton::clicked, this, &ProfileOperations::bProfileAddClick);
    connect(&buttons.rename, &QPushButton::clicked, this, &ProfileOperations::bProfileRenameClick);
    connect(&buttons.duplicate, &QPushButton::clicked, this,
            &ProfileOperations::bProfileDuplicateClick);
    connect(&buttons.remove, &QPushButton::clicked, this, &ProfileOperations::bProfileRemoveClick);
}

void ProfileOperations::bProfileAddClick() {
    if (selection_.Device() == nullptr) {
        return;
    }
    NewProfile();
    choice_.ChooseLastProfile();
}

void ProfileOperations::NewProfile() {
    TCVDevice& device = *selection_.Device();
    TCVProfile& profile = AppendEmptyProfile(device);
    profile.Caption = "New Profile";
    SeedProfileButtons(device, profile);
}

void ProfileOperations::bProfileDuplicateClick() {
    const int selected = cbProfiles_.currentIndex();
    if (selection_.Device() == nullptr || selected < 0) {
        return;
    }
    TCVDevice& device = *selection_.Device();
    TCVProfile& copy = AppendEmptyProfile(device);
    CopyProfile(device.Profiles[static_cast<std::size_t>(selected)], copy);
    choice_.ChooseLastProfile();
}

void ProfileOperations::bProfileRemoveClick() {
    const int selected = cbProfiles_.currentIndex();
    if (selection_.Device() == nullptr || selected < 0) {
        return;
    }
    TCVDevice& device = *selection_.Device();
    device.Profiles.erase(device.Profiles.begin() + selected);
    // The current profile stays the same profile when it is still there, and becomes
    // the first one when it was the one removed.
    selection_.MarkProfileSetHere();
    if (device.CurrentProfile > selected) {
        --device.CurrentProfile;
    } else if (device.CurrentProfile == selected) {
        device.CurrentProfile = 0;
    }
    if (device.Profiles.empty()) {
        NewProfile();
    }
    ClampCurrentProfile(device);
    choice_.SelectDevice(selection_.CurrentDevice());
}

void ProfileOperations::bProfileRenameClick() {
    const int selected = cbProfiles_.currentIndex();
    if (selection_.Device() == nullptr || selected < 0) {
        return;
    }
    std::string& caption =
        selection_.Device()->Profiles[static_cast<std::size_t>(selected)].Caption;
    QInputDialog input(&window_);
    input.setObjectName("NewNameInput");
    input.setWindowModality(Qt::WindowModal);
    input.setWindowTitle("New Name");
    input.setLabelText("Enter a new name");
    input.setTextValue(QString::fromStdString(caption));
    const QString name =
        input.exec() == QDialog::Accepted ? input.textValue() : QString::fromStdString(caption);
    if (name.isEmpty()) {
        return;
    }
    caption = name.toStdString();
    choice_.SelectDevice(selection_.CurrentDevice());
    cbProfiles_.setCurrentIndex(selected);
    emit ProfileRenamed();
}

}  // namespace corvane
