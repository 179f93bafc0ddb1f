#include "hook_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/win32/injected_key_marker.h"
#include "button_ids.h"

namespace corvane::keyboard {
namespace {

constexpr std::uint32_t kVolumeUp = 0xAF;
constexpr std::uint32_t kPlayPause = 0xB3;
constexpr std::uint32_t kKeyA = 'A';

HookCall Down(std::uint32_t key) {
    return {key, 0, true, false, 0, 0};
}
HookCall Up(std::uint32_t key) {
    return {key, 0, false, false, 0, 0};
}

class HookFilterTest : public ::testing::Test {
  protected:
    HookFilter filter_{{KeyButton(kKeyA), KeyButton(kVolumeUp), ConsumerButton(0xCD)}};
};

TEST_F(HookFilterTest, WithholdsOnlyTheFilteredKeys) {
    EXPECT_FALSE(filter_.Decide(Down(kKeyA)));
    EXPECT_FALSE(filter_.Decide(Up(kKeyA)));
    filter_.SetFiltered(KeyButton(kKeyA), true);
    filter_.SetFiltered(KeyButton('B'), true);  // not a button of the device
    EXPECT_TRUE(filter_.Decide(Down(kKeyA)));
    EXPECT_TRUE(filter_.Decide(Up(kKeyA)));
    EXPECT_FALSE(filter_.Decide(Down('B')));
    EXPECT_FALSE(filter_.Decide(Up('B')));
    filter_.SetFiltered(KeyButton(kKeyA), false);
    EXPECT_FALSE(filter_.Decide(Down(kKeyA)));
    EXPECT_FALSE(filter_.Decide(Up(kKeyA)));
}

TEST_F(HookFilterTest, AConsumerButtonWithholdsTheVirtualKeyWindowsMakesOfIt) {
    filter_.SetFiltered(ConsumerButton(0xCD), true);  // Play/Pause
    EXPECT_TRUE(filter_.Decide(Down(kPlayPause)));
    EXPECT_TRUE(filter_.Decide(Up(kPlayPause)));
    EXPECT_FALSE(filter_.Decide(Down(kVolumeUp)));
    EXPECT_FALSE(filter_.Decide(Up(kVolumeUp)));
}

// A key's repeats and release go where its press went, whatever the filters say
// in between.
TEST_F(HookFilterTest, AKeyKeepsItsSideFromPressToRelease) {
    EXPECT_FALSE(filter_.Decide(Down(kKeyA)));
    filter_.SetFiltered(KeyButton(kKeyA), true);
    EXPECT_FALSE(filter_.Decide(Down(kKeyA)));  // repeat
    EXPECT_FALSE(filter_.Decide(Up(kKeyA)));
    EXPECT_TRUE(filter_.Decide(Down(kKeyA)));
    filter_.SetFiltered(KeyButton(kKeyA), false);
    EXPECT_TRUE(filter_.Decide(Down(kKeyA)));  // repeat
    EXPECT_TRUE(filter_.Decide(Up(kKeyA)));
    EXPECT_FALSE(filter_.Decide(Down(kKeyA)));
}

TEST_F(HookFilterTest, CorvanesOwnKeysAreNeverWithheldOtherInjectedKeysAre) {
    filter_.SetFiltered(KeyButton(kKeyA), true);
    HookCall own = Down(kKeyA);
    own.injected = true;
    own.extraInfo = win32::kCorvaneInjectedKeyMarker;
    EXPECT_TRUE(IsCorvanesOwn(own));
    EXPECT_FALSE(filter_.Decide(own));
    HookCall markerNotInjected = own;
    markerNotInjected.injected = false;  // a device cannot claim to be Corvane
    EXPECT_FALSE(IsCorvanesOwn(markerNotInjected));
    HookCall otherProgram = own;
    otherProgram.extraInfo = 0;
    EXPECT_TRUE(filter_.Decide(otherProgram));
}

TEST_F(HookFilterTest, KeysBeyondTheTableGoThrough) {
    filter_.SetFiltered(KeyButton(kKeyA), true);
    EXPECT_FALSE(filter_.Decide(Down(0x100 + kKeyA)));
    EXPECT_FALSE(filter_.Decide(Down(0xFFFFFFFF)));
}

}  // namespace
}  // namespace corvane::keyboard
