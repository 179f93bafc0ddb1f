/* A library that loads but exports none of the plug-in functions. */
#include "test_plugin_log.h"

int test_plugin_bare_helper(void);

int test_plugin_bare_helper(void) {
    return 1;
}
