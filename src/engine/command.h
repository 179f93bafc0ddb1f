#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/command_fields.h"

namespace corvane {

// The typed form of a command string: one struct per family, holding the fields that
// the executor, the condition evaluator and the action editor read. A field that the
// text lacks reads as empty (or as the default of its number); fields beyond those
// read are not kept, except by the plug-in family, which forwards them.
//
// Each family is defined in one place: its keywords (a text belongs to the family
// when it starts with one of them), Read, which makes it from the fields of such a
// text, and Write, which writes it in the form the action editor and the plug-in host
// write. Read and Write of every family are side by side in command.cpp. A new family
// is a struct here, an alternative of Command, its Read and Write, and what the
// executor does with it.

// "variable-set|name|value", "variable-destroy|name", "variable-increment|name|amount".
struct VariableCommand {
    enum class Operation : std::uint8_t { Set, Destroy, Increment };
    Operation operation = Operation::Set;
    std::string name;
    std::string value;                   // Set only
    std::optional<std::int32_t> amount;  // Increment only; empty when not a number

    friend bool operator==(const VariableCommand&, const VariableCommand&) = default;

    // The keywords, in the order of Operation.
    static constexpr std::array<std::string_view, 3> kKeywords{"variable-set", "variable-destroy",
                                                               "variable-increment"};
    static VariableCommand Read(const CommandFields& fields);
    void Write(CommandWriter& writer) const;
};

// "condition-ifif|name|value|else" (equal) and "condition-ifnot|name|value|else".
struct ConditionCommand {
    enum class Test : std::uint8_t { Equal, Different };
    Test test = Test::Equal;
    std::string name;
    std::string value;
    bool elseFlag = false;    // field 3 is exactly "True": what the editor shows
    bool elseEnding = false;  // the whole text ends with "|True": what flattening reads

    friend bool operator==(const ConditionCommand&, const ConditionCommand&) = default;

    // The keywords, in the order of Test.
    static constexpr std::array<std::string_view, 2> kKeywords{"condition-ifif", "condition-ifnot"};
    static ConditionCommand Read(const CommandFields& fields);
    void Write(CommandWriter& writer) const;
};

// "execute-program|program|parameters|folder" and "execute-command|command".
struct ProgramCommand {
    enum class Operation : std::uint8_t { Program, Command };
    Operation operation = Operation::Program;
    std::string program;  // the program, or the command of Operation::Command
    std::string parameters;
    std::string folder;

    friend bool operator==(const ProgramCommand&, const ProgramCommand&) = default;

    // The keywords, in the order of Operation.
    static constexpr std::array<std::string_view, 2> kKeywords{"execute-program",
                                                               "execute-command"};
    static ProgramCommand Read(const CommandFields& fields);
    void Write(CommandWriter& writer) const;
};

// "current-window|minimize", "|maximize" or "|close"; any other operation does nothing.
struct WindowCommand {
    enum class Operation : std::uint8_t { Other, Minimize, Maximize, Close };
    Operation operation = Operation::Other;

    friend bool operator==(const WindowCommand&, const WindowCommand&) = default;

    static constexpr std::array<std::string_view, 1> kKeywords{"current-window"};
    static WindowCommand Read(const CommandFields& fields);
    void Write(CommandWriter& writer) const;
};

// "volume|mute|device|line" and "volume|increase|device|line|amount" (also "decrease"
// and "set"); any other operation does nothing and keeps no field.
struct VolumeCommand {
    enum class Operation : std::uint8_t { Other, Mute, Increase, Decrease, Set };
    Operation operation = Operation::Other;
    std::string device;
    std::string line;
    std::optional<std::int32_t> amount;  // not for Mute; empty when not a number

    friend bool operator==(const VolumeCommand&, const VolumeCommand&) = default;

    static constexpr std::array<std::string_view, 1> kKeywords{"volume"};
    static VolumeCommand Read(const CommandFields& fields);
    void Write(CommandWriter& writer) const;
};

// Any text that starts with "mouse": mouse synthesis acts only when the whole text is
// one of the twelve mouse commands, so the whole text is what it keeps.
struct MouseCommand {
    std::string text;

    friend bool operator==(const MouseCommand&, const MouseCommand&) = default;

    static constexpr std::array<std::string_view, 1> kKeywords{"mouse"};
    static MouseCommand Read(const CommandFields& fields);
    void Write(CommandWriter& writer) const;
};

// "keyboard|event|key|Ctrl|Alt|Shift|Windows|mode"; without "event" it does nothing
// and keeps no field.
struct KeyboardCommand {
    bool isEvent = false;
    std::int32_t keyCode = 0;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool win = false;
    std::int32_t mode = 0;  // 0 press and release, 1 press, 2 release

    friend bool operator==(const KeyboardCommand&, const KeyboardCommand&) = default;

    static constexpr std::array<std::string_view, 1> kKeywords{"keyboard"};
    static KeyboardCommand Read(const CommandFields& fields);
    void Write(CommandWriter& writer) const;
};

// "object|send-to-focused|message"; without "send-to-focused" it does nothing.
struct ObjectCommand {
    bool isSendToFocused = false;
    std::int32_t message = 0;

    friend bool operator==(const ObjectCommand&, const ObjectCommand&) = default;

    static constexpr std::array<std::string_view, 1> kKeywords{"object"};
    static ObjectCommand Read(const CommandFields& fields);
    void Write(CommandWriter& writer) const;
};

// "profile|change|device|profile"; without "change" it does nothing.
struct ProfileCommand {
    bool isChange = false;
    std::string device;
    std::string profile;

    friend bool operator==(const ProfileCommand&, const ProfileCommand&) = default;

    static constexpr std::array<std::string_view, 1> kKeywords{"profile"};
    static ProfileCommand Read(const CommandFields& fields);
    void Write(CommandWriter& writer) const;
};

// "plugin|file|text": the plug-in receives the whole text after its file name, empty
// fields and separators included.
struct PluginCommand {
    std::string fileName;
    std::string text;

    friend bool operator==(const PluginCommand&, const PluginCommand&) = default;

    static constexpr std::array<std::string_view, 1> kKeywords{"plugin"};
    static PluginCommand Read(const CommandFields& fields);
    void Write(CommandWriter& writer) const;
};

// A text of no family, the empty text included: it does nothing and keeps nothing.
struct UnknownCommand {
    friend bool operator==(const UnknownCommand&, const UnknownCommand&) = default;

    static constexpr std::array<std::string_view, 0> kKeywords{};
    static UnknownCommand Read(const CommandFields& /*fields*/) { return {}; }
    void Write(CommandWriter& /*writer*/) const {}
};

using Command = std::variant<UnknownCommand, VariableCommand, ConditionCommand, ProgramCommand,
                             WindowCommand, VolumeCommand, MouseCommand, KeyboardCommand,
                             ObjectCommand, ProfileCommand, PluginCommand>;

// Reads a command string. The family is recognised by the prefix of the whole text,
// not by its first field, and every text gives a command: UnknownCommand when no
// family's keyword starts it.
Command ParseCommand(std::string_view text);

// Writes a command in the form the action editor and the plug-in host write it, so
// that ParseCommand gives back the same command. A text whose family was recognised
// by prefix only, or that held fields no family reads, comes back in that form.
std::string FormatCommand(const Command& command);

}  // namespace corvane
