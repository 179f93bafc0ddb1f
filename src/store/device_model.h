#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/action.h"
#include "store/shared_vector.h"

namespace corvane {

// Event types as drivers report them. The scripts of a button are stored in another
// order (pressed, repeated, unpressed): always select them with ScriptFor.
enum class EventType : std::uint8_t {
    Pressed = 0,
    Unpressed = 1,
    Repeated = 2,
};

// The name of an event type: "pressed", "unpressed" or "repeated".
std::string_view EventTypeText(EventType type);

// Which event types a device reports.
enum class TCVDeviceType : std::uint8_t {
    PressAndUnpress = 0,
    PressOnly = 1,
    PressAndRepeat = 2,
    PressRepeatUnpress = 3,
};

// One button of a device, with its three scripts.
struct TCVFilterDeviceButton {
    std::string Caption;
    std::int32_t ID = 0;    // the number the driver reports
    std::string Image;      // device folder + picture path or rectangle text
    bool Filtered = false;  // the driver is asked to withhold the button's events
    TCVActionArray PressedActions;
    TCVActionArray RepeatedActions;
    TCVActionArray UnpressedActions;

    friend bool operator==(const TCVFilterDeviceButton&, const TCVFilterDeviceButton&) = default;
};
// A button table. Copies share their buttons until one of them is changed, so copying a
// catalogue costs a reference per table, and a profile that was not edited is still the
// one the catalogue holds (compared without reading its buttons).
using TArrayOfCVFilterDeviceButton = SharedVector<TCVFilterDeviceButton>;

TCVActionArray& ScriptFor(TCVFilterDeviceButton& button, EventType type);
const TCVActionArray& ScriptFor(const TCVFilterDeviceButton& button, EventType type);

// Why a profile's file could not be read when it was loaded, and what the profile held
// then (an empty caption and seeded buttons, or what was read before an error).
struct ProfileLoadFailure {
    std::filesystem::path file;
    std::string reason;  // "<file>: <reason>", as the log says it
    std::string caption;
    TArrayOfCVFilterDeviceButton buttons;
};

// One profile: a full button table matching the device's template.
struct TCVProfile {
    std::string Caption;
    TArrayOfCVFilterDeviceButton Buttons;
    // Set when the profile's file could not be read: a save keeps that file's bytes
    // rather than write the little that was read over them, unless the profile was
    // edited since (see Unread). Copies share it.
    std::shared_ptr<const ProfileLoadFailure> LoadFailure = nullptr;

    // Whether the profile still stands for a file that could not be read: it has a load
    // failure and holds what it held when loaded.
    bool Unread() const {
        return LoadFailure != nullptr && Caption == LoadFailure->caption &&
               Buttons == LoadFailure->buttons;
    }

    // The profile's value: its caption and buttons. How its file was read is not part of
    // it.
    friend bool operator==(const TCVProfile& a, const TCVProfile& b) {
        return a.Caption == b.Caption && a.Buttons == b.Buttons;
    }
};
using TArrayOfCVProfile = std::vector<TCVProfile>;

// One device folder under Devices/. Values all the way down: a change made through a
// copy of a device is never seen through another copy, though copies share what
// neither changed (texts and button tables).
class TCVDevice {
  public:
    std::string Name;
    std::string Manufacturer;
    std::string Image;  // full path of the device picture
    TArrayOfCVFilterDeviceButton ButtonTemplate;
    std::string FolderName;  // sub-folder name under Devices/, no path
    std::string ClientName;  // full path of the driver library
    bool FilterCapable = false;
    TCVDeviceType DeviceType = TCVDeviceType::PressAndUnpress;
    TArrayOfCVProfile Profiles;
    std::int32_t CurrentProfile = 0;

    friend bool operator==(const TCVDevice&, const TCVDevice&) = default;
};
using TArrayOfCVDevice = std::vector<TCVDevice>;

// Copies. Every container holds values, so these are plain assignments; they are named
// so that the places where the catalogue and the editing copy meet stand out.
void CopyDeviceArray(const TArrayOfCVDevice& source, TArrayOfCVDevice& destination);
void CopyDevice(TCVDevice& destination, const TCVDevice& source);
void CopyProfile(const TCVProfile& source, TCVProfile& destination);
void CopyButtonTable(const TArrayOfCVFilterDeviceButton& source,
                     TArrayOfCVFilterDeviceButton& destination);

// Appends a template button with empty caption and image, ID 0 and no actions, and
// returns it for the caller to fill.
TCVFilterDeviceButton& AppendTemplateButton(TCVDevice& device);

// Appends a profile with an empty caption and no buttons and returns it.
TCVProfile& AppendEmptyProfile(TCVDevice& device);

// Gives the profile a copy of the device's button template with empty scripts.
void SeedProfileButtons(const TCVDevice& device, TCVProfile& profile);

// Drops the load failure of every profile that was edited since it was loaded, once it
// is saved: its file then holds the profile, and a later save must write the profile
// even if it is edited back to what was loaded.
void ForgetSavedLoadFailures(TArrayOfCVDevice& devices);

// Keeps CurrentProfile within the device's profiles (0 when there are none).
void ClampCurrentProfile(TCVDevice& device);

}  // namespace corvane
