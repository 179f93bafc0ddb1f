#include "grab_plan.h"

namespace corvane::evdev {

GrabStep PlanGrab(const GrabState& state, std::chrono::milliseconds ungrabDelay) {
    if (state.wanted) {
        return {state.grabbed ? GrabStep::Action::None : GrabStep::Action::Take, -1};
    }
    if (!state.grabbed && !state.cloned) {
        return {};
    }
    if (state.sinceFilterChange < ungrabDelay) {
        const auto left = ungrabDelay - state.sinceFilterChange;
        return {GrabStep::Action::None, static_cast<int>(left.count())};
    }
    if (state.grabbed && state.keysDownUnderGrab) {
        return {};  // looked at again after the events that release them
    }
    return {GrabStep::Action::GiveBack, -1};
}

}  // namespace corvane::evdev
