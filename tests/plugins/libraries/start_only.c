/*
 * A plug-in whose only export is CRVNP_Start. It gives a name, leaves the author and
 * description null, and declares no variables (the list stays null).
 */
#include <corvane/plugin.h>

#include "test_plugin_log.h"

uint8_t CORVANE_STDCALL CRVNP_Start(TCRVNP_StartRecord* record) {
    test_plugin_log("Start", NULL);
    record->Name = "Start only";
    return 1;
}
