#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "support/temporary_folder.h"

namespace corvane::testing {

// A temporary base folder with a Devices tree, removed with the object.
class DeviceTree {
  public:
    const std::filesystem::path& Base() const { return base_.Path(); }

    // A device folder with device.xml naming the given driver library (copied into the
    // folder) and buttons 1, 2 and 3.
    std::filesystem::path AddDevice(const std::string& folder, const std::string& name,
                                    const std::filesystem::path& driver) {
        const std::filesystem::path device = Base() / "Devices" / folder;
        std::filesystem::create_directories(device / "profiles");
        std::filesystem::copy_file(driver, device / "driver.so");
        Write(device / "device.xml",
              "<device><information><name>" + name +
                  "</name><clientname>driver.so</clientname></information><buttons>"
                  "<button caption=\"One\" id=\"1\" image=\"rectangle|0|0|1|1\"/>"
                  "<button caption=\"Two\" id=\"2\" image=\"rectangle|0|0|1|1\"/>"
                  "<button caption=\"Three\" id=\"3\" image=\"rectangle|0|0|1|1\"/>"
                  "</buttons></device>");
        return device;
    }

    // A profile file whose buttons hold the given button elements' inner XML.
    void AddProfile(const std::string& folder, const std::string& file, const std::string& caption,
                    const std::string& buttons) {
        Write(Base() / "Devices" / folder / "profiles" / file,
              "<corvaneconfiguration><profile caption=\"" + caption + "\"><buttons>" + buttons +
                  "</buttons></profile></corvaneconfiguration>");
    }

    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

  private:
    TemporaryFolder base_;
};

// One button element of a profile file, with one pressed action.
inline std::string ButtonXml(int id, const std::string& pressedCommand, bool filtered = false) {
    return "<button id=\"" + std::to_string(id) + "\" caption=\"\" filtered=\"" +
           (filtered ? "true" : "false") +
           "\"><action eventtype=\"pressed\" type=\"0\" caption=\"\" indentation=\"0\">" +
           pressedCommand + "</action></button>";
}

}  // namespace corvane::testing
