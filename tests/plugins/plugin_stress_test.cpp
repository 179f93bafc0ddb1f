#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "plugins/plugin_host.h"
#include "plugins/plugin_test_folder.h"

namespace corvane {
namespace {

using testing::Ending;

// Button events run plug-in actions and read plug-in variables on driver threads
// while the main thread loads the plug-ins, asks them for actions and about boxes,
// lists their variables and finally unloads them. The test plug-ins keep their
// counters and answers in unguarded static memory, so two calls into one of them at
// once show up as a data race under ThreadSanitizer; "late" starts on its second
// attempt, so two starts at once would declare its variable twice.
TEST(PluginStressTest, ScriptThreadsAndTheMainThreadShareThePlugins) {
    testing::TemporaryPluginFolder folder;
    folder.AddLibrary(TEST_PLUGIN_ALPHA, "alpha" + Ending());
    folder.AddLibrary(TEST_PLUGIN_BETA, "beta" + Ending());
    folder.AddLibrary(TEST_PLUGIN_LATE, "late" + Ending());
    folder.AddLibrary(TEST_PLUGIN_REFUSING, "refusing" + Ending());
    PluginHost host{CaseFolder("C.UTF-8")};
    host.ClearPluginVariables();

    std::atomic<bool> stop{false};
    std::atomic<int> wrongAnswers{0};
    std::vector<std::thread> scriptThreads;
    for (int t = 0; t < 4; ++t) {
        scriptThreads.emplace_back([&host, &stop, &wrongAnswers] {
            while (!stop.load()) {
                host.ExecutePlugin("alpha" + Ending(), "x");
                host.ExecutePlugin("late" + Ending(), "y");
                host.ExecutePlugin("refusing" + Ending(), "z");
                std::string level;
                host.AnswerSpecialVariable("!level!", level);
                std::string shared = "unset";
                host.AnswerSpecialVariable("!Shared!", shared);
                // Nothing yet, alpha's answer, or nothing again once unloaded.
                if ((level != "" && level != ("alpha" + Ending() + "=!level!")) ||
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

// Script threads that still hold the plug-in list keep executing its plug-ins while
// the main thread unloads them. No call may come between a plug-in's stop and its
// unloading: a start there would leave the library unloaded while started, with
// whatever its start created running on unmapped code.
TEST(PluginStressTest, AnUnloadedPluginIsNeverStartedAgain) {
    testing::TemporaryPluginFolder folder;
    constexpr int kPlugins = 8;
    for (int i = 0; i < kPlugins; ++i) {
        folder.AddLibrary(TEST_PLUGIN_ALPHA, "alpha" + std::to_string(i) + Ending());
    }
    testing::PluginCallLog log{folder.Base() / "calls.log"};

    for (int round = 0; round < 20; ++round) {
        PluginHost host{CaseFolder("C.UTF-8")};
        host.LoadPlugins(folder.Base());
        const std::shared_ptr<const TArrayOfCVPlugin> plugins = host.Plugins();
        std::atomic<bool> unloaded{false};
        std::atomic<int> running{0};
        std::vector<std::thread> scriptThreads;
        for (int t = 0; t < 3; ++t) {
            scriptThreads.emplace_back([&plugins, &unloaded, &running] {
                ++running;
                while (!unloaded.load()) {
                    for (const auto& plugin : *plugins) {
                        plugin->Execute("x");
                    }
                }
            });
        }
        while (running.load() < 3) {
            std::this_thread::yield();
        }
        host.UnloadPlugins();
        unloaded.store(true);
        for (std::thread& thread : scriptThreads) {
            thread.join();
        }

        // After its stop, each plug-in's log holds nothing but its unloading.
        std::map<std::string, std::vector<std::string>> afterStop;
        for (const std::string& line : log.TakeNew()) {
            const std::string library = line.substr(0, line.find(' '));
            const std::string call = line.substr(library.size() + 1);
            if (call == "Stop") {
                afterStop[library];
            } else if (afterStop.contains(library)) {
                afterStop[library].push_back(call);
            }
        }
        ASSERT_EQ(afterStop.size(), static_cast<std::size_t>(kPlugins)) << "round " << round;
        for (const auto& [library, calls] : afterStop) {
            ASSERT_THAT(calls, ::testing::ElementsAre("Unloaded"))
                << library << " in round " << round;
        }
    }
}

}  // namespace
}  // namespace corvane
