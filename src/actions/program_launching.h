#pragma once

#include <string_view>

namespace corvane {

// Starts programs and opens documents. Needs no desktop: it works headless too.
class ProgramLaunching {
  public:
    virtual ~ProgramLaunching() = default;

    // Opens a program or document with parameters in a working folder; each may be empty.
    virtual void ExecuteProgram(std::string_view file, std::string_view parameters,
                                std::string_view directory) = 0;
    // Opens a program or document without parameters or folder.
    virtual void ExecuteCommand(std::string_view command) = 0;
};

}  // namespace corvane
