#include <corvane/plugin.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "plugins/counted_texts.h"
#include "plugins/plugin_header_check.h"

namespace corvane {
namespace {

// The records as C++ sees them: native pointers in the order of the contract.
constexpr std::size_t kPointer = sizeof(void*);
static_assert(sizeof(TCRVNP_StartRecord) == 5 * kPointer);
static_assert(offsetof(TCRVNP_StartRecord, Name) == 0);
static_assert(offsetof(TCRVNP_StartRecord, Author) == kPointer);
static_assert(offsetof(TCRVNP_StartRecord, Description) == 2 * kPointer);
static_assert(offsetof(TCRVNP_StartRecord, VariableNames) == 3 * kPointer);
static_assert(offsetof(TCRVNP_StartRecord, VariableDescriptions) == 4 * kPointer);
static_assert(sizeof(TChooseActionRecord) == 3 * kPointer);
static_assert(offsetof(TChooseActionRecord, Command) == 0);
static_assert(offsetof(TChooseActionRecord, Caption) == kPointer);
static_assert(offsetof(TChooseActionRecord, Image) == 2 * kPointer);
static_assert(offsetof(CorvaneTextArrayOf3, Count) == CRVNP_TEXT_ARRAY_HEADER_SIZE - 4);
static_assert(offsetof(CorvaneTextArrayOf3, Items) == CRVNP_TEXT_ARRAY_HEADER_SIZE);

TEST(PluginHeaderTest, CAndCppCompilersAgreeOnTheLayouts) {
    CorvanePluginLayout c{};
    corvane_plugin_layout_in_c(&c);
    const struct {
        const char* what;
        std::size_t inC;
        std::size_t inCpp;
    } cases[] = {
        {"pointer", c.pointer_size, kPointer},
        {"start record", c.start_record_size, sizeof(TCRVNP_StartRecord)},
        {"Name", c.start_name, offsetof(TCRVNP_StartRecord, Name)},
        {"Author", c.start_author, offsetof(TCRVNP_StartRecord, Author)},
        {"Description", c.start_description, offsetof(TCRVNP_StartRecord, Description)},
        {"VariableNames", c.start_variable_names, offsetof(TCRVNP_StartRecord, VariableNames)},
        {"VariableDescriptions", c.start_variable_descriptions,
         offsetof(TCRVNP_StartRecord, VariableDescriptions)},
        {"choose record", c.choose_record_size, sizeof(TChooseActionRecord)},
        {"Command", c.choose_command, offsetof(TChooseActionRecord, Command)},
        {"Caption", c.choose_caption, offsetof(TChooseActionRecord, Caption)},
        {"Image", c.choose_image, offsetof(TChooseActionRecord, Image)},
        {"Items", c.text_array_items, offsetof(CorvaneTextArrayOf3, Items)},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(each.inC, each.inCpp) << each.what;
    }
}

TEST(PluginHeaderTest, CountedArrayBuiltInCHasItsCountsInFrontOfTheElements) {
    CorvanePluginLayout c{};
    corvane_plugin_layout_in_c(&c);
    std::int32_t count = 0;
    std::int32_t references = 0;
    const auto* items = reinterpret_cast<const unsigned char*>(c.sample_items);
    std::memcpy(&count, items - 4, sizeof count);
    std::memcpy(&references, items - 8, sizeof references);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(references, -1);

    ASSERT_EQ(CountedLength(c.sample_items), 3U);
    EXPECT_EQ(CountedText(c.sample_items, 0), "a");
    EXPECT_EQ(CountedText(c.sample_items, 2), "c");
}

}  // namespace
}  // namespace corvane
