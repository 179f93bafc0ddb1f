/*
 * Corvane driver libraries: the contract between Corvane and the library that reads
 * one kind of input device.
 *
 * A device folder Devices/<folder>/ holds device.xml, whose element "clientname"
 * names the driver library (relative to the device folder): a shared object on Linux,
 * a DLL on Windows. Corvane loads it once at start-up (dlopen with RTLD_NOW on Linux,
 * LoadLibrary on Windows) and looks each export up by its plain name (dlsym,
 * GetProcAddress) whenever it needs it; a missing export is simply not called.
 *
 * Order of calls, all made on Corvane's main thread:
 *
 *   1. Initialise_Device(index, callback) once, right after loading. index is the
 *      device's position in Corvane's catalogue; pass it back with every event.
 *      Return non-zero on success. Without this export the library is never started.
 *   2. Start_Device() once, after a successful Initialise_Device. Return non-zero on
 *      success; a missing Start_Device counts as success. A library whose start fails
 *      is never stopped: as it may still run, it stays loaded until Corvane exits.
 *   3. Filter_Button(id, filtered) for every button of the device's current profile,
 *      in button order, each time the active profile changes or the configuration is
 *      saved; only for a started library. filtered is 1 when the button's events
 *      should be withheld from other programs, 0 when they should be let through.
 *      The result is ignored.
 *   4. Stop_Device() once at shutdown, only when the library was started. Return
 *      non-zero once the library's own threads have ended; after it returns the
 *      library must not call the callback again. Corvane then waits for the events
 *      still being handled and unloads the library (dlclose), unless Stop_Device
 *      returned 0 or is missing, or the library was still inside the callback when
 *      Stop_Device returned or called it afterwards: such a library stays loaded
 *      until Corvane exits. Calls of the callback after shutdown are answered 1 and
 *      dropped. The whole shutdown (every Stop_Device, the scripts still running and
 *      the plug-ins' stops) has a few seconds: past that, Corvane names on standard
 *      error what did not finish and ends at once, without unloading any library.
 *
 * Events: the library reports each button event by calling the callback with its
 * index and a NUL-terminated text:
 *
 *   "set|<n>"     button n pressed
 *   "unset|<n>"   button n released
 *   "repeat|<n>"  button n repeated while held
 *
 * n is the button's id from device.xml, a decimal number (0 to 65535); "$1F" or
 * "0x1F" hexadecimal forms are read too. Fields after n are ignored, as is any other
 * text. The text only needs to stay valid during the call.
 *
 * The callback may be called from any thread, including the library's own threads
 * and from inside Initialise_Device, Start_Device or Filter_Button. It runs the
 * button's whole script before it returns (which may take as long as the script's
 * actions take) and always returns 1. Corvane serialises nothing on the library's
 * behalf: events sent from two threads at once run at once.
 *
 * Texts are UTF-8. Build the library with the same architecture as Corvane; on i386
 * the exports and the callback use the register convention of CORVANE_REGCALL.
 *
 * Windows. Corvane for Windows is a 32-bit program, so its driver libraries are
 * 32-bit DLLs (MinGW-w64's i686-w64-mingw32 compilers, for example), with the
 * register convention above. Corvane finds the four exports only under the plain
 * names listed below: link with -Wl,--kill-at (or list the plain names in a .def
 * file), so that MinGW decorates none of them ("Name@8" is its name for a stdcall
 * function), and check the names with "objdump -p". Link the C runtime statically
 * (-static), or ship the DLLs it needs beside the driver.
 */
#ifndef CORVANE_DRIVER_H
#define CORVANE_DRIVER_H

#include <stdint.h>

#include "corvane/callconv.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Corvane's event callback, handed to Initialise_Device. Always returns 1. */
typedef uint8_t(CORVANE_REGCALL* CorvaneEventCallback)(uint16_t device_index,
                                                       const char* event_text);

/* The exports of a driver library, by the names Corvane looks up. */
typedef uint8_t(CORVANE_REGCALL* CorvaneInitialiseDeviceFn)(int32_t device_index,
                                                            CorvaneEventCallback callback);
typedef uint8_t(CORVANE_REGCALL* CorvaneStartDeviceFn)(void);
typedef uint8_t(CORVANE_REGCALL* CorvaneStopDeviceFn)(void);
typedef uint8_t(CORVANE_REGCALL* CorvaneFilterButtonFn)(int32_t button_id, uint8_t filtered);

#define CORVANE_EXPORT_INITIALISE_DEVICE "Initialise_Device"
#define CORVANE_EXPORT_START_DEVICE "Start_Device"
#define CORVANE_EXPORT_STOP_DEVICE "Stop_Device"
#define CORVANE_EXPORT_FILTER_BUTTON "Filter_Button"

/* Declarations for a library to implement; export them with default visibility. */
uint8_t CORVANE_REGCALL Initialise_Device(int32_t device_index, CorvaneEventCallback callback);
uint8_t CORVANE_REGCALL Start_Device(void);
uint8_t CORVANE_REGCALL Stop_Device(void);
uint8_t CORVANE_REGCALL Filter_Button(int32_t button_id, uint8_t filtered);

#ifdef __cplusplus
}
#endif

#endif /* CORVANE_DRIVER_H */
