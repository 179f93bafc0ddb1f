#include "core/driver_host.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string_view>
#include <thread>

#include "core/driver_callback.h"
#include "device_tree.h"
#include "support/temporary_folder.h"
#include "support/test_library.h"
#include "test_driver_handle.h"

namespace corvane {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using testing::TestDriverHandle;

class RecordingSink final : public DriverEventSink {
  public:
    void HandleDriverEvent(std::uint16_t deviceIndex, const char* eventText) noexcept override {
        std::lock_guard lock(mutex_);
        events_.push_back(std::to_string(deviceIndex) + ":" + eventText);
        changed_.notify_all();
    }
    std::vector<std::string> WaitFor(std::size_t count) {
        std::unique_lock lock(mutex_);
        changed_.wait_for(lock, std::chrono::seconds(10), [&] { return events_.size() >= count; });
        return events_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> events_;
};

TCVDevice DeviceWithThreeButtons() {
    TCVDevice device;
    for (const std::int32_t id : {1, 2, 3}) {
        AppendTemplateButton(device).ID = id;
    }
    SeedProfileButtons(device, AppendEmptyProfile(device));
    device.Profiles[0].Buttons[1].Filtered = true;
    return device;
}

class DriverHostTest : public ::testing::Test {
  protected:
    RecordingSink sink;
    std::ostringstream errors;
    Log log{errors};
    DriverHost host{log};
};

TEST_F(DriverHostTest, LoadsInitialisesStartsFiltersAndStopsInOrder) {
    const TestDriverHandle ok(TEST_DRIVER_OK);
    const TestDriverHandle noInitialise(TEST_DRIVER_NO_INITIALISE);
    const TestDriverHandle initialiseFails(TEST_DRIVER_INITIALISE_FAILS);
    const TestDriverHandle startFails(TEST_DRIVER_START_FAILS);
    const TestDriverHandle noFilter(TEST_DRIVER_NO_FILTER);

    host.LoadDrivers({TEST_DRIVER_NO_INITIALISE, "/nonexistent/driver.so", TEST_DRIVER_OK,
                      TEST_DRIVER_INITIALISE_FAILS, TEST_DRIVER_START_FAILS, TEST_DRIVER_NO_FILTER},
                     sink);
    const TArrayOfCVDeviceDriver& drivers = host.Drivers();
    ASSERT_EQ(drivers.size(), 6U);
    const bool loaded[] = {true, false, true, true, true, true};
    const bool started[] = {false, false, true, false, false, true};
    for (std::size_t i = 0; i < drivers.size(); ++i) {
        EXPECT_EQ(drivers[i].DeviceIndex, i);
        EXPECT_EQ(drivers[i].Handle != nullptr, loaded[i]) << i;
        EXPECT_EQ(drivers[i].Started, started[i]) << i;
    }
    EXPECT_EQ(ok.Log(), "Initialise_Device(2);Start_Device;");
    EXPECT_EQ(initialiseFails.Log(), "Initialise_Device(3);");
    EXPECT_EQ(startFails.Log(), "Initialise_Device(4);Start_Device;");

    const Catalogue catalogue(TArrayOfCVDevice(6, DeviceWithThreeButtons()));
    host.PushFilters(catalogue);
    EXPECT_EQ(ok.Log(),
              "Initialise_Device(2);Start_Device;"
              "Filter_Button(1,0);Filter_Button(2,1);Filter_Button(3,0);");
    EXPECT_EQ(startFails.Log(), "Initialise_Device(4);Start_Device;");

    host.UnloadDrivers();
    EXPECT_TRUE(host.Drivers().empty());
    EXPECT_THAT(ok.Log(), ::testing::EndsWith("Stop_Device;"));
    EXPECT_EQ(startFails.Log(), "Initialise_Device(4);Start_Device;");
    EXPECT_EQ(noInitialise.Log(), "");
    EXPECT_THAT(noFilter.Log(), ::testing::EndsWith("Start_Device;Stop_Device;"));
}

// One device.xml serves both systems: a library named with the other system's ending
// loads the one of the same stem with this system's ending, when the named file is
// not there itself.
TEST_F(DriverHostTest, ALibraryNamedWithTheOtherSystemsEndingLoadsThisSystemsOne) {
    const std::string ours(DynamicLibraryEnding());
    const std::string other = ours == ".so" ? ".dll" : ".so";
    std::string otherUpper = other;
    std::transform(otherUpper.begin(), otherUpper.end(), otherUpper.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const testing::TemporaryFolder temp;
    const std::filesystem::path folder = temp.Path();
    std::filesystem::copy_file(TEST_DRIVER_OK, folder / ("driver" + ours));
    std::filesystem::copy_file(TEST_DRIVER_OK, folder / ("both" + ours));
    temp.Write("both" + other, "not a library");
    std::filesystem::copy_file(TEST_DRIVER_OK, folder / ("driver.txt" + ours));
    const struct {
        std::filesystem::path named;
        std::optional<std::filesystem::path> loaded;  // nothing: not loaded
        bool logged;
    } cases[] = {
        {folder / ("driver" + other), folder / ("driver" + ours), false},
        {folder / ("driver" + otherUpper), folder / ("driver" + ours), false},
        {folder / ("driver" + ours), folder / ("driver" + ours), false},
        {folder / ("both" + other), std::nullopt, true},  // the named file is tried
        {folder / ("missing" + other), std::nullopt, false},
        {folder / "driver.txt", std::nullopt, false},
        {folder / "driver", std::nullopt, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.named.string());
        errors.str("");
        host.LoadDrivers({c.named}, sink);
        const TCVDeviceDriver& slot = host.Drivers().at(0);
        ASSERT_EQ(slot.Handle != nullptr, c.loaded.has_value()) << errors.str();
        if (c.loaded) {
            EXPECT_EQ(slot.Handle->Path(), *c.loaded);
            EXPECT_TRUE(slot.Started);
        }
        EXPECT_EQ(errors.str().find("driver library " + c.named.string() + " not loaded") !=
                      std::string::npos,
                  c.logged)
            << errors.str();
        host.UnloadDrivers();
    }
}

TEST_F(DriverHostTest, EventsArriveFromInsideStartAndFromDriverThreads) {
    const TestDriverHandle eventInStart(TEST_DRIVER_EVENT_IN_START);
    host.LoadDrivers({TEST_DRIVER_OK, TEST_DRIVER_EVENT_IN_START}, sink);
    EXPECT_THAT(sink.WaitFor(1), ElementsAre("1:set|1"));

    eventInStart.SendFromThreads("unset|2", 50, 4);
    EXPECT_EQ(sink.WaitFor(201).size(), 201U);
}

TEST_F(DriverHostTest, KeepsLoadedUntilExitOnlyTheLibrariesThatMayStillRun) {
    const struct {
        const char* path;
        const char* keptBecause;  // null: unloaded
    } cases[] = {
        {TEST_DRIVER_OK, nullptr},
        {TEST_DRIVER_NO_INITIALISE, nullptr},
        {TEST_DRIVER_INITIALISE_FAILS, nullptr},
        {TEST_DRIVER_START_FAILS, "it was initialised but did not start"},
        {TEST_DRIVER_STOP_FAILS, "its Stop_Device failed"},
        {TEST_DRIVER_NO_STOP, "it has no Stop_Device"},
    };
    std::vector<std::filesystem::path> paths;
    for (const auto& c : cases) {
        paths.emplace_back(c.path);
    }
    host.LoadDrivers(paths, sink);
    host.UnloadDrivers();

    std::size_t kept = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(testing::IsLibraryLoaded(c.path), c.keptBecause != nullptr) << c.path;
        if (c.keptBecause != nullptr) {
            ++kept;
            EXPECT_THAT(errors.str(), HasSubstr(std::string(c.path) +
                                                " stays loaded until exit: " + c.keptBecause));
        }
    }
    EXPECT_EQ(std::ranges::count(errors.str(), '\n'), kept) << errors.str();
}

// Handles each event slowly enough for the main thread to unload meanwhile.
class SlowSink final : public DriverEventSink {
  public:
    std::atomic<bool> inside{false};
    std::atomic<int> handled{0};
    void HandleDriverEvent(std::uint16_t, const char*) noexcept override {
        inside = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ++handled;
        inside = false;
    }
};

TEST_F(DriverHostTest, UnloadingWaitsForTheEventBeingHandledAndDropsLaterOnes) {
    // A copy of its own: with an event running while it stopped, it stays loaded.
    testing::DeviceTree tree;
    const std::filesystem::path path = tree.Base() / "sending.so";
    std::filesystem::copy_file(TEST_DRIVER_OK, path);
    const TestDriverHandle driver(path);
    SlowSink slow;
    host.LoadDrivers({path}, slow);
    std::thread sender([&driver] { driver.Send("set|1"); });
    while (!slow.inside) {
        std::this_thread::yield();
    }

    host.UnloadDrivers();
    EXPECT_EQ(slow.handled, 1) << "unloaded while an event was still being handled";
    sender.join();

    EXPECT_EQ(driver.Send("set|2"), 1) << "a late event is answered";
    EXPECT_EQ(slow.handled, 1) << "and dropped";
}

// Holds the event "set|99" until released; every other event passes at once.
class HoldingSink final : public DriverEventSink {
  public:
    void HandleDriverEvent(std::uint16_t, const char* eventText) noexcept override {
        if (std::string_view(eventText) != "set|99") {
            return;
        }
        std::unique_lock lock(mutex_);
        held_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
    }
    void WaitUntilHolding() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return held_; });
    }
    void Release() {
        const std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool released_ = false;
};

