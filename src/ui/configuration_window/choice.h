#pragma once

#include <QComboBox>
#include <QObject>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "ui/configuration_window/lists.h"
#include "ui/configuration_window/picture.h"
#include "ui/configuration_window/selection.h"

namespace corvane {

class ButtonPictureArea;

// The configuration window's choice of a device, one of its profiles and a button with
// an event type, through its three lists, and the picture that shows the choice.
class ButtonChoice final : public QObject {
    Q_OBJECT

  public:
    // The controls are the window's; window carries the reports.
    ButtonChoice(EditingSelection& selection, QComboBox& devices, QComboBox& profiles,
                 QComboBox& buttons, ButtonPictureArea& picture, QWidget& window);

    // Lists the devices of the editing copy, none chosen.
    void FillDevices();
    // Chooses the device at index: the picture, the device's profiles, and empty button
    // and action lists.
    void SelectDevice(std::int32_t index);
    // Makes the profile at index the device's current one and lists its buttons; the
    // button chosen before stays chosen.
    void ChooseProfile(int index);
    // After a profile is added: lists the profiles again and chooses the last one as
    // the user chooses a profile.
    void ChooseLastProfile();
    // Chooses the item of the button list that stands for entry, as the user chooses
    // it; false, and nothing changes, when the list holds none.
    bool ChooseEntry(const TCVButtonIDAndType& entry);

  signals:
    // The chosen entry changed, or the lists did: the script shown and the enabling
    // follow.
    void ChoiceChanged();

  private:
    void ChooseButton(int index);
    void FillButtonList(std::int32_t profile);
    void ShowButtonPicture(const std::string& image);
    const LoadedPicture& PictureFor(const std::string& file);

    EditingSelection& selection_;
    QComboBox& cbDeviceChoice_;
    QComboBox& cbProfiles_;
    QComboBox& cbButtonChoice_;
    ButtonPictureArea& pName_;
    QWidget& window_;

    std::vector<TCVButtonIDAndType> buttonEntries_;  // one per item of cbButtonChoice
    std::string shownPictureFile_;                   // the picture file last loaded
    LoadedPicture shownPicture_;                     // and its result
};

}  // namespace corvane
