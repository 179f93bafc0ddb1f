#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "store/device_model.h"
#include "ui/configuration_window/lists.h"

namespace corvane {

// What the configuration window has chosen in its editing copy: the device, the button
// and event type whose script is edited, and the devices whose current profile the
// user chose in the window.
class EditingSelection {
  public:
    explicit EditingSelection(TArrayOfCVDevice& editingCopy) : editingCopy_(editingCopy) {}

    TArrayOfCVDevice& EditingCopy() { return editingCopy_; }
    const TArrayOfCVDevice& EditingCopy() const { return editingCopy_; }

    // Forgets the choice: no device, no entry, no profile chosen here.
    void Reset();

    // The chosen device's position in the editing copy, -1 when none.
    std::int32_t CurrentDevice() const { return currentDevice_; }
    // Chooses the device at index; false, and nothing changes, when there is none.
    bool ChooseDevice(std::int32_t index);
    // The chosen device; null when none is.
    TCVDevice* Device();
    const TCVDevice* Device() const;

    // What the chosen item of the button list stands for; button ID -1 when none.
    const TCVButtonIDAndType& ChosenEntry() const { return chosen_; }
    void ChooseEntry(const TCVButtonIDAndType& entry) { chosen_ = entry; }
    // The chosen button of the chosen device's current profile, and its script of the
    // chosen event type; null when there is none. Only the non-const ones, for changing
    // them, make the profile's button table the editing copy's own (see SharedVector):
    // read through the const ones.
    TCVFilterDeviceButton* ChosenButton();
    TCVActionArray* ChosenScript();
    const TCVFilterDeviceButton* ChosenButton() const;
    const TCVActionArray* ChosenScript() const;

    // Notes that the user set the chosen device's current profile in the window.
    void MarkProfileSetHere();
    bool ProfileSetHere(std::size_t device) const;

  private:
    TArrayOfCVDevice& editingCopy_;
    std::int32_t currentDevice_ = -1;
    TCVButtonIDAndType chosen_;
    std::vector<bool> profileSetHere_;  // per device of the editing copy
};

}  // namespace corvane
