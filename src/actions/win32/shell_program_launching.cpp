#include "actions/win32/shell_program_launching.h"

#include <objbase.h>
#include <shellapi.h>

#include <optional>
#include <string>

#include "platform/log.h"
#include "platform/windows/code_page.h"

namespace corvane::win32 {
namespace {

// The shell may hand the opening to shell extensions, which are COM objects, so the
// calling thread (a driver's) is put into a single-threaded apartment for the call
// unless it has one already; a thread already in the multithreaded apartment stays
// there.
class ComApartmentForCall {
  public:
    ComApartmentForCall() {
        const HRESULT result =
            CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
        initialised_ = SUCCEEDED(result);
    }
    ~ComApartmentForCall() {
        if (initialised_) {
            CoUninitialize();
        }
    }
    ComApartmentForCall(const ComApartmentForCall&) = delete;
    ComApartmentForCall& operator=(const ComApartmentForCall&) = delete;

  private:
    bool initialised_ = false;
};

// A text for a C function must not hold a NUL, which would cut it short.
bool HoldsNul(std::string_view text) {
    return text.find('\0') != std::string_view::npos;
}

}  // namespace

std::string_view ShellErrorText(INT_PTR result) {
    switch (result) {
        case 0:
            return "the system is out of memory or resources";
        case ERROR_FILE_NOT_FOUND:
            return "the file was not found";
        case ERROR_PATH_NOT_FOUND:
            return "the folder was not found";
        case ERROR_BAD_FORMAT:
            return "the program is not a valid Windows program";
        case SE_ERR_ACCESSDENIED:
            return "access was denied";
        case SE_ERR_OOM:
            return "there was not enough memory";
        case SE_ERR_SHARE:
            return "a sharing violation occurred";
        case SE_ERR_ASSOCINCOMPLETE:
        case SE_ERR_NOASSOC:
            return "no program is associated with this kind of file";
        case SE_ERR_DLLNOTFOUND:
            return "a library the program needs was not found";
        case SE_ERR_DDEBUSY:
        case SE_ERR_DDEFAIL:
        case SE_ERR_DDETIMEOUT:
            return "the program did not answer the shell's request";
        default:
            return "the shell refused to open it";
    }
}

void ShellProgramLaunching::ExecuteProgram(std::string_view file, std::string_view parameters,
                                           std::string_view directory) {
    Open(file, &parameters, &directory);
}

void ShellProgramLaunching::ExecuteCommand(std::string_view command) {
    Open(command, nullptr, nullptr);
}

void ShellProgramLaunching::Open(std::string_view file, const std::string_view* parameters,
                                 const std::string_view* directory) {
    if (HoldsNul(file) || (parameters != nullptr && HoldsNul(*parameters)) ||
        (directory != nullptr && HoldsNul(*directory))) {
        log_.Write("cannot open \"" + std::string(file.substr(0, file.find('\0'))) +
                   "\": a name, parameter or folder holds a NUL character");
        return;
    }
    const std::string ansiFile = Utf8ToAnsi(file);
    std::optional<std::string> ansiParameters;
    std::optional<std::string> ansiDirectory;
    if (parameters != nullptr) {
        ansiParameters = Utf8ToAnsi(*parameters);
    }
    if (directory != nullptr) {
        ansiDirectory = Utf8ToAnsi(*directory);
    }
    const ComApartmentForCall apartment;
    const HINSTANCE instance = ShellExecuteA(
        owner_, "open", ansiFile.c_str(), ansiParameters ? ansiParameters->c_str() : nullptr,
        ansiDirectory ? ansiDirectory->c_str() : nullptr, SW_SHOWNORMAL);
    // The result is not a real module handle: above 32 means success, else an error.
    const auto result = reinterpret_cast<INT_PTR>(instance);
    if (result <= 32) {
        log_.Write("cannot open \"" + std::string(file) +
                   "\": " + std::string(ShellErrorText(result)));
    }
}

}  // namespace corvane::win32
