/*
 * A driver library for the tests, built in several variants (see CMakeLists.txt):
 * it records every call it receives and lets the test send events through the
 * callback it was given, from the test's thread or from threads of its own.
 */
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include "corvane/driver.h"

/* A driver that sends from a thread of its own from its initialisation on, and whose
 * start then fails: it is never stopped, so it keeps sending until the test ends it. */
#ifdef TEST_DRIVER_KEEPS_SENDING
#define TEST_DRIVER_START_FAILS
#endif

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

static pthread_t sender;
static atomic_int sender_running;
static atomic_int stop_sending;
static atomic_long events_sent;

static void* keep_sending(void* unused) {
    (void)unused;
    while (!atomic_load(&stop_sending)) {
        saved_callback((uint16_t)saved_index, "set|1");
        atomic_fetch_add(&events_sent, 1);
        usleep(100);
    }
    return NULL;
}

#ifndef TEST_DRIVER_NO_INITIALISE
CORVANE_EXPORT uint8_t CORVANE_REGCALL Initialise_Device(int32_t device_index,
                                                         CorvaneEventCallback callback) {
    char call[64];
    snprintf(call, sizeof call, "Initialise_Device(%d)", (int)device_index);
    record(call);
    saved_callback = callback;
    saved_index = device_index;
#ifdef TEST_DRIVER_HANGS_IN_INITIALISE
    for (;;) {
#ifdef _WIN32
        Sleep(INFINITE); /* never returns to the host; only ending the process does */
#else
        pause(); /* never returns to the host; only a signal ends the process */
#endif
    }
#endif
#ifdef TEST_DRIVER_KEEPS_SENDING
    if (!atomic_exchange(&sender_running, 1)) {
        atomic_store(&stop_sending, 0);
        pthread_create(&sender, NULL, keep_sending, NULL);
    }
#endif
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

/* A driver whose Stop_Device does not return until the test releases it. */
static pthread_mutex_t release_mutex = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t release_changed = PTHREAD_COND_INITIALIZER;
static int released;

#ifndef TEST_DRIVER_NO_STOP
CORVANE_EXPORT uint8_t CORVANE_REGCALL Stop_Device(void) {
    record("Stop_Device");
#ifdef TEST_DRIVER_HANGS_IN_STOP
    pthread_mutex_lock(&release_mutex);
    while (!released) {
        pthread_cond_wait(&release_changed, &release_mutex);
    }
    pthread_mutex_unlock(&release_mutex);
#endif
#ifdef TEST_DRIVER_STOP_FAILS
    return 0;
#else
    return 1;
#endif
}
#endif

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

/* Copies the log, taken while no call is being recorded, into buffer of size bytes. */
CORVANE_EXPORT void test_driver_copy_log(char* buffer, size_t size) {
    if (size == 0) {
        return;
    }
    pthread_mutex_lock(&log_mutex);
    snprintf(buffer, size, "%s", call_log);
    pthread_mutex_unlock(&log_mutex);
}

CORVANE_EXPORT void test_driver_clear_log(void) {
    pthread_mutex_lock(&log_mutex);
    call_log[0] = '\0';
    pthread_mutex_unlock(&log_mutex);
}

CORVANE_EXPORT uint8_t test_driver_send(const char* text) {
    return saved_callback((uint16_t)saved_index, text);
}

/* Lets a Stop_Device that waits return. */
CORVANE_EXPORT void test_driver_release(void) {
    pthread_mutex_lock(&release_mutex);
    released = 1;
    pthread_cond_broadcast(&release_changed);
    pthread_mutex_unlock(&release_mutex);
}

/* How many events the library's own thread has sent so far. */
CORVANE_EXPORT long test_driver_events_sent(void) {
    return atomic_load(&events_sent);
}

/* Ends the library's own thread, if it runs, and waits for it. */
CORVANE_EXPORT void test_driver_stop_sending(void) {
    if (atomic_load(&sender_running)) {
        atomic_store(&stop_sending, 1);
        pthread_join(sender, NULL);
        atomic_store(&sender_running, 0);
    }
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
