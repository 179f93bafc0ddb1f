// Which backend sends keys and mouse buttons, and the command-line option that says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/posix/desktop_backends.h"

namespace corvane {
namespace {

TEST(ChooseInputBackendTest, OptionThenEnvironmentThenTheDesktop) {
    using B = InputBackend;
    const struct {
        const char* name;
        InputSurroundings surroundings;
        InputBackend expected;
        bool problem;
    } cases[] = {
        {"X11 session", {{}, {}, true, false}, B::XTest, false},
        {"Wayland session with XWayland", {{}, {}, true, true}, B::Uinput, false},
        {"Wayland session without XWayland", {{}, {}, false, true}, B::Uinput, false},
        {"no display", {{}, {}, false, false}, B::Uinput, false},
        {"environment asks for uinput on X11", {{}, "uinput", true, false}, B::Uinput, false},
        {"environment asks for xtest on Wayland", {{}, "xtest", true, true}, B::XTest, false},
        {"option wins over the environment", {B::Uinput, "xtest", true, false}, B::Uinput, false},
        {"option xtest without a display", {B::XTest, {}, false, false}, B::XTest, false},
        {"unknown environment value", {{}, "XTest", true, false}, B::XTest, true},
        {"empty environment value", {{}, "", false, true}, B::Uinput, true},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        const InputChoice choice = ChooseInputBackend(test.surroundings);
        EXPECT_EQ(choice.backend, test.expected);
        EXPECT_EQ(!choice.problem.empty(), test.problem) << choice.problem;
    }
}

TEST(TakeInputOptionTest, TakesTheOptionOutOfTheCommandLine) {
    const struct {
        std::vector<std::string> arguments;
        std::optional<InputBackend> backend;
        bool error;
        std::vector<std::string> left;
    } cases[] = {
        {{"corvane"}, {}, false, {"corvane"}},
        {{"corvane", "--input=uinput"}, InputBackend::Uinput, false, {"corvane"}},
        {{"corvane", "-platform", "offscreen", "--input=xtest"},
         InputBackend::XTest,
         false,
         {"corvane", "-platform", "offscreen"}},
        {{"corvane", "--input=xtest", "--input=uinput"}, InputBackend::Uinput, false, {"corvane"}},
        {{"corvane", "--input=wayland", "--list-input-devices"},
         {},
         true,
         {"corvane", "--list-input-devices"}},
        {{"corvane", "--input"}, {}, true, {"corvane"}},
        {{"corvane", "--input=foo", "--input=uinput"}, InputBackend::Uinput, true, {"corvane"}},
        {{"corvane", "--input=", "x"}, {}, true, {"corvane", "x"}},
        {{"corvane", "--inputs=uinput"}, {}, false, {"corvane", "--inputs=uinput"}},
    };
    for (const auto& test : cases) {
        std::vector<std::string> storage = test.arguments;
        std::vector<char*> argv;
        for (std::string& argument : storage) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        int argc = static_cast<int>(storage.size());
        SCOPED_TRACE(storage.back());

        const InputOption option = TakeInputOption(argc, argv.data());

        EXPECT_EQ(option.backend, test.backend);
        EXPECT_EQ(!option.error.empty(), test.error) << option.error;
        ASSERT_EQ(argc, static_cast<int>(test.left.size()));
        for (int index = 0; index < argc; ++index) {
            EXPECT_EQ(argv[static_cast<std::size_t>(index)],
                      test.left[static_cast<std::size_t>(index)]);
        }
        EXPECT_EQ(argv[static_cast<std::size_t>(argc)], nullptr);
    }
}

}  // namespace
}  // namespace corvane
