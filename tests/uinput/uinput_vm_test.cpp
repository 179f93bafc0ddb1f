// The uinput backend against the kernel, in the test guest: every keyboard and mouse
// action read back from the event node of the virtual keyboard and mouse.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "actions/keyboard_keys.h"
#include "actions/mouse_commands.h"
#include "actions/uinput/uinput_input.h"
#include "platform/log.h"
#include "uinput/expected_kernel_keys.h"
#include "uinput/raw_event_reader.h"
#include "virtual_input.h"

namespace corvane {
namespace {

using std::chrono::milliseconds;
using uinput::KernelEvent;
using Events = std::vector<KernelEvent>;

constexpr milliseconds kArrives{3000};  // bounds, not measurements
constexpr milliseconds kStaysAway{300};
constexpr KernelEvent kSync{EV_SYN, SYN_REPORT, 0};

// What the event node shows of key events written to the device: the kernel passes
// a key event on only when it changes the key's state, each in a frame of its own.
class KernelKeyState {
  public:
    void Key(std::uint16_t code, bool down, Events& shown) {
        if (down ? down_.insert(code).second : down_.erase(code) == 1) {
            shown.push_back({EV_KEY, code, down ? 1 : 0});
            shown.push_back(kSync);
        }
    }

  private:
    std::set<std::uint16_t> down_;
};

// The kernel keys of the selected modifiers, in the order they go down and up.
std::vector<std::uint16_t> Modifiers(bool alt, bool ctrl, bool shift, bool win) {
    std::vector<std::uint16_t> modifiers;
    const std::pair<bool, std::uint16_t> order[] = {{alt, testing::kKernelAlt},
                                                    {ctrl, testing::kKernelCtrl},
                                                    {shift, testing::kKernelShift},
                                                    {win, testing::kKernelWin}};
    for (const auto& [selected, code] : order) {
        if (selected) {
            modifiers.push_back(code);
        }
    }
    return modifiers;
}

class UinputVmTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testing::UinputAvailable()) {
            GTEST_SKIP() << "no /dev/uinput: this test runs in the test guest";
        }
        input = uinput::OpenUinputInput(log);
        ASSERT_TRUE(input->Available()) << logged.str();
        const auto found =
            testing::FindEventNodeByName(std::string(uinput::kVirtualInputName), kArrives);
        ASSERT_TRUE(found.has_value()) << "no event node for the virtual keyboard and mouse";
        node = *found;
        reader.emplace(node);
    }

    // The next count events of the node; fewer when they do not arrive in time.
    Events Read(std::size_t count) {
        Events events;
        while (events.size() < count) {
            const std::optional<input_event> event = reader->Next(kArrives);
            if (!event) {
                break;
            }
            events.push_back({event->type, event->code, event->value});
        }
        return events;
    }

    void ExpectNothingMore() {
        const std::optional<input_event> event = reader->Next(kStaysAway);
        EXPECT_FALSE(event.has_value())
            << "unexpected event " << event->type << " " << event->code << " " << event->value;
    }

    std::ostringstream logged;
    Log log{logged};
    std::unique_ptr<uinput::UinputInput> input;
    std::filesystem::path node;
    std::optional<testing::RawEventReader> reader;
};

