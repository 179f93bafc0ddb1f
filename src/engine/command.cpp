#include "engine/command.h"

#include <array>
#include <cstddef>
#include <utility>

#include "engine/commands.h"
#include "engine/text.h"

namespace corvane {
namespace {

// The names of a family's operations in field 1, each with the operation it names.
template <class Operation, std::size_t N>
using OperationNames = std::array<std::pair<Operation, std::string_view>, N>;

// The operation that a field names; `other` when it names none. Names match exactly.
template <class Operation, std::size_t N>
Operation NamedOperation(const OperationNames<Operation, N>& names, std::string_view field,
                         Operation other) {
    for (const auto& [operation, name] : names) {
        if (field == name) {
            return operation;
        }
    }
    return other;
}

// The name of an operation listed in names.
template <class Operation, std::size_t N>
std::string_view NameOf(const OperationNames<Operation, N>& names, Operation operation) {
    for (const auto& [listed, name] : names) {
        if (listed == operation) {
            return name;
        }
    }
    return {};
}

// The keyword of a family's operation, where the keywords are listed in its order.
template <class Family, class Operation>
std::string_view KeywordOf(Operation operation) {
    return Family::kKeywords[static_cast<std::size_t>(operation)];
}

}  // namespace

// --- variables ---------------------------------------------------------------------

VariableCommand VariableCommand::Read(const CommandFields& fields) {
    const auto operation = static_cast<Operation>(fields.Keyword());
    VariableCommand command{operation, fields.Text(1), {}, std::nullopt};
    if (operation == Operation::Set) {
        command.value = fields.Text(2);
    } else if (operation == Operation::Increment) {
        command.amount = fields.OptionalInteger(2);
    }
    return command;
}

void VariableCommand::Write(CommandWriter& writer) const {
    writer.Field(KeywordOf<VariableCommand>(operation)).Field(name);
    if (operation == Operation::Set) {
        writer.Field(value);
    } else if (operation == Operation::Increment) {
        writer.Amount(amount);
    }
}

// --- conditions --------------------------------------------------------------------

ConditionCommand ConditionCommand::Read(const CommandFields& fields) {
    return ConditionCommand{static_cast<Test>(fields.Keyword()), fields.Text(1), fields.Text(2),
                            fields.Flag(3), EndsWith(fields.Whole(), commands::kElseEnding)};
}

void ConditionCommand::Write(CommandWriter& writer) const {
    writer.Field(KeywordOf<ConditionCommand>(test)).Field(name).Field(value).Flag(elseFlag);
    // The editor's form ends with "|True" exactly when the flag is on; a text read
    // with the two apart gets a last field that keeps them apart.
    if (elseEnding && !elseFlag) {
        writer.Flag(true);
    } else if (!elseEnding && elseFlag) {
        writer.Field({});
    }
}

// --- programs ----------------------------------------------------------------------

ProgramCommand ProgramCommand::Read(const CommandFields& fields) {
    const auto operation = static_cast<Operation>(fields.Keyword());
    if (operation == Operation::Command) {
        return ProgramCommand{operation, fields.Text(1), {}, {}};
    }
    return ProgramCommand{operation, fields.Text(1), fields.Text(2), fields.Text(3)};
}

void ProgramCommand::Write(CommandWriter& writer) const {
    writer.Field(KeywordOf<ProgramCommand>(operation)).Field(program);
    if (operation == Operation::Program) {
        writer.Field(parameters).Field(folder);
    }
}

// --- the current window ------------------------------------------------------------

namespace {
constexpr OperationNames<WindowCommand::Operation, 3> kWindowOperations{{
    {WindowCommand::Operation::Minimize, "minimize"},
    {WindowCommand::Operation::Maximize, "maximize"},
    {WindowCommand::Operation::Close, "close"},
}};
}  // namespace

WindowCommand WindowCommand::Read(const CommandFields& fields) {
    return WindowCommand{NamedOperation(kWindowOperations, fields[1], Operation::Other)};
}

void WindowCommand::Write(CommandWriter& writer) const {
    writer.Field(kKeywords[0]);
    if (operation != Operation::Other) {
        writer.Field(NameOf(kWindowOperations, operation));
    }
}

// --- volume ------------------------------------------------------------------------

namespace {
constexpr OperationNames<VolumeCommand::Operation, 4> kVolumeOperations{{
    {VolumeCommand::Operation::Mute, "mute"},
    {VolumeCommand::Operation::Increase, "increase"},
    {VolumeCommand::Operation::Decrease, "decrease"},
    {VolumeCommand::Operation::Set, "set"},
}};
}  // namespace

VolumeCommand VolumeCommand::Read(const CommandFields& fields) {
    const Operation operation = NamedOperation(kVolumeOperations, fields[1], Operation::Other);
    switch (operation) {
        case Operation::Other:
            return VolumeCommand{};
        case Operation::Mute:
            return VolumeCommand{operation, fields.Text(2), fields.Text(3), std::nullopt};
        case Operation::Increase:
        case Operation::Decrease:
        case Operation::Set:
            break;
    }
    return VolumeCommand{operation, fields.Text(2), fields.Text(3), fields.OptionalInteger(4)};
}

void VolumeCommand::Write(CommandWriter& writer) const {
    writer.Field(kKeywords[0]);
    if (operation == Operation::Other) {
        return;
    }
    writer.Field(NameOf(kVolumeOperations, operation)).Field(device).Field(line);
    if (operation != Operation::Mute) {
        writer.Amount(amount);
    }
}

// --- mouse -------------------------------------------------------------------------

MouseCommand MouseCommand::Read(const CommandFields& fields) {
    return MouseCommand{std::string(fields.Whole())};
}

void MouseCommand::Write(CommandWriter& writer) const {
    writer.Field(text);
}

// --- keyboard ----------------------------------------------------------------------

namespace {
constexpr std::string_view kKeyboardEvent = "event";
}  // namespace

KeyboardCommand KeyboardCommand::Read(const CommandFields& fields) {
    if (fields[1] != kKeyboardEvent) {
        return KeyboardCommand{};
    }
    return KeyboardCommand{true,           fields.Integer(2), fields.Flag(3),   fields.Flag(4),
                           fields.Flag(5), fields.Flag(6),    fields.Integer(7)};
}

void KeyboardCommand::Write(CommandWriter& writer) const {
    writer.Field(kKeywords[0]);
    if (isEvent) {
        writer.Field(kKeyboardEvent).Integer(keyCode).Flag(ctrl).Flag(alt).Flag(shift).Flag(win);
        writer.Integer(mode);
    }
}

// --- messages to the focused object ------------------------------------------------

namespace {
constexpr std::string_view kSendToFocused = "send-to-focused";
}  // namespace

ObjectCommand ObjectCommand::Read(const CommandFields& fields) {
    if (fields[1] != kSendToFocused) {
        return ObjectCommand{};
    }
    return ObjectCommand{true, fields.Integer(2)};
}

void ObjectCommand::Write(CommandWriter& writer) const {
    writer.Field(kKeywords[0]);
    if (isSendToFocused) {
        writer.Field(kSendToFocused).Integer(message);
    }
}

// --- profile changes ---------------------------------------------------------------

namespace {
constexpr std::string_view kChangeProfile = "change";
}  // namespace

ProfileCommand ProfileCommand::Read(const CommandFields& fields) {
    if (fields[1] != kChangeProfile) {
        return ProfileCommand{};
    }
    return ProfileCommand{true, fields.Text(2), fields.Text(3)};
}

void ProfileCommand::Write(CommandWriter& writer) const {
    writer.Field(kKeywords[0]);
    if (isChange) {
        writer.Field(kChangeProfile).Field(device).Field(profile);
    }
}

// --- plug-ins ----------------------------------------------------------------------

PluginCommand PluginCommand::Read(const CommandFields& fields) {
    return PluginCommand{fields.Text(1), fields.Rest(2)};
}

void PluginCommand::Write(CommandWriter& writer) const {
    writer.Field(kKeywords[0]).Field(fileName).Field(text);
}

// --- every family ------------------------------------------------------------------

namespace {

// Reads the text as Family when one of its keywords starts it.
template <class Family>
bool ReadAs(std::string_view text, Command& command) {
    for (std::size_t keyword = 0; keyword < Family::kKeywords.size(); ++keyword) {
        if (StartsWith(text, Family::kKeywords[keyword])) {
            command = Family::Read(CommandFields(text, keyword));
            return true;
        }
    }
    return false;
}

template <std::size_t... Index>
Command ReadFirstFamily(std::string_view text, std::index_sequence<Index...> /*families*/) {
    Command command;
    (ReadAs<std::variant_alternative_t<Index, Command>>(text, command) || ...);
    return command;
}

// Whether one keyword starts another, of the same family or of another one.
template <std::size_t... Index>
constexpr bool KeywordsOverlap(std::index_sequence<Index...> /*families*/) {
    std::array<std::string_view,
               (std::variant_alternative_t<Index, Command>::kKeywords.size() + ... + 0)>
        keywords{};
    std::size_t count = 0;
    (
        (void)[&] {
            for (const std::string_view keyword :
                 std::variant_alternative_t<Index, Command>::kKeywords) {
                keywords[count++] = keyword;
            }
        }(),
        ...);
    for (std::size_t a = 0; a < keywords.size(); ++a) {
        for (std::size_t b = 0; b < keywords.size(); ++b) {
            if (a != b && keywords[b].substr(0, keywords[a].size()) == keywords[a]) {
                return true;
            }
        }
    }
    return false;
}

constexpr auto kFamilies = std::make_index_sequence<std::variant_size_v<Command>>{};

// At most one family's keyword starts a text, so the order the families are tried in
// (that of Command) does not change what a text reads as.
static_assert(!KeywordsOverlap(kFamilies), "a command keyword starts another");

}  // namespace

Command ParseCommand(std::string_view text) {
    return ReadFirstFamily(text, kFamilies);
}

std::string FormatCommand(const Command& command) {
    return std::visit(
        [](const auto& family) {
            CommandWriter writer;
            family.Write(writer);
            return std::move(writer).Take();
        },
        command);
}

}  // namespace corvane
