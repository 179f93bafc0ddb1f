// The uinput backend's steps, over a recording device: what each action writes, and
// the keys it releases when it goes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "actions/uinput/uinput_input.h"
#include "platform/log.h"
#include "support/temporary_folder.h"
#include "uinput/expected_kernel_keys.h"

namespace corvane {
namespace {

using uinput::KernelEvent;
using Writes = std::vector<std::vector<KernelEvent>>;

constexpr KernelEvent kSync{EV_SYN, SYN_REPORT, 0};

// Keeps every write, one entry per call, in a list its test still holds after the
// backend has gone. Fails with failure when that is not 0.
class RecordingDevice final : public uinput::KernelEventWriter {
  public:
    RecordingDevice(Writes& writes, int failure) : writes_(writes), failure_(failure) {}

    int Write(std::span<const KernelEvent> events) override {
        writes_.emplace_back(events.begin(), events.end());
        return failure_;
    }

  private:
    Writes& writes_;
    int failure_;
};

// Key (or button) events, each followed by SYN_REPORT.
std::vector<KernelEvent> Steps(std::initializer_list<std::pair<std::uint16_t, int>> keys) {
    std::vector<KernelEvent> events;
    for (const auto& [code, value] : keys) {
        events.push_back({EV_KEY, code, value});
        events.push_back(kSync);
    }
    return events;
}

class UinputInputTest : public ::testing::Test {
  protected:
    std::unique_ptr<uinput::UinputInput> MakeInput(int failure = 0) {
        return std::make_unique<uinput::UinputInput>(
            std::make_unique<RecordingDevice>(writes, failure), log);
    }

    Writes writes;
    std::ostringstream logged;
    Log log{logged};
};

TEST_F(UinputInputTest, EachActionIsOneWriteOfStepsEndedBySyncReports) {
    const auto input = MakeInput();
    input->SendKeyboardEvent('A', true, true, false, true, 0);
    input->SendKeyboardEvent(18, true, true, true, true, 0);  // "Alt Key" ignores modifiers
    input->SendMouseEvent("mouse|wheeldown");
    input->SendMouseEvent("mouse|xbutton2down");
    input->SendMouseEvent("mouse|xbutton2up");

    EXPECT_EQ(writes, (Writes{
                          Steps({{KEY_LEFTALT, 1},
                                 {KEY_LEFTCTRL, 1},
                                 {KEY_LEFTMETA, 1},
                                 {KEY_A, 1},
                                 {KEY_A, 0},
                                 {KEY_LEFTALT, 0},
                                 {KEY_LEFTCTRL, 0},
                                 {KEY_LEFTMETA, 0}}),
                          Steps({{KEY_LEFTALT, 1}, {KEY_LEFTALT, 0}}),
                          {{EV_REL, REL_WHEEL, -1}, kSync},
                          Steps({{BTN_EXTRA, 1}}),
                          Steps({{BTN_EXTRA, 0}}),
                      }));
    EXPECT_EQ(logged.str(), "");
}

TEST_F(UinputInputTest, WhatSendsNothingWritesNothing) {
    const auto input = MakeInput();
    input->SendKeyboardEvent(12, false, true, false, false, 0);  // not in the key table
    input->SendKeyboardEvent('A', false, true, false, false, 3);
    input->SendKeyboardEvent('A', false, true, false, false, -1);
    input->SendMouseEvent("mouse|leftclickdown|");
    input->SendMouseEvent("mouse|LeftClickDown");
    EXPECT_EQ(writes, Writes{});
}

TEST_F(UinputInputTest, KeysAndButtonsLeftDownAreReleasedWhenTheBackendGoes) {
    auto input = MakeInput();
    input->SendKeyboardEvent('A', false, true, true, false, 1);  // Ctrl+Shift+A held
    input->SendMouseEvent("mouse|leftclickdown");
    input->SendKeyboardEvent('B', false, false, false, false, 1);
    input->SendKeyboardEvent('B', false, false, false, false, 2);  // B released again
    input->SendMouseEvent("mouse|rightclickdown");
    input->SendMouseEvent("mouse|rightclickup");
    writes.clear();

    input.reset();

    // The last pressed first; what was released again stays as it is.
    EXPECT_EQ(writes,
              (Writes{Steps({{BTN_LEFT, 0}, {KEY_A, 0}, {KEY_LEFTSHIFT, 0}, {KEY_LEFTCTRL, 0}})}));
}

TEST_F(UinputInputTest, AKeyHeldTwiceIsReleasedOnce) {
    auto input = MakeInput();
    input->SendKeyboardEvent(17, false, true, false, false, 1);  // the Ctrl row with Ctrl
    input->SendKeyboardEvent(17, false, false, false, false, 1);
    writes.clear();
    input->ReleaseHeldKeys();
    input->ReleaseHeldKeys();
    EXPECT_EQ(writes, (Writes{Steps({{KEY_LEFTCTRL, 0}})}));
}

TEST_F(UinputInputTest, AFailedWriteIsToldOnceAndHoldsNothing) {
    auto input = MakeInput(ENODEV);
    input->SendKeyboardEvent('A', false, false, false, false, 1);
    input->SendMouseEvent("mouse|leftclickdown");
    EXPECT_EQ(writes.size(), 2U);
    writes.clear();
    input.reset();
    EXPECT_EQ(writes, Writes{}) << "nothing went down, so nothing is released";

    const std::string text = logged.str();
    EXPECT_NE(text.find("No such device"), std::string::npos) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST(OpenUinputInputTest, WithoutAUsableNodeSaysHowToGetOneAndDoesNothing) {
    const testing::TemporaryFolder temp("corvane-uinput-");
    const std::filesystem::path& folder = temp.Path();
    std::ofstream(folder / "plain-file") << "not a uinput node";
    const struct {
        std::filesystem::path node;
        std::string reason;
    } cases[] = {
        {folder / "missing", "No such file or directory"},
        {folder / "plain-file", "Inappropriate ioctl"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.node);
        std::ostringstream logged;
        Log log(logged);
        const auto input = uinput::OpenUinputInput(log, test.node);
        EXPECT_FALSE(input->Available());
        input->SendKeyboardEvent('A', true, false, false, false, 1);
        input->SendMouseEvent("mouse|leftclickdown");
        input->ReleaseHeldKeys();

        const std::string text = logged.str();
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
        for (const std::string& part :
             {test.node.string(), test.reason, std::string("70-corvane-uinput.rules"),
              std::string("group \"input\"")}) {
            EXPECT_NE(text.find(part), std::string::npos) << part << " in " << text;
        }
    }
}

}  // namespace
}  // namespace corvane
