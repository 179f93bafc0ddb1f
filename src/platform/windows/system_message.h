#pragma once

#include <string>

namespace corvane {

// The system's text for a Win32 error code (GetLastError), in UTF-8, without the line
// break Windows ends it with; "error <code>" when the system has no text for it.
std::string SystemErrorText(unsigned long code);

}  // namespace corvane
