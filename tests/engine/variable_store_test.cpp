#include "engine/variable_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/variable_lookup.h"

namespace corvane {
namespace {

using ::testing::ElementsAre;

TEST(VariableStoreTest, StartsWithTheTwoInitialEntries) {
    VariableStore store;
    EXPECT_THAT(store.Entries(), ElementsAre("true=true", "coucou=non"));
    EXPECT_EQ(store.Value("true"), "true");
    EXPECT_EQ(store.Value("coucou"), "non");
    EXPECT_EQ(store.Value("other"), "");
    EXPECT_EQ(store.Value(""), "");
}

TEST(VariableStoreTest, NamesIgnoreLetterCaseAndSetReplacesInPlace) {
    VariableStore store;
    store.SetVariable("Mode", "on");
    store.SetVariable("Été", "chaud");
    EXPECT_EQ(store.Value("mode"), "on");
    EXPECT_EQ(store.Value("ÉTÉ"), "chaud");
    EXPECT_EQ(store.Value("été"), "chaud");

    store.SetVariable("MODE", "off");
    EXPECT_THAT(store.Entries(), ElementsAre("true=true", "coucou=non", "MODE=off", "Été=chaud"));
}

TEST(VariableStoreTest, CaseFoldingFollowsUnicodeRules) {
    const CaseFolder folder("C.UTF-8");
    EXPECT_TRUE(folder.Equal("ÉTÉ", "été"));
    EXPECT_TRUE(folder.Equal("ΣΊΣΥΦΟΣ", "σίσυφος"));
    EXPECT_TRUE(folder.Equal("ς", "Σ"));
    EXPECT_FALSE(folder.Equal("e", "é"));
    // Bytes that are not UTF-8 are compared as they are.
    EXPECT_TRUE(folder.Equal("A\xff", "a\xff"));
    EXPECT_FALSE(folder.Equal("\xc3", "\xe3"));
}

TEST(VariableStoreTest, EmptyValueOrDestroyRemovesTheFirstEntry) {
    VariableStore store;
    store.SetVariable("x", "1");
    store.SetVariable("X", "");
    EXPECT_FALSE(store.Contains("x"));

    store.DestroyVariable("missing");
    store.DestroyVariable("TRUE");
    EXPECT_THAT(store.Entries(), ElementsAre("coucou=non"));
}

TEST(VariableStoreTest, EqualsSignsInValuesAndNames) {
    VariableStore store;
    store.SetVariable("x", "a=b");
    EXPECT_EQ(store.Value("x"), "a=b");

    // A name holding "=" matches no entry; its entry reads as the text before the "=".
    store.SetVariable("a=b", "c");
    EXPECT_EQ(store.Value("a=b"), "");
    EXPECT_EQ(store.Value("a"), "b=c");
    store.SetVariable("a=b", "d");
    EXPECT_THAT(store.Entries(), ElementsAre("true=true", "coucou=non", "x=a=b", "a=b=c", "a=b=d"));

    // The first "a" wins; once it is gone the next one shows.
    store.DestroyVariable("a");
    EXPECT_EQ(store.Value("a"), "b=d");
}

TEST(VariableStoreTest, IncrementConvertsAndWrapsAt32Bits) {
    const struct {
        const char* before;  // nullptr: the variable is missing
        std::string_view amount;
        std::string expected;
    } cases[] = {
        {nullptr, "1", "1"},
        {"abc", "1", "1"},
        {"2147483647", "1", "-2147483648"},
        {"-2147483648", "-1", "2147483647"},
        {"10", "x", "10"},
        {"10", "$10", "26"},
        {"5", "-5", "0"},  // a zero result is kept as "0", not removed
    };
    for (const auto& c : cases) {
        VariableStore store;
        if (c.before != nullptr) {
            store.SetVariable("n", c.before);
        }
        store.IncrementVariable("N", c.amount);
        EXPECT_EQ(store.Value("n"), c.expected)
            << (c.before ? c.before : "(missing)") << " + " << c.amount;
    }
}

TEST(VariableStoreTest, ConcurrentIncrementsNeverLoseACount) {
    VariableStore store;
    constexpr int kThreads = 4;
    constexpr int kIncrements = 20000;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&store, t] {
            for (int i = 0; i < kIncrements; ++i) {
                store.IncrementVariable("counter", "1");
                store.SetVariable("thread" + std::to_string(t), std::to_string(i + 1));
                (void)store.Value("counter");
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(store.Value("counter"), std::to_string(kThreads * kIncrements));
    EXPECT_EQ(store.Value("thread3"), std::to_string(kIncrements));
}

class FixedSpecialVariables final : public SpecialVariableSource {
  public:
    std::vector<std::string> asked;
    std::string GetSpecialVariableValue(std::string_view name) override {
        asked.emplace_back(name);
        return "special";
    }
};

TEST(VariableLookupTest, SpecialNamesNeverReachTheStore) {
    VariableStore store;
    FixedSpecialVariables special;
    const VariableLookup lookup(store, special);

    store.SetVariable("!x!", "1");
    EXPECT_EQ(lookup.GetVariableValue("!x!"), "special");
    EXPECT_EQ(lookup.GetVariableValue("true"), "true");
    EXPECT_EQ(lookup.GetVariableValue(""), "");
    EXPECT_THAT(special.asked, ElementsAre("!x!"));

    NoSpecialVariables none;
    EXPECT_EQ(VariableLookup(store, none).GetVariableValue("!x!"), "");
}

}  // namespace
}  // namespace corvane
