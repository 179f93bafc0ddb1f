#include "platform/descriptor_limit.h"

#include <sys/resource.h>

#include <cerrno>
#include <string>
#include <system_error>

#include "platform/log.h"

namespace corvane {

bool RaiseDescriptorLimit(Log& log) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) {
        log.Write("cannot read the limit of open files: " + std::generic_category().message(errno));
        return false;
    }
    if (limit.rlim_cur == limit.rlim_max) {
        return true;
    }
    const rlim_t previous = limit.rlim_cur;
    limit.rlim_cur = limit.rlim_max;
    if (::setrlimit(RLIMIT_NOFILE, &limit) != 0) {
        log.Write("cannot raise the limit of open files above " + std::to_string(previous) + ": " +
                  std::generic_category().message(errno));
        return false;
    }
    return true;
}

}  // namespace corvane
