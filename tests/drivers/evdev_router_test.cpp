#include "event_router.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "button_codes.h"

namespace corvane::evdev {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

input_event Event(int type, int code, int value) {
    input_event event{};
    event.type = static_cast<__u16>(type);
    event.code = static_cast<__u16>(code);
    event.value = value;
    return event;
}

input_event Key(int code, int value) {
    return Event(EV_KEY, code, value);
}

// (type, code, value) of each event, for readable expectations.
std::vector<std::tuple<int, int, int>> Shapes(const std::vector<input_event>& events) {
    std::vector<std::tuple<int, int, int>> shapes;
    for (const input_event& event : events) {
        shapes.emplace_back(event.type, event.code, event.value);
    }
    return shapes;
}

// Routes the events one by one, as the reader does, collecting what comes out.
RoutedEvents RouteAll(EventRouter& router, const std::vector<input_event>& events, bool grabbed) {
    RoutedEvents out;
    for (const input_event& event : events) {
        router.Route(event, grabbed, out);
    }
    return out;
}

TEST(EvdevRouterTest, ListedKeysBecomeButtonEventsAndOthersOnlyPassThrough) {
    EventRouter router({KEY_VOLUMEUP, BTN_SIDE});
    const RoutedEvents out =
        RouteAll(router,
                 {Key(KEY_VOLUMEUP, 1), Key(KEY_VOLUMEUP, 2), Key(KEY_A, 1), Key(KEY_A, 0),
                  Key(KEY_VOLUMEUP, 0), Key(BTN_SIDE, 1), Event(EV_REL, REL_X, 5)},
                 false);
    EXPECT_THAT(out.texts, ElementsAre("set|115", "repeat|115", "unset|115", "set|275"));
    EXPECT_THAT(out.forClone, IsEmpty()) << "without a grab the system reads the device itself";
}

TEST(EvdevRouterTest, WhileGrabbedEverythingButFilteredButtonsReachesTheClone) {
    EventRouter router({KEY_VOLUMEUP, KEY_VOLUMEDOWN});
    router.SetFiltered(KEY_VOLUMEUP, true);
    router.SetFiltered(KEY_A, true);  // not a button of the device: ignored
    const RoutedEvents out =
        RouteAll(router,
                 {Key(KEY_VOLUMEUP, 1), Event(EV_SYN, SYN_REPORT, 0), Key(KEY_VOLUMEDOWN, 1),
                  Key(KEY_A, 1), Event(EV_REL, REL_X, -3), Key(KEY_VOLUMEUP, 0),
                  Key(KEY_VOLUMEDOWN, 0), Key(KEY_A, 0), Event(EV_SYN, SYN_DROPPED, 0)},
                 true);
    EXPECT_THAT(out.texts, ElementsAre("set|115", "set|114", "unset|115", "unset|114"));
    EXPECT_THAT(
        Shapes(out.forClone),
        ElementsAre(std::make_tuple(EV_SYN, SYN_REPORT, 0),
                    std::make_tuple(EV_KEY, KEY_VOLUMEDOWN, 1), std::make_tuple(EV_KEY, KEY_A, 1),
                    std::make_tuple(EV_REL, REL_X, -3), std::make_tuple(EV_KEY, KEY_VOLUMEDOWN, 0),
                    std::make_tuple(EV_KEY, KEY_A, 0)));
}

// A key held while its filter changes finishes on the side that saw it pressed: its
// repeats and release neither vanish from the clone nor appear there unpressed.
TEST(EvdevRouterTest, AKeyHeldAcrossAFilterChangeFinishesWhereItWasPressed) {
    EventRouter router({KEY_VOLUMEUP, KEY_VOLUMEDOWN});
    router.SetFiltered(KEY_VOLUMEDOWN, true);

    RoutedEvents out = RouteAll(router, {Key(KEY_VOLUMEUP, 1), Key(KEY_VOLUMEDOWN, 1)}, true);
    router.SetFiltered(KEY_VOLUMEUP, true);
    router.SetFiltered(KEY_VOLUMEDOWN, false);
    const RoutedEvents after =
        RouteAll(router,
                 {Key(KEY_VOLUMEUP, 2), Key(KEY_VOLUMEDOWN, 2), Key(KEY_VOLUMEUP, 0),
                  Key(KEY_VOLUMEDOWN, 0), Key(KEY_VOLUMEUP, 1), Key(KEY_VOLUMEDOWN, 1)},
                 true);

    EXPECT_THAT(Shapes(out.forClone), ElementsAre(std::make_tuple(EV_KEY, KEY_VOLUMEUP, 1)));
    EXPECT_THAT(Shapes(after.forClone), ElementsAre(std::make_tuple(EV_KEY, KEY_VOLUMEUP, 2),
                                                    std::make_tuple(EV_KEY, KEY_VOLUMEUP, 0),
                                                    std::make_tuple(EV_KEY, KEY_VOLUMEDOWN, 1)))
        << "the new filters hold from each key's next press";
    EXPECT_THAT(after.texts, ElementsAre("repeat|115", "repeat|114", "unset|115", "unset|114",
                                         "set|115", "set|114"));
}

// The grab may end only when no key pressed under it is down any more: one held on
// the clone (Shift, while a profile switch stops filtering) or withheld for Corvane
// would otherwise finish on the device itself, seen released there but never pressed.
TEST(EvdevRouterTest, KeysPressedUnderTheGrabHoldItUntilTheyAreUp) {
    EventRouter router({KEY_VOLUMEUP, KEY_MUTE});
    router.SetFiltered(KEY_MUTE, true);
    RouteAll(router, {Key(KEY_B, 1), Key(KEY_B, 0)}, false);
    RouteAll(router, {Key(KEY_LEFTSHIFT, 1), Key(KEY_MUTE, 1)}, false);
    EXPECT_FALSE(router.KeysDownUnderGrab()) << "pressed without a grab: the system saw them";
    RouteAll(router, {Key(KEY_LEFTSHIFT, 0), Key(KEY_MUTE, 0)}, false);

    RouteAll(router, {Key(KEY_LEFTSHIFT, 1), Key(KEY_MUTE, 1)}, true);
    router.SetFiltered(KEY_MUTE, false);
    EXPECT_TRUE(router.KeysDownUnderGrab());
    RouteAll(router, {Key(KEY_LEFTSHIFT, 2), Key(KEY_LEFTSHIFT, 0)}, true);
    EXPECT_TRUE(router.KeysDownUnderGrab()) << "the withheld key is still down";
    const RoutedEvents last = RouteAll(router, {Key(KEY_MUTE, 0)}, true);
    EXPECT_FALSE(router.KeysDownUnderGrab());
    EXPECT_THAT(last.texts, ElementsAre("unset|113"));
    EXPECT_THAT(last.forClone, IsEmpty()) << "its press never reached the clone";
}

TEST(EvdevRouterTest, WheelStepsAreButtonsAndAFilteredDirectionIsKeptWhole) {
    EventRouter router({kWheelUp, kWheelDown, kWheelLeft});
    router.SetFiltered(kWheelUp, true);
    const RoutedEvents out =
        RouteAll(router,
                 {Event(EV_REL, REL_WHEEL, 2), Event(EV_REL, REL_WHEEL_HI_RES, 240),
                  Event(EV_REL, REL_WHEEL, -1), Event(EV_REL, REL_WHEEL_HI_RES, -120),
                  Event(EV_REL, REL_HWHEEL, -1), Event(EV_REL, REL_HWHEEL, 1)},
                 true);
    EXPECT_THAT(out.texts, ElementsAre("set|4096", "unset|4096", "set|4096", "unset|4096",
                                       "set|4097", "unset|4097", "set|4099", "unset|4099"));
    EXPECT_THAT(Shapes(out.forClone), ElementsAre(std::make_tuple(EV_REL, REL_WHEEL, -1),
                                                  std::make_tuple(EV_REL, REL_WHEEL_HI_RES, -120),
                                                  std::make_tuple(EV_REL, REL_HWHEEL, -1),
                                                  std::make_tuple(EV_REL, REL_HWHEEL, 1)));
}

TEST(EvdevRouterTest, ReleasesLeaveNoKeyDownOnTheCloneOrInCorvane) {
    EventRouter router({KEY_VOLUMEUP, KEY_MUTE});
    router.SetFiltered(KEY_MUTE, true);
    RouteAll(router, {Key(KEY_VOLUMEUP, 1), Key(KEY_A, 1), Key(KEY_MUTE, 1)}, true);

    EXPECT_THAT(
        Shapes(router.ReleaseCloneKeys()),
        ElementsAre(std::make_tuple(EV_KEY, KEY_A, 0), std::make_tuple(EV_KEY, KEY_VOLUMEUP, 0),
                    std::make_tuple(EV_SYN, SYN_REPORT, 0)));
    EXPECT_THAT(router.ReleaseCloneKeys(), IsEmpty()) << "released once only";
    EXPECT_THAT(router.ReleaseButtons(), ElementsAre("unset|113"));
    EXPECT_THAT(router.ReleaseButtons(), IsEmpty());
}

}  // namespace
}  // namespace corvane::evdev
