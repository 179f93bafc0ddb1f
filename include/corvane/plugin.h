/*
 * The contract between Corvane and its plug-in libraries.
 *
 * A plug-in is a shared library (".so" on Linux, ".dll" on Windows) placed in the
 * folder "Plugins" next to the Corvane executable. At start-up Corvane loads every
 * library in that folder, in natural name order ("2.so" before "10.so"), and starts
 * it. A started plug-in may declare special variables, which scripts read in their
 * conditions ("!name!") and which the plug-in answers. In the action editor the user
 * can ask a plug-in for an action: the plug-in shows its own dialog and returns a
 * command text; when that action runs, Corvane hands the same text back to the
 * plug-in.
 *
 * Exports. Corvane looks every export up by its exact name each time it calls it,
 * so a plug-in exports only what it needs; a missing export makes Corvane skip that
 * call (a missing CRVNP_Start means the plug-in is never started). The exports are C
 * functions (extern "C" in C++) with the signatures declared below; include this
 * header in the file that defines them, so that the compiler checks them.
 *
 *   CRVNP_Start            fill a TCRVNP_StartRecord; non-zero result: started
 *   CRVNP_Stop             the program ends; only called when started
 *   CRVNP_ExecuteAction    run one action, given the command text made by
 *                          CRVNP_ChooseAction; called for every action of the plug-in
 *   CRVNP_ChooseAction     let the user choose an action and fill a
 *                          TChooseActionRecord; non-zero result: an action was chosen
 *   CRVNP_ShowAbout        show an about box; only called when started
 *   CVAP_GetVariableValue  the value of one declared special variable; only called
 *                          when started (note the prefix "CVAP_", not "CRVNP_")
 *
 * Order of calls.
 *   - At start-up: CRVNP_Start, before any driver library is started, so that the
 *     first button events already find the plug-ins. A result of 0 leaves the plug-in
 *     loaded but not started: it declares no variables and is not stopped, and
 *     CRVNP_Start is tried again before each of its actions until it returns non-zero.
 *   - Before each action: CRVNP_Start again when the plug-in is not started, then
 *     CRVNP_ExecuteAction, whether or not that start succeeded.
 *   - CRVNP_ChooseAction may be called whether or not the plug-in is started.
 *   - At shutdown, once every driver library is stopped: CRVNP_Stop when started,
 *     then the library is unloaded. A library whose start failed is unloaded without
 *     CRVNP_Stop. The whole shutdown has a few seconds: an action or a CRVNP_Stop that
 *     has not returned by then is named on standard error, and Corvane ends without
 *     unloading any library.
 *
 * Threads. CRVNP_Start at start-up, CRVNP_ChooseAction, CRVNP_ShowAbout and
 * CRVNP_Stop are called from the program's main thread. CRVNP_ExecuteAction, the
 * CRVNP_Start made before an action, and CVAP_GetVariableValue are called from the
 * thread that runs the script: the thread on which a driver library reported the
 * button event, which is often not the main thread and may differ from one event to
 * the next. Corvane never calls into one plug-in from two threads at once; calls
 * into different plug-ins may overlap. While a plug-in's CRVNP_ChooseAction or
 * CRVNP_ShowAbout shows a dialog, its actions and variable reads wait for the call
 * to return, so keep every call short and hand long work to a thread of your own. A
 * plug-in that runs an event loop inside a call (as a modal dialog does) may be
 * called again from within that loop, on the same thread.
 *
 * Memory. Everything a record or a returned text points to belongs to the plug-in
 * and must stay valid after the call returns, because Corvane reads it right
 * afterwards: use string literals, static storage, or memory the plug-in keeps until
 * its next call or until CRVNP_Stop. Corvane copies every text it keeps, keeps no
 * pointer into the plug-in's memory, and never frees or changes it. The texts Corvane
 * passes to the plug-in are valid only during the call: copy what you keep.
 *
 * Texts are NUL-terminated UTF-8. A null text pointer reads as an empty text.
 *
 * Calling conventions. On 64-bit targets every export uses the platform's C
 * convention. On 32-bit x86, CRVNP_Start and CRVNP_ChooseAction use stdcall, and
 * CRVNP_ExecuteAction and CVAP_GetVariableValue the register convention (argument in
 * EAX); CORVANE_STDCALL and CORVANE_REGCALL from callconv.h select them.
 *
 * Windows. Corvane for Windows is a 32-bit program: its plug-ins are 32-bit DLLs
 * (MinGW-w64's i686-w64-mingw32 compilers, for example) with these conventions.
 * Corvane looks the exports up by their plain names, "CRVNP_Start" and
 * "CRVNP_ChooseAction" too, but MinGW exports a stdcall function under a decorated
 * name ("CRVNP_Start@4"), which Corvane does not find: link the plug-in with
 * -Wl,--kill-at, which exports the plain names, or list the plain names in a .def
 * file, and check them with "objdump -p". Link the C runtime statically (-static),
 * or ship the DLLs it needs beside the plug-in.
 */
#ifndef CORVANE_PLUGIN_H
#define CORVANE_PLUGIN_H

#include <stdint.h>

