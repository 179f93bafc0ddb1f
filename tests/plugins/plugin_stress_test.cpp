#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "plugins/plugin_host.h"
#include "plugins/plugin_test_folder.h"

namespace corvane {
namespace {

// Button events run plug-in actions and read plug-in variables on driver threads
// while the main thread loads the plug-ins, asks them for actions and about boxes,
// lists their variables and finally unloads them. The test plug-ins keep their
// counters and answers in unguarded static memory, so two calls into one of them at
// once show up as a data race under ThreadSanitizer; "late" starts on its second
// attempt, so two starts at once would declare its variable twice.
TEST(PluginStressTest, ScriptThreadsAndTheMainThreadShareThePlugins) {
    testing::TemporaryPluginFolder folder;
    folder.AddLibrary(TEST_PLUGIN_ALPHA, "alpha.so");
    folder.AddLibrary(TEST_PLUGIN_BETA, "beta.so");
    folder.AddLibrary(TEST_PLUGIN_LATE, "late.so");
    folder.AddLibrary(TEST_PLUGIN_REFUSING, "refusing.so");
    PluginHost host{CaseFolder("C.UTF-8")};
    host.ClearPluginVariables();

    std::atomic<bool> stop{false};
    std::atomic<int> wrongAnswers{0};
    std::vector<std::thread> scriptThreads;
    for (int t = 0; t < 4; ++t) {
        scriptThreads.emplace_back([&host, &stop, &wrongAnswers] {
            while (!stop.load()) {
                host.ExecutePlugin("alpha.so", "x");
                host.ExecutePlugin("late.so", "y");
                host.ExecutePlugin("refusing.so", "z");
                std::string level;
                host.AnswerSpecialVariable("!level!", level);
                std::string shared = "unset";
                host.AnswerSpecialVariable("!Shared!", shared);
                // Nothing yet, alpha's answer, or nothing again once unloaded.
                if ((level != "" && level != "alpha.so=!level!") ||
                    (shared != "unset" && shared != "")) {
                    ++wrongAnswers;
                }
            }
        });
    }

    host.LoadPlugins(folder.Base());
    const auto plugins = host.Plugins();
    ASSERT_EQ(plugins->size(), 4U);
    const auto declaresLate = [&host] {
        const auto rows = host.PluginVariables();
        return std::count_if(rows.begin(), rows.end(),
                             [](const TCVSystemVariable& row) { return row.Name == "!late!"; });
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    for (int round = 0;
         round < 200 || (declaresLate() == 0 && std::chrono::steady_clock::now() < deadline);
         ++round) {
        for (const auto& plugin : *plugins) {
            TCVAction action;
            plugin->Choose(action);
            plugin->ShowAbout();
            plugin->AnswersFor("!LEVEL!");
        }
        host.PluginVariables();
    }
    host.UnloadPlugins();
    stop.store(true);
    for (std::thread& thread : scriptThreads) {
        thread.join();
    }

    EXPECT_EQ(wrongAnswers.load(), 0);
    EXPECT_EQ(declaresLate(), 1);
    for (const auto& plugin : *plugins) {
        EXPECT_FALSE(plugin->Loaded()) << plugin->LibraryFileName();
    }
}

}  // namespace
}  // namespace corvane
