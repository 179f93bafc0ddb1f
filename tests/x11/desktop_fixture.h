#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "actions/x11/x11_desktop.h"
#include "x11/client_process.h"
#include "x11/display_probe.h"

namespace corvane::testing {

// Polls condition until it holds or the timeout passes.
template <class Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout = 20s) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// A desktop on the display the test runs on ($DISPLAY), with the tests' own probe.
class DesktopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        desktop_ = OpenX11Desktop();
        ASSERT_TRUE(desktop_->Available()) << "run through with_desktop.sh";
    }

    // Starts a test client and waits until it has the focus and is the foreground
    // window.
    std::unique_ptr<ClientProcess> StartFocusedClient(const std::vector<std::string>& options) {
        auto client = std::make_unique<ClientProcess>(options);
        EXPECT_TRUE(client->WaitUntilFocused());
        const unsigned long top = client->top();
        EXPECT_TRUE(WaitUntil([&] { return desktop_->CurrentWindow() == top; }));
        return client;
    }

    std::unique_ptr<X11Desktop> desktop_;
    DisplayProbe probe_;
};

}  // namespace corvane::testing
