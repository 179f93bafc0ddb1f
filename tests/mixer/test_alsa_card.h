#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/temporary_folder.h"

namespace corvane::testing {

// A card with Master, PCM, Line and Mic playback volumes and switches (Mic mono, on
// a range below zero), a Capture volume and switch, and a Capture Source choosing
// between Mic and Line.
inline constexpr std::string_view kStandardCard =
    "int 2 0 31 20 20 Master Playback Volume\n"
    "bool 2 1 1 Master Playback Switch\n"
    "int 2 0 255 128 128 PCM Playback Volume\n"
    "bool 2 1 1 PCM Playback Switch\n"
    "int 2 0 31 10 10 Line Playback Volume\n"
    "bool 2 0 0 Line Playback Switch\n"
    "int 1 -10 10 0 Mic Playback Volume\n"
    "bool 1 1 Mic Playback Switch\n"
    "int 2 0 63 40 40 Capture Volume\n"
    "bool 2 1 1 Capture Switch\n"
    "enum 1 2 Mic Line 0 Capture Source\n";

// The state file of the test control plug-in, in a fresh temporary folder, named to
// the plug-in through CORVANE_TEST_MIXER_STATE for as long as this object lives. The
// plug-in is found through the configuration in ALSA_CONFIG_PATH.
class TestAlsaCard {
  public:
    // The folder is made in parent, the system's temporary folder when it is empty.
    explicit TestAlsaCard(std::string_view state, const std::string& parent = {});
    ~TestAlsaCard();
    TestAlsaCard(const TestAlsaCard&) = delete;
    TestAlsaCard& operator=(const TestAlsaCard&) = delete;

    // The values the card holds now for the element named name; empty when it has no
    // such element.
    std::vector<long> Values(std::string_view name) const;
    // Removes the state file: the card can no longer be opened.
    void Unplug() const;

  private:
    TemporaryFolder folder_;
    std::string path_;
};

}  // namespace corvane::testing
