#include "pipe_name.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/path_text.h"

namespace corvane::pipe {
namespace {

TEST(PipeNameTest, NamesThePipeAfterTheUserAndTheDeviceFolder) {
    const std::wstring longFolder(256 - std::wstring(L"\\\\.\\pipe\\corvane-ann-").size(), L'd');
    const struct {
        const wchar_t* user;
        std::filesystem::path folder;
        std::optional<std::wstring> name;
        std::string error;
    } cases[] = {
        {L"ann", L"C:\\Program Files\\corvane\\Devices\\demo-remote",
         L"\\\\.\\pipe\\corvane-ann-demo-remote", ""},
        {L"Ann Lee", L"D:/corvane/Devices/r\u00e9mote", L"\\\\.\\pipe\\corvane-Ann Lee-r\u00e9mote",
         ""},
        {L"ann", L"C:\\Devices\\" + longFolder, L"\\\\.\\pipe\\corvane-ann-" + longFolder, ""},
        {L"ann", L"C:\\Devices\\" + longFolder + L"d", std::nullopt,
         "cannot name the pipe: \\\\.\\pipe\\corvane-ann-" +
             std::string(longFolder.size() + 1, 'd') + " is longer than 256 characters"},
        {L"ann", L"C:\\Devices\\..", std::nullopt,
         "cannot tell the device folder's name from C:\\Devices\\.."},
        {L"", L"C:\\Devices\\demo-remote", std::nullopt,
         "cannot name the pipe: the user name is empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(PathText(c.folder));
        std::string error;
        EXPECT_EQ(DevicePipeName(c.user, c.folder, error), c.name);
        EXPECT_EQ(error, c.error);
    }
}

// The name a user types in cmd as %USERNAME% and in PowerShell as $env:USERNAME.
TEST(PipeNameTest, TheUserNameIsTheOneTheShellsShow) {
    std::string error;
    const std::optional<std::wstring> user = CurrentUserName(error);
    ASSERT_TRUE(user) << error;
    const wchar_t* shown = _wgetenv(L"USERNAME");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(*user, shown);
}

}  // namespace
}  // namespace corvane::pipe
