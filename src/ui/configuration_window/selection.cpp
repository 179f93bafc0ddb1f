#include "ui/configuration_window/selection.h"

#include <utility>

namespace corvane {

void EditingSelection::Reset() {
    currentDevice_ = -1;
    chosen_ = {};
    profileSetHere_.assign(editingCopy_.size(), false);
}

bool EditingSelection::ChooseDevice(std::int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= editingCopy_.size()) {
        return false;
    }
    currentDevice_ = index;
    return true;
}

TCVDevice* EditingSelection::Device() {
    return const_cast<TCVDevice*>(std::as_const(*this).Device());
}

const TCVDevice* EditingSelection::Device() const {
    if (currentDevice_ < 0 || static_cast<std::size_t>(currentDevice_) >= editingCopy_.size()) {
        return nullptr;
    }
    return &editingCopy_[static_cast<std::size_t>(currentDevice_)];
}

TCVFilterDeviceButton* EditingSelection::ChosenButton() {
    TCVDevice* device = Device();
    return device != nullptr ? FindChosenButton(*device, chosen_) : nullptr;
}

const TCVFilterDeviceButton* EditingSelection::ChosenButton() const {
    const TCVDevice* device = Device();
    return device != nullptr ? FindChosenButton(*device, chosen_) : nullptr;
}

TCVActionArray* EditingSelection::ChosenScript() {
    TCVFilterDeviceButton* button = ChosenButton();
    return button != nullptr ? &ScriptFor(*button, chosen_.Type) : nullptr;
}

const TCVActionArray* EditingSelection::ChosenScript() const {
    const TCVFilterDeviceButton* button = ChosenButton();
    return button != nullptr ? &ScriptFor(*button, chosen_.Type) : nullptr;
}

void EditingSelection::MarkProfileSetHere() {
    profileSetHere_[static_cast<std::size_t>(currentDevice_)] = true;
}

bool EditingSelection::ProfileSetHere(std::size_t device) const {
    return profileSetHere_[device];
}

}  // namespace corvane
