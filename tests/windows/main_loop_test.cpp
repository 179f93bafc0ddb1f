// The main loop of the Windows program: the core window with its push timer and its
// answers to WM_CLOSE and the end of the session, and the orderly shutdown.
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "app/windows/console_control.h"
#include "app/windows/hidden_window.h"
#include "app/windows/message_loop.h"
#include "app/windows/message_loop_push_timer.h"
#include "app/windows/orderly_shutdown.h"

namespace corvane {
namespace {

class MainLoopTest : public ::testing::Test {
  protected:
    std::ostringstream messages;
    Log log{messages};
    HiddenWindow window{GetModuleHandleA(nullptr), log};
    int pushes = 0;
    int shutdowns = 0;
    OrderlyShutdown shutdown{[this] { ++shutdowns; }};
};

TEST_F(MainLoopTest, PushRequestsFromAnotherThreadGiveOnePushOnTheWindowThread) {
    MessageLoopPushTimer pushTimer(window);
    DWORD pushThread = 0;
    window.SetHandlers({[&] {
                            ++pushes;
                            pushThread = GetCurrentThreadId();
                            PostMessageA(window.Handle(), WM_CLOSE, 0, 0);
                        },
                        [&] { shutdown.Run(); }});
    // Every request is queued before the loop runs, so the timer fires once, after
    // the last of them has armed it again.
    std::thread requester([&pushTimer] {
        for (int request = 0; request < 200; ++request) {
            pushTimer.Start();
        }
    });
    requester.join();

    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(pushThread, GetCurrentThreadId());
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(MainLoopTest, CloseShutsDownOnceAndEndsTheLoop) {
    window.SetHandlers({[&] { ++pushes; }, [&] { shutdown.Run(); }});
    const HWND handle = window.Handle();
    ASSERT_NE(handle, nullptr);
    // A push asked for before the close does not outlive it.
    MessageLoopPushTimer(window).Start();
    PostMessageA(handle, WM_CLOSE, 0, 0);
    PostMessageA(handle, WM_CLOSE, 0, 0);

    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_EQ(shutdowns, 1);
    EXPECT_EQ(pushes, 0);
    EXPECT_EQ(window.Handle(), nullptr);
    EXPECT_FALSE(IsWindow(handle));
    MessageLoopPushTimer(window).Start();  // the window is gone: nothing happens
}

TEST_F(MainLoopTest, TheEndOfTheSessionShutsDownBeforeTheAnswer) {
    window.SetHandlers({[&] { ++pushes; }, [&] { shutdown.Run(); }});
    const HWND handle = window.Handle();

    EXPECT_EQ(SendMessageA(handle, WM_QUERYENDSESSION, 0, 0), TRUE);
    SendMessageA(handle, WM_ENDSESSION, FALSE, 0);  // the session goes on
    EXPECT_EQ(shutdowns, 0);
    SendMessageA(handle, WM_ENDSESSION, TRUE, 0);
    EXPECT_EQ(shutdowns, 1);

    PostMessageA(handle, WM_CLOSE, 0, 0);
    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_EQ(shutdowns, 1);
}

TEST_F(MainLoopTest, FailingHandlersAreReportedAndTheWindowStillCloses) {
    window.SetHandlers({[&] {
                            PostMessageA(window.Handle(), WM_CLOSE, 0, 0);
                            throw std::runtime_error("no flags today");
                        },
                        [] { throw std::runtime_error("stuck"); }});
    MessageLoopPushTimer(window).Start();

    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_EQ(window.Handle(), nullptr);
    EXPECT_EQ(messages.str(),
              "corvane: the filter push failed: no flags today\n"
              "corvane: the shutdown failed: stuck\n");
}

TEST_F(MainLoopTest, CtrlCAsksTheLoopForTheShutdown) {
    window.SetHandlers({{}, [&] { shutdown.Run(); }});
    {
        ConsoleControl console(window.Handle(), shutdown);
        EXPECT_EQ(ConsoleControl::Handler(CTRL_C_EVENT), TRUE);
        EXPECT_EQ(shutdowns, 0) << "the loop's thread shuts down, not the signal's";
        EXPECT_EQ(RunMessageLoop(), 0);
        EXPECT_EQ(shutdowns, 1);
    }
    // Without a console control the system's default follows: the process ends.
    EXPECT_EQ(ConsoleControl::Handler(CTRL_C_EVENT), FALSE);
}

TEST_F(MainLoopTest, TheClosingConsoleWaitsUntilTheShutdownHasRun) {
    std::atomic<bool> stepsDone{false};
    OrderlyShutdown closing([&stepsDone] { stepsDone = true; });
    window.SetHandlers({{}, [&] { closing.Run(); }});
    ConsoleControl console(window.Handle(), closing);
    // The system ends the process as soon as the handler returns.
    bool doneOnReturn = false;
    std::thread signal([&] {
        ConsoleControl::Handler(CTRL_CLOSE_EVENT);
        doneOnReturn = stepsDone;
    });
    EXPECT_EQ(RunMessageLoop(), 0);
    signal.join();
    EXPECT_TRUE(doneOnReturn);
}

TEST(HiddenWindow, DestroyedWithoutACloseRunsNothingAndLeavesTheNextLoopAlone) {
    std::ostringstream messages;
    Log log{messages};
    int shutdowns = 0;
    {
        HiddenWindow first(GetModuleHandleA(nullptr), log);
        first.SetHandlers({{}, [&shutdowns] { ++shutdowns; }});
    }
    // A WM_QUIT left behind by the first window would end this loop before the push.
    HiddenWindow second(GetModuleHandleA(nullptr), log);
    int pushes = 0;
    second.SetHandlers({[&] {
                            ++pushes;
                            PostMessageA(second.Handle(), WM_CLOSE, 0, 0);
                        },
                        {}});
    MessageLoopPushTimer(second).Start();

    EXPECT_EQ(RunMessageLoop(), 0);
    EXPECT_EQ(pushes, 1);
    EXPECT_EQ(shutdowns, 0);
}

TEST(OrderlyShutdown, OtherThreadsWaitUntilTheStepsHaveRun) {
    bool stepsDone = false;
    OrderlyShutdown shutdown([&stepsDone] { stepsDone = true; });
    bool seenDone = false;
    std::thread waiter([&] {
        shutdown.WaitUntilFinished();
        seenDone = stepsDone;
    });
    shutdown.Run();
    waiter.join();
    EXPECT_TRUE(seenDone);
}

TEST(OrderlyShutdown, AFailingStepStillEndsTheWait) {
    int runs = 0;
    OrderlyShutdown shutdown([&runs] {
        ++runs;
        throw std::runtime_error("stuck");
    });
    EXPECT_THROW(shutdown.Run(), std::runtime_error);
    shutdown.WaitUntilFinished();  // returns: the shutdown counts as finished
    shutdown.Run();
    EXPECT_EQ(runs, 1);
}

}  // namespace
}  // namespace corvane
