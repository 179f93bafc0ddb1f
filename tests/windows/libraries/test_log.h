/*
 * Shared by the Windows test libraries: each appends one line per call it receives
 * to the file named by the environment variable CORVANE_TEST_LOG (nothing when it is
 * unset), so that a test can check which calls came, with which values, and in which
 * order, also across processes and across the driver and the plug-in. Lines from
 * several threads are written whole, one at a time.
 */
#ifndef CORVANE_TEST_WINDOWS_LOG_H
#define CORVANE_TEST_WINDOWS_LOG_H

#include <windows.h>

#include <stdarg.h>
#include <stdio.h>

static void test_log(const char* format, ...) {
    char path[MAX_PATH];
    char line[1024];
    va_list arguments;
    HANDLE file;
    DWORD length = GetEnvironmentVariableA("CORVANE_TEST_LOG", path, sizeof path);
    DWORD written = 0;
    int size;
    if (length == 0 || length >= sizeof path) {
        return;
    }
    va_start(arguments, format);
    size = vsnprintf(line, sizeof line - 1, format, arguments);
    va_end(arguments);
    if (size < 0) {
        return;
    }
    if ((size_t)size > sizeof line - 2) {
        size = (int)(sizeof line - 2);
    }
    line[size] = '\n';
    /* Opened for appending only, so each whole line goes to the end of the file. */
    file = CreateFileA(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                       OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) {
        return;
    }
    WriteFile(file, line, (DWORD)size + 1, &written, NULL);
    CloseHandle(file);
}

#endif /* CORVANE_TEST_WINDOWS_LOG_H */
