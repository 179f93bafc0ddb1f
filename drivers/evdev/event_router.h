#pragma once

#include <linux/input.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace corvane::evdev {

// What becomes of the events read from a device.
struct RoutedEvents {
    // Button events for Corvane ("set|115"), in the order they happened.
    std::vector<std::string> texts;
    // Events that the rest of the system must see through the clone, because the
    // device is grabbed.
    std::vector<input_event> forClone;
};

// Decides, event by event, which events are Corvane's button events and which reach
// the rest of the system. Without a grab the system reads the device itself; with a
// grab, everything but the filtered buttons is handed on to the clone.
//
// Every press is remembered with the side that saw it (the system directly, the
// clone, or nobody but Corvane), and its repeats and its release go to that same
// side, whatever the filters say by then: a filter change while a key is held neither
// leaves that key pressed anywhere nor sends a release nobody saw pressed.
class EventRouter {
  public:
    explicit EventRouter(std::set<int> buttons) : buttons_(std::move(buttons)) {}

    // Sets one button's filter flag; takes effect from the button's next press. Ids
    // that the device does not list are ignored.
    void SetFiltered(int button, bool filtered);
    bool AnyFiltered() const { return !filtered_.empty(); }

    // Whether a key pressed while the device was grabbed (on the clone, or withheld
    // for Corvane) is still down. Until it is up the grab must stay: given back
    // earlier, the rest of the system would see that key's release straight from the
    // device without having seen it pressed there.
    bool KeysDownUnderGrab() const;

    // One event read from the device; `grabbed` tells whether the device is grabbed.
    void Route(const input_event& event, bool grabbed, RoutedEvents& out);

    // Releases of every key that the clone holds down, ending in a SYN_REPORT (or
    // nothing when none is down); the keys count as released. For a clone that is
    // about to go away.
    std::vector<input_event> ReleaseCloneKeys();

    // "unset" texts for the listed buttons that are down, which count as released.
    // For a device that went away while they were held.
    std::vector<std::string> ReleaseButtons();

  private:
    enum class Side { System, Clone, Corvane };

    bool Listed(int button) const { return buttons_.contains(button); }
    bool Withheld(int button) const { return filtered_.contains(button); }
    Side SideOfPress(int code, bool grabbed) const;
    void RouteKey(const input_event& event, bool grabbed, RoutedEvents& out);
    void RouteWheel(const input_event& event, int button, bool grabbed, RoutedEvents& out);

    std::set<int> buttons_;
    std::set<int> filtered_;
    std::map<int, Side> down_;  // key code -> side that saw its press
};

}  // namespace corvane::evdev
