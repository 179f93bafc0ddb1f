#pragma once

#include <cstdint>
#include <string_view>

#include "actions/mixer/mixer_api.h"
#include "actions/system_actions.h"

namespace corvane {

// Volume actions on the lines of mixer device 0. Each call builds its own mixer model,
// acts on one line and drops the model, so calls from different threads share nothing
// but the api, which must be safe to use from several threads at once.
//
// device names a destination line exactly (letter case included); line names that
// destination again, or one of its source lines. A line name that names no source
// line acts on the destination itself. Nothing happens when no destination is named
// device or the system has no mixer device.
class MixerVolumeActions final : public VolumeActions {
  public:
    explicit MixerVolumeActions(MixerApi& api) : api_(api) {}

    void ToggleMute(std::string_view device, std::string_view line) override;
    // The amount's low 16 bits are used, as an unsigned number. The new level is
    // clamped to 0..65535 and written to every channel; the mute is left alone. An
    // increase or decrease by more than 0 moves a volume whose control names its raw
    // steps by at least one of them, however small the amount.
    void IncreaseVolume(std::string_view device, std::string_view line,
                        std::int32_t amount) override;
    void DecreaseVolume(std::string_view device, std::string_view line,
                        std::int32_t amount) override;
    void SetVolume(std::string_view device, std::string_view line, std::int32_t amount) override;

  private:
    enum class Change { Increase, Decrease, Set };
    void ChangeVolume(std::string_view device, std::string_view line, Change change,
                      std::int32_t amount);

    MixerApi& api_;
};

}  // namespace corvane
