// The configuration window on a real X display: the demo remote with its frame and a
// script, kept as a screenshot in the build folder. Run under Xvfb with a window
// manager by with_desktop.sh.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>

#include "configuration_window_fixture.h"

namespace corvane {
namespace {

using ConfigurationWindowOnScreen = testing::ConfigurationWindowTest;

TEST_F(ConfigurationWindowOnScreen, ShowsTheDemoRemoteWithItsFrame) {
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    std::filesystem::create_directories(tree.Base() / "Devices");
    std::filesystem::copy(CORVANE_DEMO_DEVICE, tree.Base() / "Devices" / "demo-remote",
                          std::filesystem::copy_options::recursive);
    Open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ChooseButton(0, 0, 9);  // "OK pressed"
    ASSERT_EQ(Find<QComboBox>("cbButtonChoice")->currentText(), "OK pressed");
    SelectLine(1);
    QTest::qWait(300);  // lets the window manager and the server draw

    const QRect frame = window->frameGeometry();
    const QPixmap shot =
        window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height());
    ASSERT_TRUE(shot.save(CORVANE_SCREENSHOT)) << CORVANE_SCREENSHOT;

    // The button's frame is on the screen: red pixels where the paint box drew it.
    const QImage image = shot.toImage();
    const QPoint box = Find("pbMainPaintBox")->mapTo(window.get(), QPoint(0, 0)) +
                       (window->geometry().topLeft() - frame.topLeft());
    const QPoint offset = box + QPoint((249 - 120) / 2, (385 - 240) / 2);
    EXPECT_EQ(image.pixel(offset + QPoint(42, 115)), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(offset + QPoint(77, 142)), qRgb(255, 0, 0));
    EXPECT_NE(image.pixel(offset + QPoint(60, 130)), qRgb(255, 0, 0));
}

}  // namespace
}  // namespace corvane

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
