#include "ui/action_editor/profiles_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <variant>

#include "engine/command.h"
#include "ui/action_editor/controls.h"

namespace corvane {

ProfilesPage::ProfilesPage(const TArrayOfCVDevice& devices, QWidget* parent)
    : ActionEditorPage(parent), devices_(devices) {
    auto* group = new QButtonGroup(this);
    rbChangeProfile_ = Option("rbChangeProfile", "Change Profile", *group, this);
    rbChangeProfile_->setChecked(true);
    lProfileChangeDevice_ = Label("lProfileChangeDevice", "Device:", this);
    cbProfileChangeDevice_ = DropDownBox("cbProfileChangeDevice", this);
    lProfileChangeProfile_ = Label("lProfileChangeProfile", "Profile:", this);
    cbProfileChoice_ = DropDownBox("cbProfileChoice", this);
    lProfileChangeDevice_->setBuddy(cbProfileChangeDevice_);
    lProfileChangeProfile_->setBuddy(cbProfileChoice_);

    QGridLayout* rows = OptionRows();
    rows->addWidget(lProfileChangeDevice_, 0, 0);
    rows->addWidget(cbProfileChangeDevice_, 0, 1);
    rows->addWidget(lProfileChangeProfile_, 1, 0);
    rows->addWidget(cbProfileChoice_, 1, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(rbChangeProfile_);
    layout->addLayout(rows);
    layout->addStretch(1);

    ReportChoices();
    connect(cbProfileChoice_, &QComboBox::editTextChanged, this, [this] { emit ChoiceChanged(); });
    connect(cbProfileChangeDevice_, &QComboBox::editTextChanged, this,
            &ProfilesPage::FillDeviceProfiles);
}

void ProfilesPage::Fill() {
    {
        const QSignalBlocker quiet(cbProfileChangeDevice_);
        cbProfileChangeDevice_->clear();
        for (const TCVDevice& device : devices_) {
            cbProfileChangeDevice_->addItem(FromUtf8(device.Name));
        }
        cbProfileChangeDevice_->setCurrentIndex(-1);
        cbProfileChangeDevice_->setEditText(QString());
    }
    FillDeviceProfiles();
}

void ProfilesPage::FillDeviceProfiles() {
    {
        const QSignalBlocker quiet(cbProfileChoice_);
        cbProfileChoice_->clear();
        const std::string name = cbProfileChangeDevice_->currentText().toStdString();
        const auto device = std::ranges::find(devices_, name, &TCVDevice::Name);
        if (device != devices_.end()) {
            for (const TCVProfile& profile : device->Profiles) {
                cbProfileChoice_->addItem(FromUtf8(profile.Caption));
            }
        }
        cbProfileChoice_->setCurrentIndex(-1);
        cbProfileChoice_->setEditText(QString());
    }
    emit ChoiceChanged();
}

ActionBuild ProfilesPage::Build() const {
    const std::string device = Utf8(cbProfileChangeDevice_->currentText());
    const std::string profile = Utf8(cbProfileChoice_->currentText());
    return RefuseSeparators(BuildProfileChange(device, profile),
                            {{CaptionOf(*lProfileChangeDevice_), device},
                             {CaptionOf(*lProfileChangeProfile_), profile}});
}

bool ProfilesPage::Reads(const SharedCommand& command) const {
    return std::holds_alternative<ProfileCommand>(command.Parsed());
}

// The device is set first: its change lists the device's profiles and empties the
// profile box, which then receives its text.
void ProfilesPage::Read(const SharedCommand& command) {
    const auto& profile = std::get<ProfileCommand>(command.Parsed());
    if (!profile.isChange) {
        return;
    }
    Choose(*rbChangeProfile_);
    cbProfileChangeDevice_->setEditText(FromUtf8(profile.device));
    cbProfileChoice_->setEditText(FromUtf8(profile.profile));
}

}  // namespace corvane
