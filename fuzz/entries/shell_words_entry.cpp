#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actions/process/launch_plan.h"
#include "actions/process/shell_words.h"
#include "entries/fuzz_check.h"
#include "entries/fuzz_entries.h"
#include "entries/input_text.h"

namespace corvane::fuzz {
namespace {

using Words = std::vector<std::string>;

// A file that is surely an executable: the program running this.
constexpr std::string_view kExecutable = "/proc/self/exe";

std::string SingleQuoted(std::string_view word) {
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    quoted += '\'';
    return quoted;
}

std::string DoubleQuoted(std::string_view word) {
    std::string quoted = "\"";
    for (const char c : word) {
        if (c == '$' || c == '`' || c == '"' || c == '\\') {
            quoted += '\\';
        }
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

template <typename Quote>
std::string Joined(const Words& words, Quote quote) {
    std::string text;
    for (const std::string& word : words) {
        if (!text.empty()) {
            text += ' ';
        }
        text += quote(word);
    }
    return text;
}

// A text with neither quotes nor backslashes splits at its blanks and nowhere else.
Words SplitAtBlanks(std::string_view text) {
    Words words;
    std::size_t at = 0;
    while (true) {
        at = text.find_first_not_of(" \t\n", at);
        if (at == std::string_view::npos) {
            return words;
        }
        const std::size_t end = text.find_first_of(" \t\n", at);
        words.emplace_back(text.substr(at, end - at));
        if (end == std::string_view::npos) {
            return words;
        }
        at = end;
    }
}

void CheckSplitsBack(const std::string& text, const Words& words, const char* quoting) {
    const std::optional<Words> again = SplitShellWords(text);
    if (!again || *again != words) {
        Fail(std::string("words ") + quoting + " again split into other words: " + Quoted(text));
    }
}

}  // namespace

int FuzzShellWords(const std::uint8_t* data, std::size_t size) {
    const std::string_view parameters = InputText(data, size);
    const std::optional<Words> words = SplitShellWords(parameters);
    const bool quotes = parameters.find_first_of("'\"") != std::string_view::npos;
    if (!words) {
        Require(quotes, "a text without quotes is refused");
    } else {
        CheckSplitsBack(Joined(*words, SingleQuoted), *words, "in single quotes");
        CheckSplitsBack(Joined(*words, DoubleQuoted), *words, "in double quotes");
        const bool plain = !quotes && parameters.find('\\') == std::string_view::npos;
        Require(!plain || *words == SplitAtBlanks(parameters),
                "a text without quotes or backslashes splits elsewhere than at its blanks");
    }

    // A program action hands exactly these words to the program after its name; it
    // refuses parameters holding a NUL, which no program could be given.
    std::string failure;
    const std::optional<LaunchPlan> plan = PlanLaunch(kExecutable, parameters, "", "", failure);
    const bool usable = words.has_value() && parameters.find('\0') == std::string_view::npos;
    Require(plan.has_value() == usable,
            "a launch plan and the split parameters disagree whether they can be used");
    if (plan) {
        Require(!plan->arguments.empty() && plan->arguments.front() == kExecutable &&
                    Words(plan->arguments.begin() + 1, plan->arguments.end()) == *words,
                "a launch plan does not pass the split parameters");
    } else {
        Require(!failure.empty(), "a launch is refused without a reason");
    }
    return 0;
}

}  // namespace corvane::fuzz
