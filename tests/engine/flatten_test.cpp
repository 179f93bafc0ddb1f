#include "engine/flatten.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/commands.h"

namespace corvane {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Script lines named by their role; the store holds t=1, so "t is 1" is true.
TCVAction Act(std::string caption, std::uint8_t indentation) {
    return {kActionKind, caption, "variable-set|" + caption + "|1", indentation, ""};
}
TCVAction If(bool result, std::uint8_t indentation, std::string caption = "if") {
    return {kConditionKind, caption,
            result ? "condition-ifif|t|1|False" : "condition-ifif|t|0|False", indentation, ""};
}
TCVAction ElseIf(bool result, std::uint8_t indentation) {
    return {kConditionKind, "elseif",
            result ? "condition-ifif|t|1|True" : "condition-ifif|t|0|True", indentation, ""};
}
TCVAction Else(std::uint8_t indentation) {
    return {kConditionKind, "Else", std::string(commands::kPlainElse), indentation, ""};
}

std::vector<std::string> Captions(const TCVActionArray& lines) {
    std::vector<std::string> captions;
    for (const TCVAction& line : lines) {
        captions.push_back(line.Caption);
    }
    return captions;
}

class FlattenTest : public ::testing::Test {
  protected:
    FlattenTest() { store.SetVariable("t", "1"); }

    std::vector<std::string> Flatten(const TCVActionArray& script) {
        TCVActionArray output{Act("stale", 0)};
        FlattenScript(script, output, 0, lookup);
        return Captions(output);
    }

    VariableStore store;
    NoSpecialVariables special;
    VariableLookup lookup{store, special};
};

TEST_F(FlattenTest, ResolvesConditionsIndentationAndElseChains) {
    const struct {
        const char* name;
        TCVActionArray script;
        std::vector<std::string> expected;
    } cases[] = {
        {"if taken, else skipped",
         {If(true, 0), Act("X", 1), Else(0), Act("Y", 1), Act("Z", 0)},
         {"X", "Z"}},
        {"if not taken, else runs",
         {If(false, 0), Act("X", 1), Else(0), Act("Y", 1), Act("Z", 0)},
         {"Y", "Z"}},
        {"else-if chain runs its first true line",
         {If(false, 0), Act("X", 1), ElseIf(true, 0), Act("Y", 1), Else(0), Act("W", 1)},
         {"Y"}},
        {"false condition does not start a new chain",
         {If(true, 0), Act("X", 1), If(false, 0), Act("Y", 1), Else(0), Act("W", 1)},
         {"X"}},
        {"plain action clears the taken flag",
         {If(true, 0), Act("X", 1), Act("Z", 0), If(false, 0), Act("Y", 1), Else(0), Act("W", 1)},
         {"X", "Z", "W"}},
        {"deeper line without a condition never runs", {Act("X", 0), Act("Y", 1)}, {"X"}},
        {"block runs only its own level",
         {If(true, 0), Act("X", 1), Act("Y", 2), Act("Z", 1)},
         {"X", "Z"}},
        {"nested true conditions",
         {If(true, 0), If(true, 1), Act("X", 2), Act("Y", 1)},
         {"X", "Y"}},
        {"nested false condition", {If(true, 0), If(false, 1), Act("X", 2), Act("Y", 1)}, {"Y"}},
        {"else first in a script is an ordinary condition", {Else(0), Act("X", 1)}, {"X"}},
        {"condition with an empty block still takes the chain",
         {If(true, 0), Else(0), Act("Y", 1)},
         {}},
        {"inert kinds are skipped",
         {TCVAction{2, "inert", "variable-set|a|1", 0, ""}, Act("X", 0)},
         {"X"}},
        {"Kind 1 that is not a condition is false",
         {TCVAction{kConditionKind, "odd", "variable-set|t|1", 0, ""}, Act("X", 1), Act("Y", 0)},
         {"Y"}},
        {"Kind 0 condition is passed on as an action",
         {TCVAction{kActionKind, "cond-as-action", "condition-ifif|t|1|False", 0, ""}},
         {"cond-as-action"}},
        {"empty script", {}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(Flatten(c.script), ElementsAreArray(c.expected)) << c.name;
    }
}

TEST_F(FlattenTest, NestsAsDeepAsTheIndentationAllows) {
    TCVActionArray script;
    for (int level = 0; level <= 255; ++level) {
        script.push_back(If(true, static_cast<std::uint8_t>(level)));
    }
    script.push_back(Act("deepest", 255));
    EXPECT_THAT(Flatten(script), ElementsAre("deepest"));
}

TEST_F(FlattenTest, OutputHoldsIndependentCopiesOfActionLines) {
    TCVActionArray script{Act("X", 0)};
    TCVActionArray output;
    FlattenScript(script, output, 0, lookup);
    script[0].Command = "changed";
    ASSERT_EQ(output.size(), 1U);
    EXPECT_EQ(output[0], Act("X", 0));
}

TEST_F(FlattenTest, ChangingTrueDisablesThePlainElse) {
    store.SetVariable("true", "no");
    EXPECT_THAT(Flatten({If(false, 0), Act("X", 1), Else(0), Act("Y", 1)}), IsEmpty());
}

TEST_F(FlattenTest, ConditionsMatchFieldsExactly) {
    store.SetVariable("word", "Yes");
    const struct {
        std::string command;
        bool expected;
    } cases[] = {
        {"condition-ifif|word|Yes|False", true},  {"condition-ifif|WORD|Yes", true},
        {"condition-ifif|word|yes|False", false}, {"condition-ifif|word||False", false},
        {"condition-ifif||Yes|False", false},     {"condition-ifif|missing|", false},
        {"condition-ifnot|word|No|False", true},  {"condition-ifnot|word|Yes|False", false},
        {"condition-ifnot|||False", false},  // empty equals empty
        {"condition-ifnot|word||False", true},    {"condition-ifnot|missing||False", false},
        {"condition-iff|word|Yes", false},        {"", false},
    };
    for (const auto& c : cases) {
        const TCVAction line{kConditionKind, "", c.command, 0, ""};
        EXPECT_EQ(EvaluateCondition(line, lookup), c.expected) << c.command;
    }
}

class CountingSpecialVariables final : public SpecialVariableSource {
  public:
    int reads = 0;
    std::string GetSpecialVariableValue(std::string_view) override {
        ++reads;
        return "x";
    }
};

TEST(FlattenSpecialTest, SkippedElseLinesAreStillEvaluated) {
    VariableStore store;
    CountingSpecialVariables special;
    const VariableLookup lookup(store, special);
    const TCVActionArray script{
        {kConditionKind, "", "condition-ifif|!a!|x|False", 0, ""},
        {kActionKind, "X", "variable-set|X|1", 1, ""},
        {kConditionKind, "", "condition-ifif|!b!|x|True", 0, ""},
        {kActionKind, "Y", "variable-set|Y|1", 1, ""},
    };
    TCVActionArray output;
    FlattenScript(script, output, 0, lookup);
    EXPECT_THAT(Captions(output), ElementsAre("X"));
    EXPECT_EQ(special.reads, 2);
}

}  // namespace
}  // namespace corvane