// Each library's Stop_Device succeeds at once, whatever its threads still do. One of
// them is inside the callback when it returns, one calls after it: their threads may
// still run their code, so both stay loaded.
TEST_F(DriverHostTest, KeepsLoadedALibraryThatCallsWhileOrAfterItsStopReturned) {
    testing::DeviceTree tree;
    const struct {
        const char* name;
        const char* keptBecause;  // null: unloaded
    } cases[] = {
        {"quiet", nullptr},
        {"calling after its stop", "it called Corvane after its Stop_Device returned"},
        {"inside the callback at its stop", "it called Corvane after its Stop_Device returned"},
    };
    std::vector<std::filesystem::path> paths;
    std::vector<std::optional<TestDriverHandle>> drivers;
    for (const auto& c : cases) {
        paths.push_back(tree.Base() / (std::string(c.name) + ".so"));
        std::filesystem::copy_file(TEST_DRIVER_OK, paths.back());
        drivers.emplace_back(std::in_place, paths.back());
    }
    HoldingSink holding;
    host.LoadDrivers(paths, holding);

    std::thread inside([&] { drivers[2]->Send("set|99"); });
    holding.WaitUntilHolding();
    // Unloading stops every library, then waits for the event held in the sink.
    std::thread unloading([&] { host.UnloadDrivers(); });
    while (drivers[2]->Log().find("Stop_Device") == std::string::npos) {
        std::this_thread::yield();
    }
    EXPECT_EQ(drivers[1]->Send("set|2"), 1) << "a late call is answered";
    holding.Release();
    unloading.join();
    inside.join();

    drivers.clear();  // the test's own references
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(testing::IsLibraryLoaded(paths[i]), cases[i].keptBecause != nullptr)
            << cases[i].name;
        if (cases[i].keptBecause != nullptr) {
            EXPECT_THAT(
                errors.str(),
                HasSubstr(paths[i].string() + " stays loaded until exit: " + cases[i].keptBecause));
        }
    }
}

