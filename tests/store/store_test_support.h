#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "engine/natural_order.h"
#include "store/device_model.h"
#include "support/temporary_folder.h"

namespace corvane::testing {

namespace fs = std::filesystem;

// Whether the file library makes symbolic links; MinGW's does not.
#ifdef _WIN32
inline constexpr bool kSymbolicLinks = false;
#else
inline constexpr bool kSymbolicLinks = true;
#endif

// A fixture file of tests/data/store.
inline fs::path StoreFixture(std::string_view relative) {
    const char* data = std::getenv("CORVANE_TEST_DATA");
    const fs::path root = data != nullptr ? fs::path(data) : fs::path(CORVANE_TEST_DATA_DIR);
    return root / "store" / relative;
}

inline std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

#ifdef _WIN32
// Makes file exactly size bytes long through the system's own calls. MinGW's
// ftruncate64, behind fs::resize_file, first walks the system's volumes, which crashes
// under Wine.
void ResizeFileThroughTheSystem(const fs::path& file, std::uintmax_t size);
#endif

// A file of the given size that takes no room on the disk: a hole of zero bytes.
inline void WriteSparseFile(const fs::path& file, std::uintmax_t size) {
    WriteFile(file, "");
#ifdef _WIN32
    ResizeFileThroughTheSystem(file, size);
#else
    fs::resize_file(file, size);
#endif
}

// `text` inside `depth` nested elements "<x>", as in a file made to break a reader that
// recurses.
inline std::string NestedElements(std::size_t depth, std::string_view text) {
    std::string xml;
    xml.reserve(depth * 7 + text.size());
    for (std::size_t i = 0; i < depth; ++i) {
        xml += "<x>";
    }
    xml += text;
    for (std::size_t i = 0; i < depth; ++i) {
        xml += "</x>";
    }
    return xml;
}

// The names in a folder, in natural order.
inline std::vector<std::string> FolderNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    SortNatural(names);
    return names;
}

// A device.xml with the given buttons, each "caption|id|image" becoming one element.
inline std::string DeviceXml(std::string_view name, const std::vector<std::string>& buttons) {
    std::string xml = "<device><information><name>" + std::string(name) +
                      "</name><manufacturer>Acme</manufacturer><image>remote.jpg</image>"
                      "<clientname>driver.so</clientname></information><buttons>";
    int id = 0;
    for (const std::string& caption : buttons) {
        ++id;
        xml += "<button caption=\"" + caption + "\" id=\"" + std::to_string(id) +
               "\" image=\"rectangle|0|0|10|10\"/>";
    }
    xml += "</buttons></device>";
    return xml;
}

// A template of buttons with the given ids, captions "Button <id>".
inline TCVDevice DeviceWithButtons(const std::vector<std::int32_t>& ids) {
    TCVDevice device;
    device.Name = "Remote";
    for (const std::int32_t id : ids) {
        TCVFilterDeviceButton& button = AppendTemplateButton(device);
        button.Caption = "Button " + std::to_string(id);
        button.ID = id;
        button.Image = "/devices/remote/button" + std::to_string(id) + ".jpg";
    }
    return device;
}

inline TCVProfile SeededProfile(const TCVDevice& device) {
    TCVProfile profile;
    SeedProfileButtons(device, profile);
    return profile;
}

}  // namespace corvane::testing
