#pragma once

#include <string>

#include "actions/window_queries.h"

namespace corvane::win32 {

class ProcessQueries;

// The foreground window with its title, class name and executable, asked of user32
// afresh on every call; texts are UTF-8. Safe to use from several threads.
class Win32WindowQueries final : public WindowQueries {
  public:
    // processes must outlive this object.
    explicit Win32WindowQueries(ProcessQueries& processes) : processes_(processes) {}

    WindowHandle CurrentWindow() override;
    std::string WindowProcessFileName(WindowHandle window) override;
    // The whole title; the reader of the special variables cuts it.
    std::string WindowTitle(WindowHandle window) override;
    std::string WindowClassName(WindowHandle window) override;

  private:
    ProcessQueries& processes_;
};

}  // namespace corvane::win32
