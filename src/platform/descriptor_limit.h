#pragma once

namespace corvane {

class Log;

// Raises this process's soft limit of open descriptors to its hard limit. Every
// device driver and every connection holds descriptors, and at the customary soft
// limit of 1024 a machine with many devices runs out of them, after which pipes
// cannot be made and programs no longer start. Programs started later get the
// customary limit back (StartDetached). Tells the log when the limit cannot be
// raised; false then.
bool RaiseDescriptorLimit(Log& log);

}  // namespace corvane
