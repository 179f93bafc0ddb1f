#pragma once

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/action.h"
#include "engine/system_variable.h"
#include "platform/dynamic_library.h"
#include "platform/path_text.h"
#include "support/temporary_folder.h"

namespace corvane {

inline void PrintTo(const TCVSystemVariable& row, std::ostream* out) {
    *out << "{" << row.Name << ", " << row.Description << ", " << row.Source << "}";
}

inline void PrintTo(const TCVAction& action, std::ostream* out) {
    *out << "{" << int{action.Kind} << ", " << action.Caption << ", " << action.Command << ", "
         << int{action.Indentation} << ", " << action.Image << "}";
}

namespace testing {

// The ending of the system's library files (".so", ".dll"), which marks a plug-in.
inline std::string Ending() {
    return std::string(DynamicLibraryEnding());
}

// A temporary base folder with an empty Plugins sub-folder, removed with the object.
class TemporaryPluginFolder {
  public:
    TemporaryPluginFolder() { std::filesystem::create_directory(Plugins()); }

    const std::filesystem::path& Base() const { return base_.Path(); }
    std::filesystem::path Plugins() const { return Base() / "Plugins"; }
    std::string PathOf(const std::string& name) const {
        return PathText(Plugins() / TextPath(name));
    }

    // A copy of a test plug-in built alongside the tests, under the given name.
    void AddLibrary(const char* builtLibrary, const std::string& name) const {
        std::filesystem::copy_file(builtLibrary, Plugins() / name);
    }
    void AddFile(const std::string& name, const std::string& content) const {
        std::ofstream(Plugins() / name) << content;
    }
    void AddDirectory(const std::string& name) const {
        std::filesystem::create_directory(Plugins() / name);
    }
#ifndef _WIN32
    void AddFifo(const std::string& name) const {
        if (mkfifo(PathOf(name).c_str(), 0600) != 0) {
            throw std::runtime_error("cannot create a FIFO");
        }
    }
#endif
    void AddLink(const std::string& name, const std::string& target) const {
        std::filesystem::create_symlink(target, Plugins() / name);
    }

  private:
    TemporaryFolder base_{"corvane-plugins-"};
};

// Points the test plug-ins' call log at a file for the object's lifetime. Create it
// before any thread that may call into a plug-in is started.
class PluginCallLog {
  public:
    explicit PluginCallLog(std::filesystem::path file) : file_(std::move(file)) {
#ifdef _WIN32
        _putenv_s("CORVANE_TEST_PLUGIN_LOG", file_.string().c_str());
#else
        setenv("CORVANE_TEST_PLUGIN_LOG", file_.c_str(), 1);
#endif
    }
    ~PluginCallLog() {
#ifdef _WIN32
        _putenv_s("CORVANE_TEST_PLUGIN_LOG", "");
#else
        unsetenv("CORVANE_TEST_PLUGIN_LOG");
#endif
    }
    PluginCallLog(const PluginCallLog&) = delete;
    PluginCallLog& operator=(const PluginCallLog&) = delete;

    // The lines logged since the previous call.
    std::vector<std::string> TakeNew() {
        std::ifstream in(file_);
        std::vector<std::string> lines;
        std::size_t index = 0;
        for (std::string line; std::getline(in, line); ++index) {
            if (index >= taken_) {
                lines.push_back(line);
            }
        }
        taken_ = index;
        return lines;
    }

  private:
    std::filesystem::path file_;
    std::size_t taken_ = 0;
};

}  // namespace testing
}  // namespace corvane
