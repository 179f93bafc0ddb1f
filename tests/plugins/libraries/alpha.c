/*
 * A plug-in with all six exports. It declares three variables, the last with a name
 * of 267 bytes, and only two descriptions. Its answers and its call counter live in
 * static memory shared by all calls, as many plug-ins keep them, so two calls at once
 * would race.
 */
#include <corvane/plugin.h>

#include "test_plugin_log.h"

#define V5 "vvvvv"
#define V25 V5 V5 V5 V5 V5
#define V125 V25 V25 V25 V25 V25
/* 255 bytes that are kept, then 12 that are cut off. */
#define LONG_NAME V125 V125 V5 "cut off here"

static CRVNP_TEXT_ARRAY(3) names = {-1, 3, {"level", "Shared", LONG_NAME}};
static CRVNP_TEXT_ARRAY(2) descriptions = {-1, 2, {"Current level", "Shared by two"}};

static unsigned long calls;
static char answer[400];

uint8_t CORVANE_STDCALL CRVNP_Start(TCRVNP_StartRecord* record) {
    ++calls;
    test_plugin_log("Start", NULL);
    record->Name = "Alpha";
    record->Author = "Corvane tests";
    record->Description = "All six exports";
    record->VariableNames = names.Items;
    record->VariableDescriptions = descriptions.Items;
    return 1;
}

void CRVNP_Stop(void) {
    ++calls;
    test_plugin_log("Stop", NULL);
}

void CORVANE_REGCALL CRVNP_ExecuteAction(const char* text) {
    ++calls;
    test_plugin_log("Execute", text);
}

uint8_t CORVANE_STDCALL CRVNP_ChooseAction(TChooseActionRecord* record) {
    ++calls;
    test_plugin_log("Choose", NULL);
    record->Command = "volume up|x";
    record->Caption = "Alpha action";
    record->Image = "alpha.bmp";
    return 1;
}

void CRVNP_ShowAbout(void) {
    ++calls;
    test_plugin_log("About", NULL);
}

const char* CORVANE_REGCALL CVAP_GetVariableValue(const char* name) {
    ++calls;
    test_plugin_log("Value", name);
    snprintf(answer, sizeof answer, "%s=%s", test_plugin_file_name(), name);
    return answer;
}
