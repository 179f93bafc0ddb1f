#include <string>
#include <string_view>
#include <vector>

#include "actions/keyboard_keys.h"
#include "actions/sendable_messages.h"
#include "engine/command.h"
#include "engine/commands.h"
#include "engine/executor.h"
#include "engine/flatten.h"
#include "engine/integer.h"
#include "engine/text.h"
#include "engine/variable_lookup.h"
#include "engine/variable_store.h"
#include "entries/fuzz_check.h"
#include "entries/fuzz_entries.h"
#include "entries/input_text.h"
#include "support/recording_services.h"

namespace corvane::fuzz {
namespace {

// What running a command did: the calls made outside and the variables after it.
struct Outcome {
    std::vector<std::string> calls;
    std::vector<std::string> variables;
    bool result = false;

    friend bool operator==(const Outcome&, const Outcome&) = default;
};

Outcome Executed(std::string_view text) {
    VariableStore store;
    store.SetVariable("n", "41");
    testing::RecordingServices recorder;
    const ActionExecutor executor{ExecutorServices{store, recorder, recorder, recorder, recorder}};
    Outcome outcome;
    outcome.result = executor.ExecuteAction(TCVAction{kActionKind, "", text, 0, ""}, 0);
    outcome.calls = std::move(recorder.calls);
    outcome.variables = store.Entries();
    return outcome;
}

// The command read field by field from its text, each family at its own field
// positions, as the readers of command texts did before commands were typed: the
// typed command must do the very same. The keywords are spelt out here, apart from
// those the families declare, so that a keyword mistyped there shows too.
Outcome ExecutedFromFields(std::string_view text) {
    VariableStore store;
    store.SetVariable("n", "41");
    testing::RecordingServices recorder;
    Outcome outcome;
    outcome.result = !text.empty();
    const auto field = [text](std::size_t index) { return FieldAt(text, index); };
    const auto flag = [&field](std::size_t index) { return field(index) == commands::kTrue; };
    if (StartsWith(text, "variable-set")) {
        if (!field(1).empty() && !field(2).empty()) {
            store.SetVariable(field(1), field(2));
        }
    } else if (StartsWith(text, "variable-destroy")) {
        if (!field(1).empty() && store.Contains(field(1))) {
            store.DestroyVariable(field(1));
        }
    } else if (StartsWith(text, "variable-increment")) {
        if (!field(1).empty()) {
            store.IncrementVariable(field(1), field(2));
        }
    } else if (StartsWith(text, "execute-program")) {
        recorder.ExecuteProgram(field(1), field(2), field(3));
    } else if (StartsWith(text, "execute-command")) {
        recorder.ExecuteCommand(field(1));
    } else if (StartsWith(text, "current-window")) {
        if (field(1) == "minimize") {
            recorder.MinimizeCurrentWindow();
        } else if (field(1) == "maximize") {
            recorder.MaximizeCurrentWindow();
        } else if (field(1) == "close") {
            recorder.CloseCurrentWindow();
        }
    } else if (StartsWith(text, "volume")) {
        const std::int32_t amount = ParseInteger(field(4), 0);
        if (field(1) == "mute") {
            recorder.ToggleMute(field(2), field(3));
        } else if (field(1) == "increase") {
            recorder.IncreaseVolume(field(2), field(3), amount);
        } else if (field(1) == "decrease") {
            recorder.DecreaseVolume(field(2), field(3), amount);
        } else if (field(1) == "set") {
            recorder.SetVolume(field(2), field(3), amount);
        }
    } else if (StartsWith(text, "mouse")) {
        recorder.SendMouseEvent(text);
    } else if (StartsWith(text, "keyboard")) {
        const TKeybKey* key = FindKeyboardKey(ParseInteger(field(2), 0));
        if (field(1) == "event" && key != nullptr) {
            recorder.SendKeyboardEvent(key->Key, flag(4), flag(3), flag(5), flag(6),
                                       ParseInteger(field(7), 0));
        }
    } else if (StartsWith(text, "object")) {
        const TCVSendableMessage* message = FindSendableMessage(ParseInteger(field(2), 0));
        if (field(1) == "send-to-focused" && message != nullptr) {
            recorder.SendToFocused(message->MessageId);
        }
    } else if (StartsWith(text, "profile")) {
        if (field(1) == "change") {
            recorder.ChangeProfile(field(2), field(3));
        }
    } else if (StartsWith(text, "plugin")) {
        recorder.ExecutePlugin(field(1), TextAfterFields(text, 2));
    }
    outcome.calls = std::move(recorder.calls);
    outcome.variables = store.Entries();
    return outcome;
}

// A condition's truth and else ending, read from its typed form by flattening.
struct ConditionOutcome {
    bool truth = false;
    bool elseLine = false;  // runs nothing when an earlier condition was taken

