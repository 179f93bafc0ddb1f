#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/temporary_folder.h"

namespace corvane::testing {

// A temporary base folder laid out like the folder of corvane.exe: a folder under
// Devices for each device, with device.xml, the driver library and its profiles, and
// the Plugins folder. Removed with the object.
class BaseFolder {
  public:
    BaseFolder() { std::filesystem::create_directories(Path() / "Plugins"); }

    const std::filesystem::path& Path() const { return base_.Path(); }

    // A device folder whose device.xml names the driver library, copied into it as
    // driver.dll, and has the buttons 1, 2 and 3.
    void AddDevice(const std::string& folder, const std::string& name,
                   const std::filesystem::path& driver) {
        const std::filesystem::path device = Path() / "Devices" / folder;
        std::filesystem::create_directories(device / "profiles");
        std::filesystem::copy_file(driver, device / "driver.dll");
        Write(device / "device.xml",
              "<device><information><name>" + name +
                  "</name><clientname>driver.dll</clientname></information><buttons>"
                  "<button caption=\"One\" id=\"1\" image=\"rectangle|0|0|1|1\"/>"
                  "<button caption=\"Two\" id=\"2\" image=\"rectangle|0|0|1|1\"/>"
                  "<button caption=\"Three\" id=\"3\" image=\"rectangle|0|0|1|1\"/>"
                  "</buttons></device>");
    }

    // A profile file whose buttons element holds the given button elements.
    void AddProfile(const std::string& folder, const std::string& file, const std::string& caption,
                    const std::string& buttons) {
        Write(Path() / "Devices" / folder / "profiles" / file,
              "<corvaneconfiguration><profile caption=\"" + caption + "\"><buttons>" + buttons +
                  "</buttons></profile></corvaneconfiguration>");
    }

    // A plug-in library copied into Plugins\ under the given file name.
    void AddPlugin(const std::filesystem::path& library, const std::string& fileName) {
        std::filesystem::copy_file(library, Path() / "Plugins" / fileName);
    }

    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

  private:
    TemporaryFolder base_{"corvane-test-"};
};

// One line of a script: an action (kind 0) or a condition (kind 1) at its indentation.
struct ScriptLine {
    int kind;
    int indentation;
    std::string command;
};

// One button element of a profile file with a pressed script.
inline std::string ButtonXml(int id, const std::vector<ScriptLine>& pressed,
                             bool filtered = false) {
    std::string xml = "<button id=\"" + std::to_string(id) + "\" caption=\"\" filtered=\"" +
                      (filtered ? "true" : "false") + "\">";
    for (const ScriptLine& line : pressed) {
        xml += "<action eventtype=\"pressed\" type=\"" + std::to_string(line.kind) +
               "\" caption=\"\" indentation=\"" + std::to_string(line.indentation) + "\">" +
               line.command + "</action>";
    }
    return xml + "</button>";
}

// The lines of a log file written by the test libraries; none when it does not exist.
inline std::vector<std::string> LogLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

}  // namespace corvane::testing
