/*
 * A plug-in with all six exports that declares "SHARED" (which alpha declares as
 * "Shared") with an empty list of descriptions, answers every variable with a null
 * pointer, and chooses an action with an empty command and no caption.
 */
#include <corvane/plugin.h>

#include "test_plugin_log.h"

static CRVNP_TEXT_ARRAY(1) names = {-1, 1, {"SHARED"}};
/* Holds no text: the count is 0 although the pointer is not null. */
static CRVNP_TEXT_ARRAY(1) descriptions = {-1, 0, {"not a description"}};

static unsigned long calls;

uint8_t CORVANE_STDCALL CRVNP_Start(TCRVNP_StartRecord* record) {
    ++calls;
    test_plugin_log("Start", NULL);
    record->Name = "Beta";
    record->Author = "Corvane tests";
    record->Description = "Answers with nothing";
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
    record->Command = "";
    record->Caption = NULL;
    record->Image = "beta.bmp";
    return 1;
}

void CRVNP_ShowAbout(void) {
    ++calls;
    test_plugin_log("About", NULL);
}

const char* CORVANE_REGCALL CVAP_GetVariableValue(const char* name) {
    ++calls;
    test_plugin_log("Value", name);
    return NULL;
}
