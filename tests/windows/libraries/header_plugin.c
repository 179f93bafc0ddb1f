/*
 * A plug-in library written against include/corvane/plugin.h, as a plug-in author
 * would write one: its conventions come from the header's macros and its variable
 * lists from CRVNP_TEXT_ARRAY. Built as a DLL linked with --kill-at. The layout the
 * header gives the C compiler on 32-bit Windows is checked here, at compile time.
 *
 * It logs its start, its actions and its stop (test_log.h).
 */
#include <corvane/plugin.h>
#include <stddef.h>

#include "test_log.h"

_Static_assert(sizeof(void*) == 4, "the contract is a 32-bit one");
_Static_assert(sizeof(TCRVNP_StartRecord) == 20, "the start record holds 20 bytes");
_Static_assert(offsetof(TCRVNP_StartRecord, VariableDescriptions) == 16,
               "descriptions at offset 16");
_Static_assert(sizeof(TChooseActionRecord) == 12, "the action record holds 12 bytes");
_Static_assert(CRVNP_TEXT_ARRAY_HEADER_SIZE == 8, "the texts 8 bytes into the block");

static CRVNP_TEXT_ARRAY(1) names = {-1, 1, {"Mood"}};
static CRVNP_TEXT_ARRAY(1) descriptions = {-1, 1, {"How the header plug-in feels"}};

_Static_assert(offsetof(__typeof__(names), Items) - offsetof(__typeof__(names), Count) == 4,
               "the count 4 bytes before the first text");
_Static_assert(offsetof(__typeof__(names), Items) == CRVNP_TEXT_ARRAY_HEADER_SIZE,
               "the reference count 8 bytes before the first text");

CORVANE_EXPORT uint8_t CORVANE_STDCALL CRVNP_Start(TCRVNP_StartRecord* record) {
    test_log("header Start");
    record->Name = "Header";
    record->Author = "Corvane tests";
    record->Description = "Written with plugin.h";
    record->VariableNames = names.Items;
    record->VariableDescriptions = descriptions.Items;
    return 1;
}

CORVANE_EXPORT void CRVNP_Stop(void) {
    test_log("header Stop");
}

CORVANE_EXPORT void CORVANE_REGCALL CRVNP_ExecuteAction(const char* text) {
    test_log("header Execute [%s]", text);
}

CORVANE_EXPORT uint8_t CORVANE_STDCALL CRVNP_ChooseAction(TChooseActionRecord* record) {
    record->Command = "header";
    record->Caption = "Header action";
    record->Image = "header.bmp";
    return 1;
}

CORVANE_EXPORT const char* CORVANE_REGCALL CVAP_GetVariableValue(const char* name) {
    test_log("header Value [%s]", name);
    return "calm";
}
