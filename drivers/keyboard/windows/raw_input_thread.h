#pragma once

#include <windows.h>

#include <atomic>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "windows/input_sink.h"

namespace corvane::keyboard::windows {

// Raw Input of keyboards and consumer-control devices, on a thread of its own with a
// message-only window and its own message loop: registered with RIDEV_INPUTSINK (the
// input arrives whichever window has the focus) and RIDEV_DEVNOTIFY (devices plugged
// in and out are told). The devices present at the start are told as arrivals. Hook
// calls reach the thread through PostHookCall, so that the sink sees everything on
// one thread, in the order it arrived. Windows lets one reader per program register
// for the keyboards, so a second one in the same program does not start.
class RawInputThread {
  public:
    explicit RawInputThread(InputSink& sink) : sink_(sink) {}
    ~RawInputThread() { Stop(); }

    RawInputThread(const RawInputThread&) = delete;
    RawInputThread& operator=(const RawInputThread&) = delete;

    // Returns once the window is registered for Raw Input; false with the reason when
    // it cannot be.
    bool Start(std::string& error);
    // Ends the message loop, unregisters and joins the thread; no sink call after it.
    void Stop();

    // Any thread: hands a hook call to the sink on this thread. The key's extra
    // information does not travel (Corvane's own keys are not handed over).
    void PostHookCall(const HookCall& call, bool withheld);

  private:
    void Run(std::string& error, std::promise<bool>& started);
    bool Register(HWND window, DWORD flags);
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void Input(HRAWINPUT input, DWORD time);
    void DeviceChange(WPARAM change, HANDLE device);
    void TellPresentDevices();
    static bool KeyboardsTakenInThisProcess();

    InputSink& sink_;
    std::vector<BYTE> buffer_;
    std::map<HANDLE, std::vector<BYTE>> preparsed_;  // consumer devices' HID report layout
    std::thread thread_;
    DWORD threadId_ = 0;
    std::atomic<HWND> window_{nullptr};
};

}  // namespace corvane::keyboard::windows
