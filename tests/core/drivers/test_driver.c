/*
 * A driver library for the tests, built in several variants (see CMakeLists.txt):
 * it records every call it receives and lets the test send events through the
 * callback it was given, from the test's thread or from threads of its own.
 */
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "corvane/driver.h"

static CorvaneEventCallback saved_callback;
static int32_t saved_index;
static char call_log[65536];
static pthread_mutex_t log_mutex = PTHREAD_MUTEX_INITIALIZER;

/* Every call is kept in memory for the test hooks and, when the environment names
 * one, appended to the file that the test plug-ins also log to, so that the order of
 * driver and plug-in calls can be checked. */
static void record(const char* call) {
    pthread_mutex_lock(&log_mutex);
    size_t used = strlen(call_log);
    snprintf(call_log + used, sizeof call_log - used, "%s;", call);
    const char* shared_log = getenv("CORVANE_TEST_PLUGIN_LOG");
    if (shared_log != NULL && shared_log[0] != '\0') {
        FILE* file = fopen(shared_log, "a");
        if (file != NULL) {
            fprintf(file, "driver %s\n", call);
            fclose(file);
        }
    }
    pthread_mutex_unlock(&log_mutex);
}

#ifndef TEST_DRIVER_NO_INITIALISE
CORVANE_EXPORT uint8_t CORVANE_REGCALL Initialise_Device(int32_t device_index,
                                                         CorvaneEventCallback callback) {
    char call[64];
    snprintf(call, sizeof call, "Initialise_Device(%d)", (int)device_index);
    record(call);
    saved_callback = callback;
    saved_index = device_index;
#ifdef TEST_DRIVER_INITIALISE_FAILS
    return 0;
#else
    return 1;
#endif
}
#endif

CORVANE_EXPORT uint8_t CORVANE_REGCALL Start_Device(void) {
    record("Start_Device");
#ifdef TEST_DRIVER_EVENT_IN_START
    saved_callback((uint16_t)saved_index, "set|1");
#endif
#ifdef TEST_DRIVER_START_FAILS
    return 0;
#else
    return 1;
#endif
}

CORVANE_EXPORT uint8_t CORVANE_REGCALL Stop_Device(void) {
    record("Stop_Device");
    return 1;
}

#ifndef TEST_DRIVER_NO_FILTER
CORVANE_EXPORT uint8_t CORVANE_REGCALL Filter_Button(int32_t button_id, uint8_t filtered) {
    char call[64];
    snprintf(call, sizeof call, "Filter_Button(%d,%d)", (int)button_id, (int)filtered);
    record(call);
    return 1;
}
#endif

/* Test hooks. */

CORVANE_EXPORT const char* test_driver_log(void) {
    return call_log;
}

CORVANE_EXPORT void test_driver_clear_log(void) {
    pthread_mutex_lock(&log_mutex);
    call_log[0] = '\0';
    pthread_mutex_unlock(&log_mutex);
}

CORVANE_EXPORT uint8_t test_driver_send(const char* text) {
    return saved_callback((uint16_t)saved_index, text);
}

struct burst {
    const char* text;
    int count;
};

static void* send_burst(void* argument) {
    const struct burst* burst = argument;
    for (int i = 0; i < burst->count; ++i) {
        saved_callback((uint16_t)saved_index, burst->text);
    }
    return NULL;
}

/* Sends text count times from each of threads new threads, and waits for them. */
CORVANE_EXPORT void test_driver_send_from_threads(const char* text, int count, int threads) {
    pthread_t ids[16];
    struct burst burst = {text, count};
    if (threads > 16) {
        threads = 16;
    }
    for (int i = 0; i < threads; ++i) {
        pthread_create(&ids[i], NULL, send_burst, &burst);
    }
    for (int i = 0; i < threads; ++i) {
        pthread_join(ids[i], NULL);
    }
}
