#include "platform/descriptor_limit.h"

namespace corvane {

// Windows has no per-process limit of open handles to raise.
bool RaiseDescriptorLimit(Log& /*log*/) {
    return true;
}

}  // namespace corvane
