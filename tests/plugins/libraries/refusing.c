/*
 * A plug-in with all six exports whose start fails the first TEST_START_FAILURES
 * times and then declares the variable "late" without a description. Before refusing
 * it fills the record anyway, and its choose fills the record and then refuses: the
 * host must read neither.
 */
#include <corvane/plugin.h>

#include "test_plugin_log.h"

#ifndef TEST_START_FAILURES
#error "TEST_START_FAILURES: how many starts fail before one succeeds"
#endif

static CRVNP_TEXT_ARRAY(1) refusedNames = {-1, 1, {"refused"}};
static CRVNP_TEXT_ARRAY(1) names = {-1, 1, {"late"}};

static long startCalls;

uint8_t CORVANE_STDCALL CRVNP_Start(TCRVNP_StartRecord* record) {
    test_plugin_log("Start", NULL);
    if (++startCalls <= TEST_START_FAILURES) {
        record->Name = "Refused";
        record->VariableNames = refusedNames.Items;
        return 0;
    }
    record->Name = "Late";
    record->Author = "Corvane tests";
    record->Description = "Starts after refusing";
    record->VariableNames = names.Items;
    return 1;
}

void CRVNP_Stop(void) {
    test_plugin_log("Stop", NULL);
}

void CORVANE_REGCALL CRVNP_ExecuteAction(const char* text) {
    test_plugin_log("Execute", text);
}

uint8_t CORVANE_STDCALL CRVNP_ChooseAction(TChooseActionRecord* record) {
    test_plugin_log("Choose", NULL);
    record->Command = "refused";
    record->Caption = "Refused";
    record->Image = "refused.bmp";
    return 0;
}

void CRVNP_ShowAbout(void) {
    test_plugin_log("About", NULL);
}

const char* CORVANE_REGCALL CVAP_GetVariableValue(const char* name) {
    test_plugin_log("Value", name);
    return "late answer";
}