    friend bool operator==(const ConditionOutcome&, const ConditionOutcome&) = default;
};

// Flattens [condition (0), action (1)] alone and after a taken condition: the first
// says whether it is true, the second whether, being true, it is an else line.
ConditionOutcome Flattened(std::string_view text, const VariableLookup& variables) {
    const TCVAction taken{kConditionKind, "", "condition-ifnot|n|", 0, ""};
    const TCVAction line{kConditionKind, "", text, 0, ""};
    const TCVAction action{kActionKind, "", "variable-set|x|1", 1, ""};
    const bool truth = LinesToRun({line, action}, 0, variables).size() == 1;
    const bool skipped = LinesToRun({taken, line, action}, 0, variables).empty();
    return {truth, truth && skipped};
}

ConditionOutcome FromFields(std::string_view text, const VariableLookup& variables) {
    const std::string_view name = FieldAt(text, 1);
    const std::string_view value = FieldAt(text, 2);
    bool truth = false;
    if (StartsWith(text, "condition-ifif")) {
        truth = !name.empty() && !value.empty() && variables.GetVariableValue(name) == value;
    } else if (StartsWith(text, "condition-ifnot")) {
        truth = variables.GetVariableValue(name) != value;
    }
    return {truth, truth && EndsWith(text, commands::kElseEnding)};
}

std::string Described(const Outcome& outcome) {
    std::string text = outcome.result ? "true;" : "false;";
    for (const std::string& call : outcome.calls) {
        text += " " + call;
    }
    text += ";";
    for (const std::string& variable : outcome.variables) {
        text += " " + variable;
    }
    return text;
}

}  // namespace

int FuzzCommandText(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = InputText(data, size);
    const Command parsed = ParseCommand(text);
    const std::string formatted = FormatCommand(parsed);
    const Command reparsed = ParseCommand(formatted);
    if (reparsed != parsed) {
        Fail("the command " + Quoted(text) + " written as " + Quoted(formatted) +
             " reads otherwise");
    }
    if (FormatCommand(reparsed) != formatted) {
        Fail("the command " + Quoted(text) + " is written " + Quoted(formatted) + ", then " +
             Quoted(FormatCommand(reparsed)));
    }

    const Outcome run = Executed(text);
    const Outcome expected = ExecutedFromFields(text);
    if (run != expected) {
        Fail("the command " + Quoted(text) + " runs as " + Quoted(Described(run)) +
             ", read by its fields as " + Quoted(Described(expected)));
    }
    if (const Outcome again = Executed(formatted);
        !formatted.empty() && (again.calls != run.calls || again.variables != run.variables)) {
        Fail("the command " + Quoted(text) + " and its written form " + Quoted(formatted) +
             " run otherwise");
    }

    // Variables whose values the input may name, so that conditions come out both ways.
    VariableStore store;
    store.SetVariable("n", "41");
    store.SetVariable("a", "b");
    NoSpecialVariables special;
    const VariableLookup lookup{store, special};
    const ConditionOutcome condition = Flattened(text, lookup);
    if (condition != FromFields(text, lookup)) {
        Fail("the condition " + Quoted(text) + " flattens otherwise than its fields say");
    }
    if (Flattened(formatted, lookup) != condition) {
        Fail("the condition " + Quoted(text) + " and its written form " + Quoted(formatted) +
             " flatten otherwise");
    }
    return 0;
}

}  // namespace corvane::fuzz
