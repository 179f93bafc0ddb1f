#pragma once

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <filesystem>
#include <functional>
#include <memory>

#include "core/event_log.h"
#include "core/runtime.h"
#include "platform/log.h"
#include "ui/tray/qt_push_timer.h"
#include "ui/widgets/action_image_list.h"

namespace corvane {

// Creates the configuration window on the editing copy. The core form shows it beside
// the tray, which stays usable, and releases it once it is closed.
using ConfigurationWindowFactory =
    std::function<std::unique_ptr<QDialog>(TArrayOfCVDevice& editingCopy)>;

// The hidden core form: the tray icon and its menu, the filter-push timer, and the
// order of start-up and shutdown around the runtime.
class TTFCore final : public QObject {
    Q_OBJECT

  public:
    struct Settings {
        std::filesystem::path imagesFolder;
        QString webPage;  // shown by the about box
        ConfigurationWindowFactory configurationWindow;
        EventLog* eventLog = nullptr;  // shown by the event log window; none when null
    };

    // pushTimer must be the push timer the runtime was given.
    TTFCore(Runtime& runtime, QtPushTimer& pushTimer, Settings settings, Log& log,
            QObject* parent = nullptr);
    ~TTFCore() override;

    // Start-up: the plug-ins, then devices, drivers and the first push, then the tray
    // menu.
    // An error stops the remaining steps; it is shown and the program runs on with
    // what was done.
    void FormCreate();
    // Shutdown: drivers first, then the tray icon, the icon cache and the plug-ins.
    void FormDestroy();

    void BuildProfileMenu();

    QMenu& TrayMenu() { return pmTrayPopupMenu_; }
    QSystemTrayIcon& TrayIcon() { return ctiMainTrayIcon_; }
    TCVActionImageList* ActionImages() { return images_.get(); }

  public slots:
    void miDeviceSettingsClick();
    void miAboutClick();
    void miExitClick();
    // Opens the event log window, or brings the open one to the front.
    void ShowEventLog();

  private:
    void ProfileItemClick(const QAction& item);
    void ConfigurationWindowClosed();
    // Shows the tray icon where a tray can appear, now or once a tray host starts.
    void ShowTrayIcon();
    void ReportStartupError(const QString& text);

    Runtime& runtime_;
    QtPushTimer& pushTimer_;
    Settings settings_;
    Log& log_;
    std::unique_ptr<TCVActionImageList> images_;
    QMenu pmTrayPopupMenu_;
    QMenu* miDevices_ = nullptr;
    QSystemTrayIcon ctiMainTrayIcon_;
    TArrayOfCVDevice editingCopy_;
    // The open configuration window, none when closed: there is never more than one.
    std::unique_ptr<QDialog> configurationWindow_;
    // The open event log window, none when closed; it deletes itself on closing.
    QPointer<QWidget> eventLogWindow_;
    // A window closed from inside one of its own handlers, deleted once they return.
    QPointer<QDialog> closedWindow_;
    bool destroyed_ = false;
};

}  // namespace corvane
