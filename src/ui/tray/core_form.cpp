#include "ui/tray/core_form.h"

#include <QApplication>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QMessageBox>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "ui/tray/about_dialog.h"
#include "ui/tray/event_log_window.h"
#include "ui/tray/profile_menu.h"

namespace corvane {
namespace {

QString ImagePath(const std::filesystem::path& folder, const char* name) {
    return QString::fromStdString((folder / name).string());
}

}  // namespace

TTFCore::TTFCore(Runtime& runtime, QtPushTimer& pushTimer, Settings settings, Log& log,
                 QObject* parent)
    : QObject(parent),
      runtime_(runtime),
      pushTimer_(pushTimer),
      settings_(std::move(settings)),
      log_(log) {
    setObjectName("TTFCore");
    pushTimer_.SetTask([this] { runtime_.RunFilterPush(); });

    pmTrayPopupMenu_.setObjectName("pmTrayPopupMenu");
    QAction* settingsItem = pmTrayPopupMenu_.addAction("Device Settings...");
    settingsItem->setObjectName("miDeviceSettings");
    QFont bold = settingsItem->font();
    bold.setBold(true);
    settingsItem->setFont(bold);
    pmTrayPopupMenu_.setDefaultAction(settingsItem);
    connect(settingsItem, &QAction::triggered, this, &TTFCore::miDeviceSettingsClick);

    QAction* about = pmTrayPopupMenu_.addAction("About...");
    about->setObjectName("miAbout");
    connect(about, &QAction::triggered, this, &TTFCore::miAboutClick);

    pmTrayPopupMenu_.addSeparator()->setObjectName("N1");
    miDevices_ = pmTrayPopupMenu_.addMenu("Current Profiles");
    miDevices_->setObjectName("miDevices");
    miDevices_->menuAction()->setObjectName("miDevices");
    pmTrayPopupMenu_.addSeparator()->setObjectName("N2");

    QAction* exit = pmTrayPopupMenu_.addAction("Exit");
    exit->setObjectName("miExit");
    connect(exit, &QAction::triggered, this, &TTFCore::miExitClick);

    // Rebuilt at every opening, so the check marks follow every switch and no item
    // names a profile that a save has removed.
    connect(&pmTrayPopupMenu_, &QMenu::aboutToShow, this, &TTFCore::BuildProfileMenu);

    ctiMainTrayIcon_.setObjectName("ctiMainTrayIcon");
    ctiMainTrayIcon_.setToolTip("Corvane");
    ctiMainTrayIcon_.setIcon(QIcon(ImagePath(settings_.imagesFolder, "corvane.png")));
    ctiMainTrayIcon_.setContextMenu(&pmTrayPopupMenu_);
    connect(&ctiMainTrayIcon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                if (reason == QSystemTrayIcon::DoubleClick) {
                    miDeviceSettingsClick();
                }
            });
}

TTFCore::~TTFCore() {
    FormDestroy();
    // The window works on the editing copy, a member: it goes first, and without
    // reporting its closing to a core form that is going away.
    if (configurationWindow_) {
        disconnect(configurationWindow_.get(), nullptr, this, nullptr);
        configurationWindow_.reset();
    }
    delete closedWindow_;
    delete eventLogWindow_;
}

void TTFCore::FormCreate() {
    try {
        images_ = std::make_unique<TCVActionImageList>(settings_.imagesFolder);
        runtime_.Start();
        BuildProfileMenu();
    } catch (const std::exception& error) {
        ReportStartupError(QString::fromStdString(error.what()));
    }
    ShowTrayIcon();
}

void TTFCore::FormDestroy() {
    if (destroyed_) {
        return;
    }
    destroyed_ = true;
    runtime_.StopDrivers();
    ctiMainTrayIcon_.hide();
    images_.reset();
    runtime_.StopPlugins();
}

void TTFCore::BuildProfileMenu() {
    corvane::BuildProfileMenu(*miDevices_, runtime_.CatalogueSnapshot(),
                              [this](const QAction& item) { ProfileItemClick(item); });
}

void TTFCore::ProfileItemClick(const QAction& item) {
    if (const auto target = ProfileItemTarget(item)) {
        runtime_.SwitchProfile(static_cast<std::size_t>(target->first), target->second);
    }
}

// Opens the configuration window, or brings the open one to the front. The window is
// not modal: the tray menu goes on switching profiles while it is open.
void TTFCore::miDeviceSettingsClick() {
    if (configurationWindow_) {
        if (configurationWindow_->isMinimized()) {
            configurationWindow_->showNormal();
        }
        configurationWindow_->raise();
        configurationWindow_->activateWindow();
        return;
    }
    // The window closed last may still wait for its deletion; it must not outlive the
    // editing copy it was made for.
    delete closedWindow_;
    editingCopy_ = runtime_.CatalogueSnapshot();  // a copy already
    configurationWindow_ = settings_.configurationWindow(editingCopy_);
    connect(configurationWindow_.get(), &QDialog::finished, this,
            &TTFCore::ConfigurationWindowClosed);
    configurationWindow_->show();
    configurationWindow_->raise();
    configurationWindow_->activateWindow();
}

// The window has closed, by OK, Cancel, Esc or its close box: it is released, and the
// menu shows the profiles as they were saved.
void TTFCore::ConfigurationWindowClosed() {
    if (!configurationWindow_) {
        return;
    }
    // Called from the window's own handler: deleted once that has returned.
    closedWindow_ = configurationWindow_.release();
    closedWindow_->deleteLater();
    BuildProfileMenu();
}

void TTFCore::miAboutClick() {
    TFAbout about(ImagePath(settings_.imagesFolder, "about.png"), settings_.webPage);
    about.exec();
}

void TTFCore::ShowEventLog() {
    if (settings_.eventLog == nullptr) {
        return;
    }
    if (!eventLogWindow_) {
        std::vector<std::string> deviceNames;
        for (const TCVDevice& device : runtime_.CatalogueSnapshot()) {
            deviceNames.push_back(device.Name);
        }
        eventLogWindow_ = new TFEventLog(*settings_.eventLog, std::move(deviceNames));
        eventLogWindow_->setAttribute(Qt::WA_DeleteOnClose);
    }
    eventLogWindow_->show();
    eventLogWindow_->raise();
    eventLogWindow_->activateWindow();
}

void TTFCore::miExitClick() {
    QCoreApplication::quit();
}

void TTFCore::ShowTrayIcon() {
    if (destroyed_) {
        return;
    }
    // The minimal and offscreen platforms (a headless start) have no display, where no
    // tray can ever appear.
    const QString platform = QGuiApplication::platformName();
    if (platform == "offscreen" || platform == "minimal") {
        log_.Write("no display: running without the tray icon.");
        return;
    }
    if (!QSystemTrayIcon::isSystemTrayAvailable()) {
        log_.Write(
            "no system tray is available; running without the tray icon until one "
            "appears.");
    }
    // Shown even without a tray: Qt docks the icon as soon as a tray host announces
    // itself (on X11 by the message every tray host sends to all clients when it takes
    // over the tray), so nothing here needs to look again.
    ctiMainTrayIcon_.show();
}

void TTFCore::ReportStartupError(const QString& text) {
    log_.Write("start-up stopped: " + text.toStdString());
    auto* box = new QMessageBox(QMessageBox::Critical, "Corvane", text);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

}  // namespace corvane
