#include "mixer/test_alsa_card.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace corvane::testing {

TestAlsaCard::TestAlsaCard(std::string_view state, const std::string& parent)
    : folder_("corvane-mixer-", parent), path_((folder_.Path() / "card.state").string()) {
    std::ofstream(path_) << state;
    setenv("CORVANE_TEST_MIXER_STATE", path_.c_str(), 1);
}

TestAlsaCard::~TestAlsaCard() {
    unsetenv("CORVANE_TEST_MIXER_STATE");
}

std::vector<long> TestAlsaCard::Values(std::string_view name) const {
    std::ifstream file(path_);
    std::string line;
    while (std::getline(file, line)) {
        std::istringstream fields(line);
        std::string type;
        unsigned int count = 0;
        fields >> type >> count;
        if (type.starts_with('!')) {
            type.erase(0, 1);
        }
        long skipped = 0;
        if (type == "int") {
            fields >> skipped >> skipped;  // range
        } else if (type == "enum") {
            unsigned int items = 0;
            fields >> items;
            std::string item;
            for (unsigned int i = 0; i < items; ++i) {
                fields >> item;
            }
        }
        std::vector<long> values(count);
        for (long& value : values) {
            fields >> value;
        }
        std::string rest;
        std::getline(fields >> std::ws, rest);
        if (rest == name) {
            return values;
        }
    }
    return {};
}

void TestAlsaCard::Unplug() const {
    std::filesystem::remove(path_);
}

}  // namespace corvane::testing
