// pipe.dll as Corvane loads it: a copy in a device folder, its exports called in the
// contract's order, events written as cmd's echo writes them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <optional>
#include <string>

#include "corvane/driver.h"
#include "pipe_name.h"
#include "pipe_test_support.h"
#include "platform/dynamic_library.h"
#include "support/temporary_folder.h"
#include "support/test_library.h"

namespace corvane::pipe {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;
using ::testing::UnorderedElementsAre;

// The driver's callback carries no context, so what it receives is kept here.
Received& Events() {
    static Received events;
    return events;
}

std::uint8_t CORVANE_REGCALL RecordEvent(std::uint16_t deviceIndex, const char* text) {
    Events().Add(std::to_string(deviceIndex) + ":" + text);
    return 1;
}

// A copy of pipe.dll in <base>\Devices\<device>\, loaded.
class LoadedPipeDll {
  public:
    LoadedPipeDll(const fs::path& base, const std::wstring& device) {
        const fs::path folder = base / "Devices" / device;
        fs::create_directories(folder);
        fs::copy_file(PIPE_DRIVER, folder / "pipe.dll");
        library_ = testing::LoadTestLibrary(folder / "pipe.dll");
    }
    ~LoadedPipeDll() { Stop(); }
    LoadedPipeDll(const LoadedPipeDll&) = delete;
    LoadedPipeDll& operator=(const LoadedPipeDll&) = delete;

    bool Start() const {
        return library_->Export<CorvaneInitialiseDeviceFn>(CORVANE_EXPORT_INITIALISE_DEVICE)(
                   3, RecordEvent) != 0 &&
               library_->Export<CorvaneStartDeviceFn>(CORVANE_EXPORT_START_DEVICE)() != 0;
    }
    bool Stop() const {
        return library_->Export<CorvaneStopDeviceFn>(CORVANE_EXPORT_STOP_DEVICE)() != 0;
    }

  private:
    std::unique_ptr<DynamicLibrary> library_;
};

std::wstring UniqueDeviceName() {
    return L"pipe-test-" + std::to_wstring(GetCurrentProcessId());
}

std::wstring PipeNameOf(const std::wstring& device) {
    std::string error;
    const std::optional<std::wstring> user = CurrentUserName(error);
    const std::optional<std::wstring> name =
        user ? DevicePipeName(*user, fs::path(L"C:\\Devices") / device, error) : std::nullopt;
    return name.value_or(L"");
}

TEST(PipeDllTest, SendsTheLinesWrittenToTheDevicesPipeAsEventsUntilStopped) {
    TemporaryFolder temp;
    const std::wstring device = UniqueDeviceName();
    const std::size_t threads = ThreadCount();
    {
        const LoadedPipeDll driver(temp.Path(), device);
        ASSERT_TRUE(driver.Start());
        const std::wstring name = PipeNameOf(device);
        {
            const PipeWriter cmdEcho(name);
            ASSERT_TRUE(cmdEcho.Connected()) << cmdEcho.Error();
            ASSERT_TRUE(cmdEcho.Write("set|4 \r\n"));
        }
        {
            const PipeWriter next(name);
            ASSERT_TRUE(next.Connected()) << next.Error();
            ASSERT_TRUE(next.Write("unset|4\r\n"));
        }
        EXPECT_THAT(Events().WaitFor(2), UnorderedElementsAre("3:set|4", "3:unset|4"));

        // A copy of Corvane in another folder, with a device folder of the same name,
        // does not start that device.
        const LoadedPipeDll other(temp.Path() / "other", device);
        EXPECT_FALSE(other.Start());

        EXPECT_TRUE(driver.Stop());
        EXPECT_EQ(ThreadCount(), threads);
        const PipeWriter late(name);
        EXPECT_FALSE(late.Connected());
    }
}

}  // namespace
}  // namespace corvane::pipe