TEST_F(UinputVmTest, TheDeviceIsAFullKeyboardAndAMouse) {
    const int descriptor = ::open(node.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(descriptor, 0);
    std::array<unsigned char, KEY_MAX / 8 + 1> keys{};
    std::array<unsigned char, REL_MAX / 8 + 1> axes{};
    input_id id{};
    ASSERT_GE(::ioctl(descriptor, EVIOCGBIT(EV_KEY, sizeof keys), keys.data()), 0);
    ASSERT_GE(::ioctl(descriptor, EVIOCGBIT(EV_REL, sizeof axes), axes.data()), 0);
    ASSERT_EQ(::ioctl(descriptor, EVIOCGID, &id), 0);
    ::close(descriptor);
    const auto has = [](const auto& bits, int code) {
        const auto bit = static_cast<std::size_t>(code);
        return (bits[bit / 8] & (1U << (bit % 8))) != 0;
    };

    EXPECT_EQ(id.bustype, BUS_VIRTUAL);
    // udev counts a device as a keyboard when it has every key from Esc (1) to S (31).
    for (int code = KEY_ESC; code <= KEY_S; ++code) {
        EXPECT_TRUE(has(keys, code)) << code;
    }
    for (const std::uint16_t code : testing::kExpectedKernelKeys) {
        EXPECT_TRUE(has(keys, code)) << code;
    }
    for (const int code : {BTN_LEFT, BTN_RIGHT, BTN_MIDDLE, BTN_SIDE, BTN_EXTRA}) {
        EXPECT_TRUE(has(keys, code)) << code;
    }
    // and as a mouse when it has a left button and moves on two axes.
    for (const int code : {REL_X, REL_Y, REL_WHEEL}) {
        EXPECT_TRUE(has(axes, code)) << code;
    }
}

// Every row of the key table, pressed and released with a different choice of
// modifiers (the row number's low four bits), in table order.
TEST_F(UinputVmTest, EveryKeyArrivesWithItsModifiersInOrder) {
    KernelKeyState state;
    for (std::size_t row = 0; row < KeyboardKeys.size(); ++row) {
        const TKeybKey& key = KeyboardKeys[row];
        SCOPED_TRACE(key.Caption);
        const bool alt = (row & 1U) != 0;
        const bool ctrl = (row & 2U) != 0;
        const bool shift = (row & 4U) != 0;
        const bool win = (row & 8U) != 0;
        const std::uint16_t code = testing::kExpectedKernelKeys[row];
        const std::vector<std::uint16_t> modifiers =
            key.Key == kVkMenu ? std::vector<std::uint16_t>{} : Modifiers(alt, ctrl, shift, win);
        Events expected;
        for (const std::uint16_t modifier : modifiers) {
            state.Key(modifier, true, expected);
        }
        state.Key(code, true, expected);
        state.Key(code, false, expected);
        for (const std::uint16_t modifier : modifiers) {
            state.Key(modifier, false, expected);
        }

        input->SendKeyboardEvent(key.Key, alt, ctrl, shift, win, 0);

        EXPECT_EQ(Read(expected.size()), expected);
    }
    ExpectNothingMore();
}

TEST_F(UinputVmTest, APressAndALaterReleaseArriveAsAClick) {
    const struct {
        std::uint8_t key;
        bool alt, ctrl, shift, win;
        Events expected;
    } cases[] = {
        {'V', false, true, true, false,
         Events{{EV_KEY, KEY_LEFTCTRL, 1},
                kSync,
                {EV_KEY, KEY_LEFTSHIFT, 1},
                kSync,
                {EV_KEY, KEY_V, 1},
                kSync,
                {EV_KEY, KEY_V, 0},
                kSync,
                {EV_KEY, KEY_LEFTCTRL, 0},
                kSync,
                {EV_KEY, KEY_LEFTSHIFT, 0},
                kSync}},
        {135, true, false, false, true,  // F24
         Events{{EV_KEY, KEY_LEFTALT, 1},
                kSync,
                {EV_KEY, KEY_LEFTMETA, 1},
                kSync,
                {EV_KEY, KEY_F24, 1},
                kSync,
                {EV_KEY, KEY_F24, 0},
                kSync,
                {EV_KEY, KEY_LEFTALT, 0},
                kSync,
                {EV_KEY, KEY_LEFTMETA, 0},
                kSync}},
        {kVkMenu, false, true, false, false,
         Events{{EV_KEY, KEY_LEFTALT, 1}, kSync, {EV_KEY, KEY_LEFTALT, 0}, kSync}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(int{test.key});
        input->SendKeyboardEvent(test.key, test.alt, test.ctrl, test.shift, test.win, 1);
        const Events pressed = Read(test.expected.size() / 2);
        input->SendKeyboardEvent(test.key, test.alt, test.ctrl, test.shift, test.win, 2);
        Events all = pressed;
        const Events released = Read(test.expected.size() / 2);
        all.insert(all.end(), released.begin(), released.end());
        EXPECT_EQ(all, test.expected);
    }
    ExpectNothingMore();
}

TEST_F(UinputVmTest, EveryMouseCommandArrivesInOrder) {
    const Events expected{
        {EV_KEY, BTN_LEFT, 1},   kSync, {EV_KEY, BTN_LEFT, 0},   kSync,
        {EV_KEY, BTN_RIGHT, 1},  kSync, {EV_KEY, BTN_RIGHT, 0},  kSync,
        {EV_KEY, BTN_MIDDLE, 1}, kSync, {EV_KEY, BTN_MIDDLE, 0}, kSync,
        {EV_REL, REL_WHEEL, 1},  kSync, {EV_REL, REL_WHEEL, -1}, kSync,
        {EV_KEY, BTN_SIDE, 1},   kSync, {EV_KEY, BTN_SIDE, 0},   kSync,
        {EV_KEY, BTN_EXTRA, 1},  kSync, {EV_KEY, BTN_EXTRA, 0},  kSync,
    };
    for (const std::string_view command : MouseCommands) {
        input->SendMouseEvent(command);
    }
    input->SendMouseEvent("mouse|wheelup|");
    EXPECT_EQ(Read(expected.size()), expected);
    ExpectNothingMore();
}

TEST_F(UinputVmTest, HeldKeysAndButtonsAreReleased) {
    input->SendKeyboardEvent('A', false, true, false, false, 1);
    input->SendMouseEvent("mouse|xbutton1down");
    EXPECT_EQ(Read(6), (Events{{EV_KEY, KEY_LEFTCTRL, 1},
                               kSync,
                               {EV_KEY, KEY_A, 1},
                               kSync,
                               {EV_KEY, BTN_SIDE, 1},
                               kSync}));

    input->ReleaseHeldKeys();

    EXPECT_EQ(Read(6), (Events{{EV_KEY, BTN_SIDE, 0},
                               kSync,
                               {EV_KEY, KEY_A, 0},
                               kSync,
                               {EV_KEY, KEY_LEFTCTRL, 0},
                               kSync}));
    ExpectNothingMore();
}

}  // namespace
}  // namespace corvane
