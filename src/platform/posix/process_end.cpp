#include "platform/process_end.h"

#include <unistd.h>

namespace corvane {

void EndProcessNow(int status) {
    _exit(status);
}

}  // namespace corvane
