#include "entries/fuzz_check.h"
#include "entries/fuzz_entries.h"
#include "entries/input_text.h"
#include "entries/temporary_file.h"
#include "store/button_picture_text.h"
#include "store/device_file.h"
#include "store/store_error.h"

namespace corvane::fuzz {

int FuzzDeviceDescription(const std::uint8_t* data, std::size_t size) {
    const TemporaryFile file(InputText(data, size));
    TCVDevice device;
    try {
        device = ReadDeviceDescription(file.Path());
    } catch (const StoreError& error) {
        // A refused description is reported with a reason that names its file.
        Require(!error.Reason().empty(), "a device description is refused without a reason");
        if (error.File() != file.Path()) {
            Fail("the error about a device description names " + Quoted(error.File().string()));
        }
        return 0;
    }
    Require(device.FolderName.empty() && device.Profiles.empty() && device.CurrentProfile == 0,
            "a device read from its description already has a folder or profiles");
    for (const TCVFilterDeviceButton& button : device.ButtonTemplate) {
        if (button.Filtered || !button.PressedActions.empty() || !button.UnpressedActions.empty() ||
            !button.RepeatedActions.empty()) {
            Fail("the template button of id " + std::to_string(button.ID) +
                 " is filtered or has actions");
        }
        // As the configuration window reads the picture of a chosen button.
        static_cast<void>(ReadButtonPictureText(button.Image));
    }
    return 0;
}

}  // namespace corvane::fuzz
