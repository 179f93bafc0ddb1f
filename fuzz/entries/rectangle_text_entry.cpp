#include <string>
#include <string_view>

#include "engine/integer.h"
#include "entries/fuzz_check.h"
#include "entries/fuzz_entries.h"
#include "entries/input_text.h"
#include "store/button_picture_text.h"
#include "store/paths.h"

namespace corvane::fuzz {
namespace {

bool SameText(const ButtonPictureText& one, const ButtonPictureText& two) {
    return one.isRectangle == two.isRectangle && one.rectangle == two.rectangle;
}

std::string RectangleText(const ButtonRectangle& rectangle) {
    return "rectangle|" + FormatInteger(rectangle.left) + "|" + FormatInteger(rectangle.top) + "|" +
           FormatInteger(rectangle.right) + "|" + FormatInteger(rectangle.bottom);
}

}  // namespace

int FuzzRectangleText(const std::uint8_t* data, std::size_t size) {
    // The input is the "image" attribute of a button; its Image is the device folder
    // followed by it.
    const std::string_view attribute = InputText(data, size);
    const ButtonPictureText alone = ReadButtonPictureText(attribute);
    // Folders whose names hold the separator and the prefix themselves.
    for (const std::string_view folder :
         {"/usr/lib/corvane/Devices/remote/", "/home/a|b/Devices/rectangle|1|2|3|4/", ""}) {
        const ButtonPictureText inFolder =
            ReadButtonPictureText(JoinDeviceRelative(folder, attribute));
        if (!SameText(inFolder, alone)) {
            Fail("the button picture text " + Quoted(attribute) +
                 " reads otherwise in the folder " + Quoted(folder));
        }
    }
    if (alone.isRectangle) {
        const std::string written = RectangleText(alone.rectangle);
        if (!SameText(ReadButtonPictureText(written), alone)) {
            Fail("the rectangle of " + Quoted(attribute) + " written as " + Quoted(written) +
                 " reads otherwise");
        }
    }
    return 0;
}

}  // namespace corvane::fuzz
