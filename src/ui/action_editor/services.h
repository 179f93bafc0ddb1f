#pragma once

#include "actions/mixer/mixer_api.h"
#include "plugins/plugin_host.h"
#include "store/device_model.h"

namespace corvane {

// What the action editor reads besides its own controls.
struct ActionEditorServices {
    PluginHost& plugins;  // the plug-ins and the special variables they declare
    MixerApi& mixer;      // the system's mixer devices, for the Volume page
    // The configuration window's editing copy, for the Profiles page: profiles made
    // in the window and not yet saved are offered too.
    const TArrayOfCVDevice& devices;
};

}  // namespace corvane
