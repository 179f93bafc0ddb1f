/*
 * A driver library written without Corvane's headers: the register convention of the
 * contract is spelled out with GCC's attributes, so that a test with it proves the
 * binary contract whatever the headers' macros say. Built as a DLL linked with
 * --kill-at, whose exports carry the plain names.
 *
 * It logs every call it receives (test_log.h). Events are sent by the test through
 * test_driver_send, on the test's thread, and, when the environment variable
 * CORVANE_TEST_EVENTS holds event texts separated by ";", by a thread of the
 * library's own. That thread starts with Start_Device and sends once the first
 * filter flags have come, which the program pushes only when its start-up, plug-ins
 * included, is done; Stop_Device ends it. Its unloading is logged too.
 */
#include <windows.h>

#include <stdint.h>
#include <string.h>

#include "test_log.h"

#define REGCALL __attribute__((regparm(3)))
#define EXPORT __declspec(dllexport)

/* The program's callback: device index in EAX, event text in EDX. */
typedef uint8_t(REGCALL* event_callback)(uint16_t device_index, const char* event_text);

static event_callback saved_callback;
static int32_t saved_index = -1;
static HANDLE sender;
static HANDLE stop_sending; /* manual-reset events */
static HANDLE filters_came;

static DWORD WINAPI send_events(void* unused) {
    char events[1024];
    HANDLE waits[2];
    char* text;
    DWORD length = GetEnvironmentVariableA("CORVANE_TEST_EVENTS", events, sizeof events);
    (void)unused;
    if (length == 0 || length >= sizeof events) {
        return 0;
    }
    waits[0] = stop_sending;
    waits[1] = filters_came;
    if (WaitForMultipleObjects(2, waits, FALSE, INFINITE) != WAIT_OBJECT_0 + 1) {
        return 0;
    }
    text = events;
    while (*text != '\0' && WaitForSingleObject(stop_sending, 0) == WAIT_TIMEOUT) {
        char* end = strchr(text, ';');
        uint8_t answer;
        if (end != NULL) {
            *end = '\0';
        }
        answer = saved_callback((uint16_t)saved_index, text);
        test_log("driver sent %s answered %d", text, (int)answer);
        if (end == NULL) {
            break;
        }
        text = end + 1;
    }
    return 0;
}

EXPORT uint8_t REGCALL Initialise_Device(int32_t device_index, event_callback callback) {
    test_log("driver Initialise_Device %d", (int)device_index);
    saved_index = device_index;
    saved_callback = callback;
    return 1;
}

EXPORT uint8_t REGCALL Start_Device(void) {
    test_log("driver Start_Device");
    stop_sending = CreateEventA(NULL, TRUE, FALSE, NULL);
    filters_came = CreateEventA(NULL, TRUE, FALSE, NULL);
    sender = CreateThread(NULL, 0, send_events, NULL, 0, NULL);
    return sender != NULL;
}

EXPORT uint8_t REGCALL Stop_Device(void) {
    /* Ends the sending thread before answering: after Stop_Device the callback must
     * not be called again. */
    if (sender != NULL) {
        SetEvent(stop_sending);
        WaitForSingleObject(sender, INFINITE);
        CloseHandle(sender);
        CloseHandle(stop_sending);
        CloseHandle(filters_came);
        sender = NULL;
    }
    test_log("driver Stop_Device");
    return 1;
}

EXPORT uint8_t REGCALL Filter_Button(int32_t button_id, uint8_t filtered) {
    test_log("driver Filter_Button %d %d", (int)button_id, (int)filtered);
    if (filters_came != NULL) {
        SetEvent(filters_came);
    }
    return 1;
}

/* Test hook, in the C convention: sends one event text through the callback on the
 * caller's thread and gives the callback's answer, or 255 before Initialise_Device. */
EXPORT uint8_t test_driver_send(const char* text) {
    if (saved_callback == NULL) {
        return 255;
    }
    return saved_callback((uint16_t)saved_index, text);
}

/* Logs the unloading by FreeLibrary, not the end of the process, which unloads
 * whatever is still loaded. */
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, void* reserved) {
    (void)instance;
    if (reason == DLL_PROCESS_DETACH && reserved == NULL) {
        test_log("driver Unloaded");
    }
    return TRUE;
}
