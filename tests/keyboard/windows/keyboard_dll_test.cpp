// keyboard.dll as Corvane loads it, under Wine (or Windows): keys that another process
// sends with SendInput reach it through the hook and through Raw Input on its
// message-only window; it reports the chosen device's keys, withholds the filtered
// ones from the hooks installed before it (which stand for the other programs), and
// leaves no hook and no thread behind when stopped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <windows.h>

#include <tlhelp32.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <future>
#include <iterator>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "corvane/driver.h"
#include "support/temporary_folder.h"
#include "windows/device_listing.h"

namespace corvane::keyboard::windows {
namespace {

using ::testing::Contains;
using ::testing::IsEmpty;
using ::testing::Not;

constexpr unsigned kF13 = 0x7C;  // a button
constexpr unsigned kF14 = 0x7D;  // a button, filtered
constexpr unsigned kF15 = 0x7E;  // no button
constexpr unsigned kF16 = 0x7F;  // a button, filtered, sent as Corvane's own key
constexpr unsigned kPlayPause = 0xB3;
constexpr unsigned kNextTrack = 0xB0;

// Wine starts its first processes slowly under an emulated processor.
constexpr auto kPatience = std::chrono::seconds(180);

// Waits until `done` holds, or the patience runs out; what `done` says last.
template <typename Done>
bool WaitFor(std::mutex& mutex, std::condition_variable& changed, Done done) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, kPatience, done);
}

// What the driver hands to Corvane's callback. The callback carries no context, so
// the test keeps its texts here.
struct Reported {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> texts;
};
Reported* reported = nullptr;

std::uint8_t CORVANE_REGCALL Record(std::uint16_t, const char* text) {
    {
        const std::lock_guard lock(reported->mutex);
        reported->texts.emplace_back(text);
    }
    reported->changed.notify_all();
    return 1;
}

// A low-level keyboard hook of the test's own, installed before the driver's, so that
// Windows calls it after the driver's: it sees what other programs see.
class ObserverHook {
  public:
    ObserverHook() {
        std::promise<void> installed;
        thread_ = std::thread([this, &installed] {
            threadId_ = GetCurrentThreadId();
            observer = this;
            hook_ = SetWindowsHookExW(WH_KEYBOARD_LL, &ObserverHook::Procedure,
                                      GetModuleHandleW(nullptr), 0);
            installed.set_value();
            MSG message;
            while (GetMessageW(&message, nullptr, 0, 0) > 0) {
                DispatchMessageW(&message);
            }
            UnhookWindowsHookEx(hook_);
        });
        installed.get_future().wait();
    }
    ~ObserverHook() {
        PostThreadMessageW(threadId_, WM_QUIT, 0, 0);
        thread_.join();
    }

    bool Installed() const { return hook_ != nullptr; }

    // Waits until the key went down and up again.
    bool SawPressOf(unsigned key) {
        return WaitFor(mutex_, changed_, [&] {
            return std::find(released_.begin(), released_.end(), key) != released_.end();
        });
    }
    std::vector<unsigned> Pressed() {
        const std::lock_guard lock(mutex_);
        return pressed_;
    }
    void Forget() {
        const std::lock_guard lock(mutex_);
        pressed_.clear();
        released_.clear();
    }

  private:
    static LRESULT CALLBACK Procedure(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HC_ACTION) {
            const auto* key = reinterpret_cast<const KBDLLHOOKSTRUCT*>(lParam);
            {
                const std::lock_guard lock(observer->mutex_);
                const bool down = wParam == WM_KEYDOWN || wParam == WM_SYSKEYDOWN;
                (down ? observer->pressed_ : observer->released_).push_back(key->vkCode);
            }
            observer->changed_.notify_all();
        }
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline thread_local ObserverHook* observer = nullptr;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<unsigned> pressed_;
    std::vector<unsigned> released_;
    HHOOK hook_ = nullptr;
    DWORD threadId_ = 0;
    std::thread thread_;
};

// Runs the key sender (a copy in the test's folder) in a process of its own and waits
// for it to end.
void SendKeys(const std::filesystem::path& sender, const std::string& arguments) {
    std::string command = "\"" + sender.string() + "\" " + arguments;
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process))
        << GetLastError();
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(status, 0u) << "SendInput refused " << arguments;
}

std::set<DWORD> ThreadsOfThisProcess() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    std::set<DWORD> threads;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId()) {
            threads.insert(entry.th32ThreadID);
        }
    }
    CloseHandle(snapshot);
    return threads;
}

