#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace corvane::testing {

// A temporary base folder with a Devices tree, removed with the object.
class DeviceTree {
  public:
    DeviceTree() {
        std::random_device random;
        while (base_.empty()) {
            const std::filesystem::path candidate =
                std::filesystem::temp_directory_path() /
                ("corvane-" + std::to_string(random()) + std::to_string(random()));
            if (std::filesystem::create_directory(candidate)) {
                base_ = candidate;
            }
        }
    }
    ~DeviceTree() {
        std::error_code ignored;
        std::filesystem::remove_all(base_, ignored);
    }
    DeviceTree(const DeviceTree&) = delete;
    DeviceTree& operator=(const DeviceTree&) = delete;

    const std::filesystem::path& Base() const { return base_; }

    // A device folder with device.xml naming the given driver library (copied into the
    // folder) and buttons 1, 2 and 3.
    std::filesystem::path AddDevice(const std::string& folder, const std::string& name,
                                    const std::filesystem::path& driver) {
        const std::filesystem::path device = base_ / "Devices" / folder;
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
        Write(base_ / "Devices" / folder / "profiles" / file,
              "<corvaneconfiguration><profile caption=\"" + caption + "\"><buttons>" + buttons +
                  "</buttons></profile></corvaneconfiguration>");
    }

    static void Write(const std::filesystem::path& file, const std::string& text) {
        std::ofstream(file, std::ios::binary) << text;
    }

  private:
    std::filesystem::path base_;
};

// One button element of a profile file, with one pressed action.
inline std::string ButtonXml(int id, const std::string& pressedCommand, bool filtered = false) {
    return "<button id=\"" + std::to_string(id) + "\" caption=\"\" filtered=\"" +
           (filtered ? "true" : "false") +
           "\"><action eventtype=\"pressed\" type=\"0\" caption=\"\" indentation=\"0\">" +
           pressedCommand + "</action></button>";
}

}  // namespace corvane::testing
