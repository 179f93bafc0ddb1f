#pragma once

#include <windows.h>

#include <string_view>

#include "actions/program_launching.h"

namespace corvane {
class Log;
}

namespace corvane::win32 {

// Opens programs and documents through the shell's "open" verb (ShellExecuteA), shown
// normally, so that a document opens in the program the user associated with it.
// The shell's own messages (an error box, a choice of program) belong to the owner
// window. Texts are UTF-8 and converted to the ANSI code page. A file that cannot be
// opened is told to the log with the shell's reason, never with the parameters.
class ShellProgramLaunching final : public ProgramLaunching {
  public:
    // log must outlive this object; owner may be null.
    ShellProgramLaunching(Log& log, HWND owner) : log_(log), owner_(owner) {}

    // Empty parameters and directory are passed as empty texts: no parameters, and
    // the shell's default working folder.
    void ExecuteProgram(std::string_view file, std::string_view parameters,
                        std::string_view directory) override;
    // Passes no parameters and no working folder at all.
    void ExecuteCommand(std::string_view command) override;

  private:
    void Open(std::string_view file, const std::string_view* parameters,
              const std::string_view* directory);

    Log& log_;
    const HWND owner_;
};

// Why ShellExecuteA failed, from its result (a number up to 32).
std::string_view ShellErrorText(INT_PTR result);

}  // namespace corvane::win32