#include "corvane/callconv.h"

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Counted array: how a plug-in hands over a list of texts. The list is a pointer to
 * the first of n consecutive text pointers (const char *). The 32-bit signed integer
 * stored 4 bytes before the first element holds n, and the 32-bit integer 8 bytes
 * before it is a reference count, which Corvane neither reads nor changes (-1 is the
 * customary value for a list that is never freed). A null pointer is a list of no
 * texts.
 *
 * CRVNP_TEXT_ARRAY(capacity) is a structure type with exactly that layout; its Items
 * member is the pointer to hand over. Count may be set below the capacity at run time.
 *
 *   static CRVNP_TEXT_ARRAY(2) names = {-1, 2, {"track", "volume"}};
 *   static CRVNP_TEXT_ARRAY(2) descriptions = {-1, 2, {"Current track", "Volume"}};
 *   record->VariableNames = names.Items;
 *   record->VariableDescriptions = descriptions.Items;
 *
 * A list built in other memory must put the reference count at the start of a block
 * aligned for a pointer, the count right after it, and the text pointers at
 * CRVNP_TEXT_ARRAY_HEADER_SIZE bytes from the start of the block.
 */
#define CRVNP_TEXT_ARRAY(capacity)   \
    struct {                         \
        int32_t RefCount;            \
        int32_t Count;               \
        const char* Items[capacity]; \
    }
#define CRVNP_TEXT_ARRAY_HEADER_SIZE 8

/*
 * Filled by the plug-in during CRVNP_Start. Corvane sets every field to null before
 * the call and reads the record only when CRVNP_Start returns non-zero.
 */
typedef struct TCRVNP_StartRecord {
    const char* Name;        /* display name of the plug-in */
    const char* Author;      /* author */
    const char* Description; /* what the plug-in does */
    /* Counted array of the names of the special variables the plug-in answers for,
     * without the "!" marks, which Corvane adds: "track" is read by scripts as
     * "!track!". Corvane uses the first 255 bytes of each name. Null: none. */
    const char* const* VariableNames;
    /* Counted array of one-line descriptions, parallel to VariableNames, shown in
     * the action editor. Null or shorter than VariableNames: the variables beyond
     * its end have empty descriptions. */
    const char* const* VariableDescriptions;
} TCRVNP_StartRecord;

/*
 * Filled by the plug-in during CRVNP_ChooseAction. Corvane sets every field to null
 * before the call and reads the record only when CRVNP_ChooseAction returns non-zero.
 */
typedef struct TChooseActionRecord {
    /* The plug-in's own command text. Corvane stores the action as
     * "plugin|<library file name>|<Command>" and passes Command back, unchanged, to
     * CRVNP_ExecuteAction when the action runs. It may contain "|". */
    const char* Command;
    const char* Caption; /* human-readable description of the action */
    const char* Image;   /* file name of a 16 x 16 icon in Corvane's images folder */
} TChooseActionRecord;

/* The exports. Define those the plug-in needs, with CORVANE_EXPORT. */

/* Fills *record; returns non-zero when the plug-in is ready. */
CORVANE_EXPORT uint8_t CORVANE_STDCALL CRVNP_Start(TCRVNP_StartRecord* record);

/* Releases what the plug-in holds; the library is unloaded right afterwards. */
CORVANE_EXPORT void CRVNP_Stop(void);

/* Runs the action whose command text is text (never null; possibly empty). */
CORVANE_EXPORT void CORVANE_REGCALL CRVNP_ExecuteAction(const char* text);

/* Lets the user choose an action and fills *record; returns non-zero when one was
 * chosen, 0 when the user cancelled. */
CORVANE_EXPORT uint8_t CORVANE_STDCALL CRVNP_ChooseAction(TChooseActionRecord* record);

/* Shows the plug-in's about box. */
CORVANE_EXPORT void CRVNP_ShowAbout(void);

/* Returns the value of the special variable name: the full name with both "!"
 * marks, in the letter case in which the script wrote it, which may differ from the
 * declared one. Null reads as an empty value. */
CORVANE_EXPORT const char* CORVANE_REGCALL CVAP_GetVariableValue(const char* name);

/* The types of the exports and the names to look them up by, for the host. */
typedef uint8_t(CORVANE_STDCALL* CRVNP_StartFn)(TCRVNP_StartRecord* record);
typedef void (*CRVNP_StopFn)(void);
typedef void(CORVANE_REGCALL* CRVNP_ExecuteActionFn)(const char* text);
typedef uint8_t(CORVANE_STDCALL* CRVNP_ChooseActionFn)(TChooseActionRecord* record);
typedef void (*CRVNP_ShowAboutFn)(void);
typedef const char*(CORVANE_REGCALL* CVAP_GetVariableValueFn)(const char* name);

#define CORVANE_EXPORT_CRVNP_START "CRVNP_Start"
#define CORVANE_EXPORT_CRVNP_STOP "CRVNP_Stop"
#define CORVANE_EXPORT_CRVNP_EXECUTE_ACTION "CRVNP_ExecuteAction"
#define CORVANE_EXPORT_CRVNP_CHOOSE_ACTION "CRVNP_ChooseAction"
#define CORVANE_EXPORT_CRVNP_SHOW_ABOUT "CRVNP_ShowAbout"
#define CORVANE_EXPORT_CVAP_GET_VARIABLE_VALUE "CVAP_GetVariableValue"

#ifdef __cplusplus
} /* extern "C" */
#endif

#endif /* CORVANE_PLUGIN_H */
