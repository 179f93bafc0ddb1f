#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/action.h"
#include "engine/command.h"

namespace corvane {

// What the action editor makes of the controls of its active page: the action's
// kind, description (which becomes the caption) and command string, the page's icon,
// and whether the controls make a complete action. The captions are made here; the
// command strings are the typed commands written by FormatCommand.
struct ActionBuild {
    std::string Image;        // the page's icon; empty when the build touches no action
    bool SetsAction = false;  // Kind, Caption and Command are to be written
    std::uint8_t Kind = kActionKind;
    std::string Description;
    std::string Command;
    bool Valid = false;

    friend bool operator==(const ActionBuild&, const ActionBuild&) = default;
};

// Icons of the pages, file names in the images folder.
inline constexpr std::string_view kVariablesIcon = "1616variables.bmp";
inline constexpr std::string_view kConditionIcon = "1616condition.bmp";
inline constexpr std::string_view kRunIcon = "1616run.bmp";
inline constexpr std::string_view kWindowIcon = "1616window.bmp";
inline constexpr std::string_view kSoundIcon = "1616sound.bmp";
inline constexpr std::string_view kKeyboardIcon = "1616keyboard.bmp";
inline constexpr std::string_view kMouseIcon = "1616mouse.bmp";
inline constexpr std::string_view kProfilesIcon = "1616profiles.bmp";

// Variables page.
ActionBuild BuildVariableSet(std::string_view name, std::string_view value);
ActionBuild BuildVariableDestroy(std::string_view name);
ActionBuild BuildVariableIncrement(std::string_view name, std::int32_t amount);

// Conditions page.
enum class Comparison { Equal, Different };
ActionBuild BuildVariableTest(Comparison comparison, std::string_view name, std::string_view value,
                              bool includeElse);
ActionBuild BuildSimpleElse();

// Execute page.
ActionBuild BuildExecuteProgram(std::string_view program, std::string_view parameters,
                                std::string_view folder);
ActionBuild BuildExecuteCommand(std::string_view command);

// Window page: caption is the chosen option's caption.
ActionBuild BuildWindowOperation(std::string_view caption, WindowCommand::Operation operation);

// Volume page. device and line are the selected items' texts, absent when nothing is
// selected; amount is the track bar's position.
enum class VolumeChoice { Mute, Increase, Decrease, Set };
ActionBuild BuildVolume(VolumeChoice choice, std::optional<std::string_view> device,
                        std::optional<std::string_view> line, std::int32_t amount);

// Keyboard page. row is the selected row of the key table, absent when none is;
// choice 0 press and release, 1 press, 2 release.
struct KeyboardModifiers {
    bool Ctrl = false;
    bool Alt = false;
    bool Shift = false;
    bool Win = false;
};
ActionBuild BuildKeyboardEvent(std::optional<std::size_t> row, KeyboardModifiers modifiers,
                               std::int32_t choice);

// Mouse page: item is the position of the chosen item (its command is the mouse
// command at that position), caption its caption; absent when none is chosen.
ActionBuild BuildMouse(std::optional<std::size_t> item, std::string_view caption);

// Profiles page: the two boxes' texts, picked or typed.
ActionBuild BuildProfileChange(std::string_view device, std::string_view profile);

// Plugins page: touches nothing and is never complete; an action reaches the dialog
// only through a plug-in's own choice.
ActionBuild BuildPluginsPage();

// A box whose text goes into the command, with the caption that names it to the user.
struct BoxText {
    std::string_view Caption;
    std::string_view Text;
};

// Command strings have no escape, so a "|" inside a text would shift the fields that
// follow it. When a box holds one, the build is not valid, writes no action, and its
// description tells the user which box to correct.
ActionBuild RefuseSeparators(ActionBuild build, std::initializer_list<BoxText> boxes);

// Why a text holding the field separator cannot be used.
std::string SeparatorProblem(std::string_view caption);

}  // namespace corvane
