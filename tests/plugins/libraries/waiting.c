/*
 * A plug-in whose action "wait" does not return until the test releases it, as a
 * plug-in that hangs would never return. The test reaches its two hooks through the
 * library the host has loaded.
 */
#include <corvane/plugin.h>
#include <pthread.h>
#include <string.h>

#include "test_plugin_log.h"

static pthread_mutex_t mutex = PTHREAD_MUTEX_INITIALIZER;
static pthread_cond_t changed = PTHREAD_COND_INITIALIZER;
static int waiting;
static int released;

uint8_t CORVANE_STDCALL CRVNP_Start(TCRVNP_StartRecord* record) {
    test_plugin_log("Start", NULL);
    record->Name = "Waiting";
    record->Author = "Corvane tests";
    record->Description = "An action that waits for the test";
    return 1;
}

void CRVNP_Stop(void) {
    test_plugin_log("Stop", NULL);
}

void CORVANE_REGCALL CRVNP_ExecuteAction(const char* text) {
    test_plugin_log("Execute", text);
    if (strcmp(text, "wait") != 0) {
        return;
    }
    pthread_mutex_lock(&mutex);
    waiting = 1;
    pthread_cond_broadcast(&changed);
    while (!released) {
        pthread_cond_wait(&changed, &mutex);
    }
    waiting = 0;
    pthread_mutex_unlock(&mutex);
}

/* Test hooks. */

/* Returns once an action waits. */
CORVANE_EXPORT void test_plugin_wait_until_waiting(void) {
    pthread_mutex_lock(&mutex);
    while (!waiting) {
        pthread_cond_wait(&changed, &mutex);
    }
    pthread_mutex_unlock(&mutex);
}

/* Lets every waiting action return, and later ones not wait. */
CORVANE_EXPORT void test_plugin_release(void) {
    pthread_mutex_lock(&mutex);
    released = 1;
    pthread_cond_broadcast(&changed);
    pthread_mutex_unlock(&mutex);
}
