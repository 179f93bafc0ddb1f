#include "ui/configuration_window/choice.h"

#include <utility>

#include "store/paths.h"
#include "ui/configuration_window/geometry.h"
#include "ui/configuration_window/messages.h"
#include "ui/configuration_window/picture_area.h"

namespace corvane {
namespace {

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

ButtonChoice::ButtonChoice(EditingSelection& selection, QComboBox& devices, QComboBox& profiles,
                           QComboBox& buttons, ButtonPictureArea& picture, QWidget& window)
    : selection_(selection),
      cbDeviceChoice_(devices),
      cbProfiles_(profiles),
      cbButtonChoice_(buttons),
      pName_(picture),
      window_(window) {
    connect(&cbDeviceChoice_, &QComboBox::activated, this, &ButtonChoice::SelectDevice);
    connect(&cbProfiles_, &QComboBox::activated, this, &ButtonChoice::ChooseProfile);
    connect(&cbButtonChoice_, &QComboBox::activated, this, &ButtonChoice::ChooseButton);
}

void ButtonChoice::FillDevices() {
    cbDeviceChoice_.clear();
    for (const TCVDevice& device : selection_.EditingCopy()) {
        cbDeviceChoice_.addItem(Text(device.Manufacturer + " - " + device.Name));
    }
    cbDeviceChoice_.setCurrentIndex(-1);
}

void ButtonChoice::SelectDevice(std::int32_t index) {
    if (!selection_.ChooseDevice(index)) {
        return;
    }
    // The button list is emptied, so nothing is chosen any more: no script of another
    // device or profile stays listed.
    selection_.ChooseEntry({});
    buttonEntries_.clear();
    cbButtonChoice_.clear();
    cbProfiles_.clear();
    for (const TCVProfile& profile : selection_.Device()->Profiles) {
        cbProfiles_.addItem(Text(profile.Caption));
    }
    cbProfiles_.setCurrentIndex(-1);
    emit ChoiceChanged();
    ShowButtonPicture(selection_.Device()->Image);
}

void ButtonChoice::ChooseProfile(int index) {
    if (selection_.Device() == nullptr || index < 0) {
        return;
    }
    const bool hadButton = cbButtonChoice_.currentIndex() >= 0;
    const QString rememberedText = cbButtonChoice_.currentText();
    const TCVButtonIDAndType previous = selection_.ChosenEntry();
    FillButtonList(index);

    // Items are matched by text, letter case ignored; among equal texts the item of the
    // same button and event type wins, so that the list and the script shown agree.
    int reselected = -1;
    for (int item = 0; hadButton && item < cbButtonChoice_.count(); ++item) {
        if (cbButtonChoice_.itemText(item).compare(rememberedText, Qt::CaseInsensitive) != 0) {
            continue;
        }
        if (reselected < 0) {
            reselected = item;
        }
        if (buttonEntries_[static_cast<std::size_t>(item)] == previous) {
            reselected = item;
            break;
        }
    }
    cbButtonChoice_.setCurrentIndex(reselected);
    selection_.ChooseEntry(reselected >= 0 ? buttonEntries_[static_cast<std::size_t>(reselected)]
                                           : TCVButtonIDAndType{});
    emit ChoiceChanged();
    const TCVFilterDeviceButton* button = std::as_const(selection_).ChosenButton();
    ShowButtonPicture(button != nullptr ? button->Image : selection_.Device()->Image);
}

// The new profile, the last one, is chosen as the user chooses a profile, so that its
// buttons are listed at once and the button chosen before stays chosen.
void ButtonChoice::ChooseLastProfile() {
    const int last = static_cast<int>(selection_.Device()->Profiles.size()) - 1;
    cbProfiles_.clear();
    for (const TCVProfile& profile : selection_.Device()->Profiles) {
        cbProfiles_.addItem(Text(profile.Caption));
    }
    cbProfiles_.setCurrentIndex(last);
    ChooseProfile(last);
}

bool ButtonChoice::ChooseEntry(const TCVButtonIDAndType& entry) {
    for (std::size_t item = 0; item < buttonEntries_.size(); ++item) {
        if (buttonEntries_[item] == entry) {
            cbButtonChoice_.setCurrentIndex(static_cast<int>(item));
            ChooseButton(static_cast<int>(item));
            return true;
        }
    }
    return false;
}

void ButtonChoice::FillButtonList(std::int32_t profile) {
    TCVDevice& device = *selection_.Device();
    if (profile < 0 || static_cast<std::size_t>(profile) >= device.Profiles.size()) {
        return;
    }
    cbButtonChoice_.clear();
    buttonEntries_.clear();
    for (ButtonListItem& item :
         ButtonListItems(device.DeviceType, device.Profiles[static_cast<std::size_t>(profile)])) {
        cbButtonChoice_.addItem(Text(item.text));
        buttonEntries_.push_back(item.entry);
    }
    cbButtonChoice_.setCurrentIndex(-1);
    device.CurrentProfile = profile;
    selection_.MarkProfileSetHere();
}

void ButtonChoice::ChooseButton(int index) {
    if (selection_.Device() == nullptr) {
        return;
    }
    selection_.ChooseEntry(index >= 0 && static_cast<std::size_t>(index) < buttonEntries_.size()
                               ? buttonEntries_[static_cast<std::size_t>(index)]
                               : TCVButtonIDAndType{});
    const TCVFilterDeviceButton* button = std::as_const(selection_).ChosenButton();
    ShowButtonPicture(button != nullptr ? button->Image : selection_.Device()->Image);
    emit ChoiceChanged();
}

// image is a picture file, or the device folder followed by a rectangle text that
// frames the button on the device picture.
void ButtonChoice::ShowButtonPicture(const std::string& image) {
    const ButtonPictureText text = ReadButtonPictureText(image);
    const LoadedPicture& picture =
        PictureFor(text.isRectangle ? selection_.Device()->Image : image);
    // Without a picture there is nothing to frame.
    pName_.Show(picture.image, picture.image.isNull() ? ButtonRectangle{} : text.rectangle);
}

// Loads a picture unless it is the one shown already, so that choosing the buttons of
// one device neither reads its picture again nor repeats a report about it. A picture
// that cannot be shown is reported; the area is then left empty and the choice goes on.
const LoadedPicture& ButtonChoice::PictureFor(const std::string& file) {
    if (file == shownPictureFile_) {
        return shownPicture_;
    }
    shownPictureFile_ = file;
    // A device whose description names no picture has its bare folder, or nothing, here.
    shownPicture_ = FileNamePart(file).empty() ? LoadedPicture{} : LoadPicture(TextPath(file));
    if (!shownPicture_.error.isEmpty()) {
        ShowErrorBox(window_, "PictureError", shownPicture_.error);
    }
    return shownPicture_;
}

}  // namespace corvane
