#include <array>
#include <string>
#include <string_view>

#include "entries/fuzz_check.h"
#include "entries/fuzz_entries.h"
#include "entries/input_text.h"
#include "entries/temporary_file.h"
#include "store/device_model.h"
#include "store/profile_file.h"
#include "store/store_error.h"
#include "store/text_pool.h"
#include "store/written_profile_reader.h"

namespace corvane::fuzz {
namespace {

// The buttons of the device the profile belongs to: ordinary ids, the ends of the
// 16-bit range that events can name, and ids beyond it.
constexpr std::array<std::int32_t, 9> kTemplateIds = {
    1, 2, 3, 12, 0, 65535, -1, 2147483647, -2147483647 - 1};

TCVProfile SeededProfile() {
    TCVDevice device;
    for (const std::int32_t id : kTemplateIds) {
        TCVFilterDeviceButton& button = AppendTemplateButton(device);
        button.ID = id;
        button.Caption = "Button " + std::to_string(id);
        button.Image = "/devices/remote/rectangle|1|2|3|4";
    }
    TCVProfile profile;
    SeedProfileButtons(device, profile);
    return profile;
}

constexpr std::array<EventType, 3> kEventTypes = {EventType::Pressed, EventType::Unpressed,
                                                  EventType::Repeated};

std::string Differs(const std::string& where, const std::string& first, const std::string& second) {
    return where + " differs: " + Quoted(first) + " became " + Quoted(second);
}

// The first field in which the two profiles differ, described; empty when they agree.
std::string FirstDifference(const TCVProfile& first, const TCVProfile& second) {
    if (first.Caption != second.Caption) {
        return Differs("the caption", first.Caption, second.Caption);
    }
    if (first.Buttons.size() != second.Buttons.size()) {
        return "the number of buttons differs";
    }
    for (std::size_t b = 0; b < first.Buttons.size(); ++b) {
        const TCVFilterDeviceButton& one = first.Buttons[b];
        const TCVFilterDeviceButton& two = second.Buttons[b];
        const std::string button =
            "button " + std::to_string(b) + " (id " + std::to_string(one.ID) + ")";
        if (one.ID != two.ID || one.Caption != two.Caption || one.Image != two.Image) {
            return button + ": its id, caption or image differs";
        }
        if (one.Filtered != two.Filtered) {
            return button + ": the filter flag differs";
        }
        for (const EventType type : kEventTypes) {
            const TCVActionArray& script = ScriptFor(one, type);
            const TCVActionArray& again = ScriptFor(two, type);
            const std::string where = button + ", " + std::string(EventTypeText(type)) + " script";
            if (script.size() != again.size()) {
                return where + ": " + std::to_string(script.size()) + " actions became " +
                       std::to_string(again.size());
            }
            for (std::size_t a = 0; a < script.size(); ++a) {
                const TCVAction& action = script[a];
                const TCVAction& read = again[a];
                const std::string line = where + ", action " + std::to_string(a);
                if (action.Kind != read.Kind) {
                    return Differs(line + ", its type", std::to_string(action.Kind),
                                   std::to_string(read.Kind));
                }
                if (action.Caption != read.Caption) {
                    return Differs(line + ", its caption", action.Caption, read.Caption);
                }
                if (action.Command != read.Command) {
                    return Differs(line + ", its command", action.Command, read.Command);
                }
                if (action.Indentation != read.Indentation) {
                    return Differs(line + ", its indentation", std::to_string(action.Indentation),
                                   std::to_string(read.Indentation));
                }
                if (action.Image != read.Image) {
                    return Differs(line + ", its image", action.Image, read.Image);
                }
            }
        }
    }
    // Fields this walk does not name yet.
    return first == second ? std::string() : "a field that the comparison does not name differs";
}

// The reader of the written form must read every document it takes as the general
// reader does, and leave the profile alone when it does not take it.
void CheckTheReadersAgree(const TemporaryFile& input, std::string_view bytes,
                          const TCVProfile& seeded) {
    TextPool texts;
    ProfileReadBuffers buffers;
    TCVProfile fast = seeded;
    if (!ReadWrittenProfile(bytes, fast, texts, buffers)) {
        Require(fast == seeded, "the written form's reader changed a profile it did not take");
        return;
    }
    TCVProfile tree = seeded;
    std::string failure;
    try {
        if (!ReadProfileTree(input.Path(), bytes, tree, &failure, texts)) {
            Fail("the written form's reader took a file that the general reader refuses: " +
                 failure);
        }
    } catch (const StoreError& error) {
        Fail(std::string("the written form's reader took a file on which the general reader "
                         "stops: ") +
             error.what());
    }
    if (const std::string difference = FirstDifference(tree, fast); !difference.empty()) {
        Fail("the two readers read a file differently: " + difference);
    }
}

}  // namespace

int FuzzProfileFile(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = InputText(data, size);
    const TemporaryFile input(bytes);
    const TCVProfile seeded = SeededProfile();
    CheckTheReadersAgree(input, bytes, seeded);

    // The first read may normalise; a file that stops with an error leaves what was read
    // before it in the profile, and that profile is kept too, so it must survive a save.
    TCVProfile first = seeded;
    try {
        std::string failure;
        if (!ReadProfileFile(input.Path(), first, &failure)) {
            Require(!failure.empty(), "a profile file is refused without a reason");
            Require(first == seeded, "a refused profile file changed the profile");
            return 0;
        }
    } catch (const StoreError& error) {
        Require(!error.Reason().empty(), "a profile file stops with an error without a reason");
    }

    const TemporaryFile written("");
    WriteProfileFile(written.Path(), first, false);
    TCVProfile second = seeded;
    std::string failure;
    try {
        if (!ReadProfileFile(written.Path(), second, &failure)) {
            Fail("a written profile file is refused: " + failure);
        }
    } catch (const StoreError& error) {
        Fail(std::string("a written profile file stops with an error: ") + error.what());
    }
    if (const std::string difference = FirstDifference(first, second); !difference.empty()) {
        Fail("a profile written and read back: " + difference);
    }
    return 0;
}

}  // namespace corvane::fuzz
