/*
 * A plug-in library written without Corvane's headers: the stdcall and register
 * conventions of the contract are spelled out with GCC's attributes and the two
 * records and the counted arrays are laid out here by hand, so that a test with it
 * proves the binary contract whatever the headers say. Built as a DLL linked with
 * --kill-at, whose stdcall exports carry the plain names ("CRVNP_Start", not
 * "_CRVNP_Start@4").
 *
 * It logs every call it receives (test_log.h), with its argument, and its unloading.
 */
#include <windows.h>

#include <stddef.h>
#include <stdint.h>

#include "test_log.h"

#define REGCALL __attribute__((regparm(3)))
#define STDCALL __attribute__((stdcall))
#define EXPORT __declspec(dllexport)

struct start_record {
    const char* name;
    const char* author;
    const char* description;
    const char* const* variable_names;
    const char* const* variable_descriptions;
};

struct choose_action_record {
    const char* command;
    const char* caption;
    const char* image;
};

/* A counted array: the reference count, then the count, then the text pointers; the
 * host is given the address of the first text pointer. */
struct counted_texts {
    int32_t reference_count;
    int32_t count;
    const char* items[2];
};

/* The layout of the 32-bit contract, checked by the C compiler on the library's side. */
_Static_assert(sizeof(void*) == 4, "the contract is a 32-bit one");
_Static_assert(sizeof(struct start_record) == 20, "the start record holds 20 bytes");
_Static_assert(offsetof(struct start_record, variable_names) == 12, "names at offset 12");
_Static_assert(offsetof(struct start_record, variable_descriptions) == 16,
               "descriptions at offset 16");
_Static_assert(sizeof(struct choose_action_record) == 12, "the action record holds 12 bytes");
_Static_assert(offsetof(struct choose_action_record, image) == 8, "image at offset 8");
_Static_assert(offsetof(struct counted_texts, items) - offsetof(struct counted_texts, count) == 4,
               "the count 4 bytes before the first text");
_Static_assert(offsetof(struct counted_texts, items) -
                       offsetof(struct counted_texts, reference_count) ==
                   8,
               "the reference count 8 bytes before the first text");

/* A reference count the host must leave alone. */
#define UNTOUCHED_REFERENCE_COUNT 0x5EED

static struct counted_texts names = {UNTOUCHED_REFERENCE_COUNT, 2, {"Answer", "Empty"}};
static struct counted_texts descriptions = {
    UNTOUCHED_REFERENCE_COUNT, 2, {"The plug-in's answer", NULL}};

/* Says whether the host has left the counted arrays as they were handed over. */
static void log_counted_arrays(void) {
    test_log("plugin arrays %d %d %d %d", (int)names.reference_count, (int)names.count,
             (int)descriptions.reference_count, (int)descriptions.count);
}

EXPORT uint8_t STDCALL CRVNP_Start(struct start_record* record) {
    test_log("plugin Start");
    record->name = "Explicit";
    record->author = "Corvane tests";
    record->description = "Calling conventions spelled out";
    record->variable_names = names.items;
    record->variable_descriptions = descriptions.items;
    return 1;
}

EXPORT void CRVNP_Stop(void) {
    log_counted_arrays();
    test_log("plugin Stop");
}

EXPORT void REGCALL CRVNP_ExecuteAction(const char* text) {
    test_log("plugin Execute [%s]", text);
}

EXPORT uint8_t STDCALL CRVNP_ChooseAction(struct choose_action_record* record) {
    test_log("plugin Choose");
    record->command = "chosen|x|";
    record->caption = "Explicit action";
    record->image = "explicit.bmp";
    return 1;
}

EXPORT void CRVNP_ShowAbout(void) {
    test_log("plugin About");
}

EXPORT const char* REGCALL CVAP_GetVariableValue(const char* name) {
    test_log("plugin Value [%s]", name);
    return lstrcmpiA(name, "!Empty!") == 0 ? NULL : "yes";
}

/* Logs the unloading by FreeLibrary, not the end of the process, which unloads
 * whatever is still loaded. */
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
    (void)instance;
    if (reason == DLL_PROCESS_DETACH && reserved == NULL) {
        test_log("plugin Unloaded");
    }
    return TRUE;
}
