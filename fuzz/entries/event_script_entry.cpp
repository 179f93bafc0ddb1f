#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.h"
#include "core/event_intake.h"
#include "core/special_variables.h"
#include "engine/case_folder.h"
#include "engine/executor.h"
#include "engine/flatten.h"
#include "engine/integer.h"
#include "engine/variable_lookup.h"
#include "engine/variable_store.h"
#include "entries/fuzz_check.h"
#include "entries/fuzz_entries.h"
#include "entries/input_text.h"
#include "plugins/plugin_host.h"
#include "support/recording_services.h"
#include "support/runtime_fakes.h"

namespace corvane::fuzz {
namespace {

constexpr std::uint16_t kDeviceIndex = 0;

// The lines of the input: the script's lines, then after the first empty line the
// event texts.
struct EventScriptInput {
    TCVActionArray script;
    std::vector<std::string> events;
};

std::uint8_t Low8Bits(std::int32_t value) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFU);
}

// The text before the first blank, which is taken off the line with it.
std::string_view TakeWord(std::string_view& line) {
    const std::size_t blank = line.find(' ');
    const std::string_view word = line.substr(0, blank);
    line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
    return word;
}

// "<kind> <indentation> <command>"; kind and indentation keep their low 8 bits, as in
// a profile file, and a missing or unreadable number is 0.
TCVAction ScriptLine(std::string_view line) {
    TCVAction action;
    action.Kind = Low8Bits(ParseInteger(TakeWord(line), 0));
    action.Indentation = Low8Bits(ParseInteger(TakeWord(line), 0));
    action.Command = std::string(line);
    return action;
}

EventScriptInput ReadInput(std::string_view text) {
    EventScriptInput input;
    bool inScript = true;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (inScript && line.empty()) {
            inScript = false;
        } else if (inScript) {
            input.script.push_back(ScriptLine(line));
        } else {
            input.events.emplace_back(line);
        }
    }
    return input;
}

// One device with two profiles. In each, button 12 runs the script for every event
// type and button 65535 when pressed; the other buttons have no script: one has an id
// that an event number reaches only past 16 bits, one an id no event reaches, and one
// an id an earlier button has taken.
TArrayOfCVDevice Devices(const TCVActionArray& script) {
    TCVDevice device;
    device.Name = "Remote";
    for (const std::int32_t id : {12, 65535, 0, -1, 65548, 12}) {
        AppendTemplateButton(device).ID = id;
    }
    for (const char* caption : {"Default", "Media"}) {
        TCVProfile& profile = AppendEmptyProfile(device);
        profile.Caption = caption;
        SeedProfileButtons(device, profile);
        profile.Buttons[0].PressedActions = script;
        profile.Buttons[0].UnpressedActions = script;
        profile.Buttons[0].RepeatedActions = script;
        profile.Buttons[1].PressedActions = script;
    }
    return {device};
}

// A long title of several-byte characters, for the foreground window.
std::string LongTitle() {
    std::string title;
    for (int i = 0; i < 100; ++i) {
        title += "Lecture \xC3\xA9t\xC3\xA9 \xE2\x99\xAB ";
    }
    return title;
}

// Profile changes go to the catalogue, as the runtime makes them.
class CatalogueProfiles final : public ProfileSwitching {
  public:
    explicit CatalogueProfiles(Catalogue& catalogue) : catalogue_(catalogue) {}
    void ChangeProfile(std::string_view deviceName, std::string_view profileCaption) override {
        catalogue_.SwitchProfileByName(deviceName, profileCaption);
    }

  private:
    Catalogue& catalogue_;
};

void CheckLinesToRun(const EventLines& found, const VariableLookup& lookup) {
    const TCVActionArray& script = *found.script.script;
    TCVActionArray copies;
    FlattenScript(script, copies, 0, lookup);
    if (copies.size() != found.lines.size()) {
        Fail("flattening copies " + std::to_string(copies.size()) + " lines but runs " +
             std::to_string(found.lines.size()));
    }
    for (std::size_t i = 0; i < found.lines.size(); ++i) {
        const std::size_t position = found.lines[i];
        Require(position < script.size(), "a line to run lies outside its script");
        Require(i == 0 || found.lines[i - 1] < position, "the lines to run are out of order");
        Require(script[position].Kind == kActionKind, "a line that is not an action is run");
        Require(copies[i] == script[position], "flattening copies another line than it runs");
    }
}

}  // namespace

int FuzzEventScript(const std::uint8_t* data, std::size_t size) {
    const EventScriptInput input = ReadInput(InputText(data, size));

    Catalogue catalogue(Devices(input.script));
    // One set of case rules for both, as loading them is most of the cost of a run.
    const CaseFolder caseRules;
    VariableStore variables(caseRules);
    testing::FixedWindow window;
    window.window = 7;
    window.processPath = "/usr/bin/player";
    window.title = LongTitle();
    window.className = "Player";
    PluginHost plugins(caseRules);
    SpecialVariables specialVariables(window, plugins);
    const VariableLookup lookup(variables, specialVariables);
    testing::RecordingServices recorder;
    CatalogueProfiles profiles(catalogue);
    const ActionExecutor executor(
        ExecutorServices{variables, recorder, recorder, profiles, recorder});

    for (const std::string& text : input.events) {
        // A driver hands over a C string: it ends at the first NUL.
        const auto event = ParseEventText(text.c_str());
        if (!event) {
            continue;
        }
        const std::optional<EventLines> found =
            FindEventLines(catalogue, lookup, kDeviceIndex, event->button, event->type);
        if (!found) {
            continue;
        }
        CheckLinesToRun(*found, lookup);
        for (const std::size_t line : found->lines) {
            const TCVAction& action = found->Line(line);
            Require(executor.ExecuteAction(action, kDeviceIndex) == !action.Command.empty(),
                    "an action line reports the wrong result");
        }
    }
    return 0;
}

}  // namespace corvane::fuzz
