#include "ui/tray/about_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QUrl>
#include <vector>

namespace corvane {
namespace {

class UrlRecorder final : public QObject {
    Q_OBJECT

  public:
    std::vector<QString> opened;

  public slots:
    void Open(const QUrl& url) { opened.push_back(url.toString()); }
};

QMessageBox* ShownBox(const QWidget& parent) {
    for (auto* box : parent.findChildren<QMessageBox*>()) {
        if (box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

// The link opens the page; when no browser can be started, a box says so and names the
// address instead of failing silently.
TEST(AboutBox, TheLinkOpensThePageOrNamesItsAddress) {
    TFAbout about(QString(), "https://example.org/corvane?a=1&b=2");
    about.show();
    auto* link = about.findChild<QLabel*>("lWebPage");
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->text().contains("https://example.org/corvane?a=1&amp;b=2"));

    UrlRecorder browser;
    QDesktopServices::setUrlHandler("https", &browser, "Open");
    emit link->linkActivated("https://example.org/corvane?a=1&b=2");
    EXPECT_EQ(browser.opened, std::vector<QString>{"https://example.org/corvane?a=1&b=2"});
    EXPECT_EQ(ShownBox(about), nullptr);

    QObject noBrowser;  // a handler without the slot: opening fails
    QDesktopServices::setUrlHandler("https", &noBrowser, "NoSuchSlot");
    emit link->linkActivated("https://example.org/corvane?a=1&b=2");
    QDesktopServices::unsetUrlHandler("https");
    QMessageBox* box = ShownBox(about);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), "WebPageError");
    EXPECT_TRUE(box->text().contains("https://example.org/corvane?a=1&b=2"))
        << box->text().toStdString();
}

}  // namespace
}  // namespace corvane

#include "about_dialog_test.moc"
