// The main function of the Windows backend tests: GoogleTest's own result printer,
// except that a failure or skip is printed only to the output, not also copied to a
// debugger with OutputDebugString. That call raises an exception, which Wine running
// under a user-mode emulator (an x86-64 machine without 32-bit support) cannot
// deliver: the test program would crash on its first failure or skip.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace {

class PrinterWithoutDebugger final : public ::testing::TestEventListener {
  public:
    explicit PrinterWithoutDebugger(::testing::TestEventListener* printer) : printer_(printer) {}

    void OnTestProgramStart(const ::testing::UnitTest& test) override {
        printer_->OnTestProgramStart(test);
    }
    void OnTestIterationStart(const ::testing::UnitTest& test, int iteration) override {
        printer_->OnTestIterationStart(test, iteration);
    }
    void OnEnvironmentsSetUpStart(const ::testing::UnitTest& test) override {
        printer_->OnEnvironmentsSetUpStart(test);
    }
    void OnEnvironmentsSetUpEnd(const ::testing::UnitTest& test) override {
        printer_->OnEnvironmentsSetUpEnd(test);
    }
    void OnTestSuiteStart(const ::testing::TestSuite& suite) override {
        printer_->OnTestSuiteStart(suite);
    }
#ifndef GTEST_REMOVE_LEGACY_TEST_CASEAPI_
    // The default printer still prints suite headers through the old names.
    void OnTestCaseStart(const ::testing::TestCase& suite) override {
        printer_->OnTestCaseStart(suite);
    }
    void OnTestCaseEnd(const ::testing::TestCase& suite) override {
        printer_->OnTestCaseEnd(suite);
    }
#endif
    void OnTestStart(const ::testing::TestInfo& test) override {
        printer_->OnTestStart(test);
    }
    void OnTestDisabled(const ::testing::TestInfo& test) override {
        printer_->OnTestDisabled(test);
    }
    void OnTestPartResult(const ::testing::TestPartResult& result) override {
        if (result.type() == ::testing::TestPartResult::kSuccess) {
            return;
        }
        const char* kind = result.skipped() ? "Skipped" : "Failure";
        std::printf("%s:%d: %s\n%s\n", result.file_name() != nullptr ? result.file_name() : "?",
                    result.line_number(), kind, result.message());
        std::fflush(stdout);
    }
    void OnTestEnd(const ::testing::TestInfo& test) override {
        printer_->OnTestEnd(test);
    }
    void OnTestSuiteEnd(const ::testing::TestSuite& suite) override {
        printer_->OnTestSuiteEnd(suite);
    }
    void OnEnvironmentsTearDownStart(const ::testing::UnitTest& test) override {
        printer_->OnEnvironmentsTearDownStart(test);
    }
    void OnEnvironmentsTearDownEnd(const ::testing::UnitTest& test) override {
        printer_->OnEnvironmentsTearDownEnd(test);
    }
    void OnTestIterationEnd(const ::testing::UnitTest& test, int iteration) override {
        printer_->OnTestIterationEnd(test, iteration);
    }
    void OnTestProgramEnd(const ::testing::UnitTest& test) override {
        printer_->OnTestProgramEnd(test);
    }

  private:
    std::unique_ptr<::testing::TestEventListener> printer_;
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::TestEventListeners& listeners = ::testing::UnitTest::GetInstance()->listeners();
    if (::testing::TestEventListener* printer = listeners.default_result_printer()) {
        listeners.Release(printer);
        listeners.Append(new PrinterWithoutDebugger(printer));
    }
    return RUN_ALL_TESTS();
}