std::string Hex(unsigned key) {
    char text[8];
    std::snprintf(text, sizeof text, "%x", key);
    return text;
}

TEST(KeyboardDllTest, ReportsTheChosenKeyboardsKeysAndWithholdsTheFilteredOnes) {
    // The device: the first keyboard Raw Input lists (Wine has one), by its path.
    const std::vector<ListedInputDevice> devices = ListRawInputDevices();
    const auto keyboard = std::find_if(devices.begin(), devices.end(),
                                       [](const ListedInputDevice& d) { return !d.consumer; });
    for (const ListedInputDevice& device : devices) {
        std::printf("Raw Input device %p: %s vendor %04x product %04x %s\n",
                    reinterpret_cast<void*>(device.device.device),
                    device.consumer ? "consumer control" : "keyboard", device.device.vendor,
                    device.device.product, device.device.path.c_str());
    }
    ASSERT_NE(keyboard, devices.end()) << "Raw Input lists no keyboard";
    ASSERT_FALSE(keyboard->device.path.empty());

    const corvane::testing::TemporaryFolder folder;
    std::string path;
    for (const char c : keyboard->device.path) {
        path += c == '&' ? std::string("&amp;") : std::string(1, c);
    }
    folder.Write("device.xml",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?><device><keyboard path=\"" + path +
                     "\"/><buttons><button id=\"124\"/><button id=\"125\"/><button id=\"127\"/>"
                     "<button id=\"$B3\"/><button id=\"$B0\"/></buttons></device>");
    std::filesystem::copy_file(KEYBOARD_DLL, folder.Path() / "keyboard.dll");
    const std::filesystem::path sender = folder.Path() / "key_sender.exe";
    std::filesystem::copy_file(KEY_SENDER, sender);

    Reported texts;
    reported = &texts;
    auto observer = std::make_unique<ObserverHook>();
    ASSERT_TRUE(observer->Installed());

    HMODULE library = LoadLibraryW((folder.Path() / "keyboard.dll").wstring().c_str());
    ASSERT_NE(library, nullptr) << GetLastError();
    const auto initialise = reinterpret_cast<CorvaneInitialiseDeviceFn>(
        reinterpret_cast<void*>(GetProcAddress(library, "Initialise_Device")));
    const auto start = reinterpret_cast<CorvaneStartDeviceFn>(
        reinterpret_cast<void*>(GetProcAddress(library, "Start_Device")));
    const auto stop = reinterpret_cast<CorvaneStopDeviceFn>(
        reinterpret_cast<void*>(GetProcAddress(library, "Stop_Device")));
    const auto filter = reinterpret_cast<CorvaneFilterButtonFn>(
        reinterpret_cast<void*>(GetProcAddress(library, "Filter_Button")));
    ASSERT_TRUE(initialise && start && stop && filter);
    ASSERT_EQ(initialise(3, &Record), 1);
    const std::set<DWORD> threadsBefore = ThreadsOfThisProcess();
    ASSERT_EQ(start(), 1);
    // The driver's threads: those that Start_Device started.
    std::set<DWORD> driverThreads;
    std::ranges::set_difference(ThreadsOfThisProcess(), threadsBefore,
                                std::inserter(driverThreads, driverThreads.end()));
    EXPECT_GE(driverThreads.size(), 3u) << "Raw Input, the hook and the dispatcher";
    filter(125, 1);
    filter(127, 1);

    // A second keyboard device in the same program: Raw Input has one reader per
    // program, so it does not start, and the first goes on unharmed.
    const std::filesystem::path second = folder.Path() / "second";
    std::filesystem::create_directory(second);
    std::filesystem::copy_file(folder.Path() / "device.xml", second / "device.xml");
    std::filesystem::copy_file(KEYBOARD_DLL, second / "keyboard.dll");
    HMODULE secondLibrary = LoadLibraryW((second / "keyboard.dll").wstring().c_str());
    ASSERT_NE(secondLibrary, nullptr) << GetLastError();
    ASSERT_NE(secondLibrary, library);
    const auto secondInitialise = reinterpret_cast<CorvaneInitialiseDeviceFn>(
        reinterpret_cast<void*>(GetProcAddress(secondLibrary, "Initialise_Device")));
    const auto secondStart = reinterpret_cast<CorvaneStartDeviceFn>(
        reinterpret_cast<void*>(GetProcAddress(secondLibrary, "Start_Device")));
    ASSERT_TRUE(secondInitialise && secondStart);
    EXPECT_EQ(secondInitialise(4, &Record), 1);
    EXPECT_EQ(secondStart(), 0);
    FreeLibrary(secondLibrary);

    // A button, a filtered button, a key that is no button, media keys.
    SendKeys(sender, Hex(kF13) + " " + Hex(kF14) + " " + Hex(kF15) + " " + Hex(kPlayPause) + " " +
                         Hex(kNextTrack));
    EXPECT_TRUE(observer->SawPressOf(kNextTrack));
    const std::vector<std::string> expected{"set|124", "unset|124", "set|125", "unset|125",
                                            "set|179", "unset|179", "set|176", "unset|176"};
    EXPECT_TRUE(
        WaitFor(texts.mutex, texts.changed, [&] { return texts.texts.size() >= expected.size(); }));
    {
        const std::lock_guard lock(texts.mutex);
        EXPECT_EQ(texts.texts, expected);
        texts.texts.clear();
    }
    EXPECT_THAT(observer->Pressed(), Contains(kF13));
    EXPECT_THAT(observer->Pressed(), Not(Contains(kF14)));
    EXPECT_THAT(observer->Pressed(), Contains(kF15));
    EXPECT_THAT(observer->Pressed(), Contains(kPlayPause));

    // Corvane's own keys: neither withheld nor reported. The key after them is
    // reported, and nothing before it.
    observer->Forget();
    SendKeys(sender, "--corvane " + Hex(kF16) + " " + Hex(kF13));
    SendKeys(sender, Hex(kF13));
    EXPECT_TRUE(WaitFor(texts.mutex, texts.changed, [&] { return texts.texts.size() >= 2; }));
    {
        const std::lock_guard lock(texts.mutex);
        EXPECT_EQ(texts.texts, (std::vector<std::string>{"set|124", "unset|124"}));
        texts.texts.clear();
    }
    EXPECT_THAT(observer->Pressed(), Contains(kF16));

    // Another program's window in the foreground gets the keys that are not
    // withheld.
    const std::filesystem::path keyWindow = folder.Path() / "key_window.exe";
    std::filesystem::copy_file(KEY_WINDOW, keyWindow);
    const std::filesystem::path windowKeys = folder.Path() / "window-keys.txt";
    std::string command = "\"" + keyWindow.string() + "\" \"" + windowKeys.string() + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               nullptr, &startup, &process));
    // Ready, or ended because it cannot come to the foreground.
    std::filesystem::path ready = windowKeys;
    ready += ".ready";
    while (!std::filesystem::exists(ready) &&
           WaitForSingleObject(process.hProcess, 100) == WAIT_TIMEOUT) {
    }
    DWORD windowStatus = STILL_ACTIVE;
    if (std::filesystem::exists(ready)) {
        SendKeys(sender, Hex(kF13) + " " + Hex(kF14) + " " + Hex(kF15));
        WaitForSingleObject(process.hProcess, INFINITE);
    } else {
        std::printf("the key window could not come to the foreground: not checked\n");
    }
    GetExitCodeProcess(process.hProcess, &windowStatus);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (windowStatus == 0) {
        std::string keys;
        if (FILE* in = std::fopen(windowKeys.string().c_str(), "rb")) {
            char line[16];
            while (std::fgets(line, sizeof line, in) != nullptr) {
                keys += line;
            }
            std::fclose(in);
        }
        EXPECT_EQ(keys, "7c\n7e\n");  // F13 and F15, without the filtered F14
        EXPECT_TRUE(WaitFor(texts.mutex, texts.changed, [&] { return texts.texts.size() >= 4; }));
        const std::lock_guard lock(texts.mutex);
        EXPECT_EQ(texts.texts,
                  (std::vector<std::string>{"set|124", "unset|124", "set|125", "unset|125"}));
        texts.texts.clear();
    } else {
        EXPECT_EQ(windowStatus, 2u) << "the key window failed";
    }

    // Stopped: the hook is gone, and the driver's threads.
    EXPECT_EQ(stop(), 1);
    observer->Forget();
    SendKeys(sender, Hex(kF14));
    EXPECT_TRUE(observer->SawPressOf(kF14));
    observer.reset();
    std::set<DWORD> left;
    std::ranges::set_intersection(ThreadsOfThisProcess(), driverThreads,
                                  std::inserter(left, left.end()));
    EXPECT_THAT(left, IsEmpty());
    {
        const std::lock_guard lock(texts.mutex);
        EXPECT_THAT(texts.texts, IsEmpty());
    }
    FreeLibrary(library);
    reported = nullptr;
}

}  // namespace
}  // namespace corvane::keyboard::windows
