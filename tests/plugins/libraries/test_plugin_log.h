/*
 * Shared by the test plug-ins: each appends one line per call it receives to the file
 * named by the environment variable CORVANE_TEST_PLUGIN_LOG (nothing when unset), as
 * "<library file name> <event>" or "<library file name> <event> [<argument>]". The
 * library file name is the one it was loaded from, so one build copied under several
 * names tells the copies apart. Loading and unloading are logged too.
 */
#ifndef CORVANE_TEST_PLUGIN_LOG_H
#define CORVANE_TEST_PLUGIN_LOG_H

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

static const char test_plugin_marker = 0;

/* The file name, without folder, from which this library was loaded. */
static const char* test_plugin_file_name(void) {
    const char* path;
    const char* slash;
#ifdef _WIN32
    static char buffer[MAX_PATH];
    HMODULE module = NULL;
    if (!GetModuleHandleExA(
            GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
            &test_plugin_marker, &module) ||
        GetModuleFileNameA(module, buffer, sizeof buffer) == 0) {
        return "?";
    }
    path = buffer;
    slash = strrchr(path, '\\');
#else
    Dl_info info;
    if (dladdr(&test_plugin_marker, &info) == 0 || info.dli_fname == NULL) {
        return "?";
    }
    path = info.dli_fname;
    slash = strrchr(path, '/');
#endif
    return slash != NULL ? slash + 1 : path;
}

/* Appends one line in one write. Windows' C runtime appends by seeking to the end
 * and then writing, so lines written at once by several threads could overwrite one
 * another: there the file is opened for appending only, and the writes of all test
 * plug-ins are taken in turn under one named mutex, since appending is atomic per
 * write only where the file system makes it so (a folder that the test guest shares
 * with its host tore lines apart). */
static void test_plugin_log(const char* event, const char* argument) {
    const char* path = getenv("CORVANE_TEST_PLUGIN_LOG");
    char line[1024];
    int length;
    if (path == NULL || path[0] == '\0') {
        return;
    }
    if (argument != NULL) {
        length =
            snprintf(line, sizeof line, "%s %s [%s]\n", test_plugin_file_name(), event, argument);
    } else {
        length = snprintf(line, sizeof line, "%s %s\n", test_plugin_file_name(), event);
    }
    if (length < 0 || (size_t)length >= sizeof line) {
        return;
    }
#ifdef _WIN32
    {
        DWORD written = 0;
        HANDLE turn = CreateMutexA(NULL, FALSE, "Local\\corvane-test-plugin-log");
        HANDLE log;
        if (turn != NULL) {
            WaitForSingleObject(turn, INFINITE);
        }
        log = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                          OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
        if (log != INVALID_HANDLE_VALUE) {
            WriteFile(log, line, (DWORD)length, &written, NULL);
            CloseHandle(log);
        }
        if (turn != NULL) {
            ReleaseMutex(turn);
            CloseHandle(turn);
        }
    }
#else
    {
        FILE* log = fopen(path, "a");
        if (log == NULL) {
            return;
        }
        fwrite(line, 1, (size_t)length, log);
        fclose(log);
    }
#endif
}

__attribute__((constructor)) static void test_plugin_loaded(void) {
    test_plugin_log("Loaded", NULL);
}

__attribute__((destructor)) static void test_plugin_unloaded(void) {
    test_plugin_log("Unloaded", NULL);
}

#endif /* CORVANE_TEST_PLUGIN_LOG_H */