#ifdef PIPE_DRIVER  // on Linux; the Windows pipe is tested in tests/pipe/windows
// Without a runtime folder, the pipe driver makes its pipe in a folder named after the
// folder it was loaded from, in the user's cache folder (here one of the test's own).
class PipeDriverTest : public DriverHostTest {
  protected:
    PipeDriverTest() {
        unsetenv("XDG_RUNTIME_DIR");
        std::filesystem::copy_file(PIPE_DRIVER, folder / "pipe.so");
        setenv("XDG_CACHE_HOME", (folder / "cache").c_str(), 1);
        pipeFolder = folder / "cache/corvane" / folder.filename();
    }
    ~PipeDriverTest() override {
        host.UnloadDrivers();
        unsetenv("XDG_CACHE_HOME");
    }
    testing::TemporaryFolder temp{"corvane-pipe-"};
    std::filesystem::path folder = temp.Path();
    std::filesystem::path pipeFolder;
};

TEST_F(PipeDriverTest, HandsEveryLineWrittenToThePipeToTheCallback) {
    host.LoadDrivers({folder / "pipe.so"}, sink);
    ASSERT_TRUE(host.Drivers().at(0).Started) << errors.str();

    struct stat status {};
    ASSERT_EQ(lstat((pipeFolder / "events").c_str(), &status), 0);
    EXPECT_TRUE(S_ISFIFO(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600U);

    {
        std::ofstream pipe(pipeFolder / "events");
        pipe << "set|12\nrepeat|3\r\n" << std::string(5000, 'x') << "\nunset|12\n" << std::flush;
    }
    EXPECT_THAT(sink.WaitFor(3), ElementsAre("0:set|12", "0:repeat|3", "0:unset|12"));
}

TEST_F(PipeDriverTest, RefusesAnEventsEntryThatIsNotItsOwnPipe) {
    std::filesystem::create_directories(pipeFolder);
    std::filesystem::create_directory(folder / "elsewhere");
    ASSERT_EQ(mkfifo((folder / "elsewhere" / "fifo").c_str(), 0600), 0);
    const struct {
        const char* name;
        std::function<void()> make;
    } cases[] = {
        {"regular file", [&] { std::ofstream(pipeFolder / "events") << "x"; }},
        {"link to a pipe",
         [&] {
             std::filesystem::create_symlink(folder / "elsewhere" / "fifo", pipeFolder / "events");
         }},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(pipeFolder / "events");
        c.make();
        errors.str("");
        host.LoadDrivers({folder / "pipe.so"}, sink);
        EXPECT_FALSE(host.Drivers().at(0).Started) << c.name;
        host.UnloadDrivers();
    }
    EXPECT_TRUE(std::filesystem::is_symlink(pipeFolder / "events"));
}
#endif

}  // namespace
}  // namespace corvane
