#include "app/tray_program.h"

#include <QApplication>
#include <QDialog>
#include <memory>
#include <utility>

#include "actions/mixer/mixer_volume_actions.h"
#include "core/runtime.h"
#include "ui/action_editor/factory.h"
#include "ui/configuration_window/configuration_window.h"
#include "ui/tray/button_press_relay.h"
#include "ui/tray/core_form.h"
#include "ui/tray/qt_push_timer.h"

namespace corvane {
namespace {

// The configuration window on the editing copy. Its action editor offers the profiles
// of that copy, saved or not.
// Its "Log..." opens the event log window of the core form.
std::unique_ptr<QDialog> MakeConfigurationWindow(Runtime& runtime, MixerApi& mixer, TTFCore& core,
                                                 ButtonPressRelay& buttonPresses,
                                                 TArrayOfCVDevice& editingCopy) {
    ActionEditorFactory actionEditor = [&runtime, &mixer, &editingCopy](QWidget* parent) {
        return MakeActionEditor({runtime.Plugins(), mixer, editingCopy}, parent);
    };
    return std::make_unique<TFMain>(
        editingCopy, TFMain::Services{runtime, core.ActionImages(), std::move(actionEditor),
                                      QStringLiteral(CORVANE_WEB_PAGE), &buttonPresses,
                                      [&core] { core.ShowEventLog(); }});
}

}  // namespace

int RunTrayProgram(const TrayProgram& program) {
    MixerApi& mixer = program.mixer;
    MixerVolumeActions volume(mixer);
    QtPushTimer pushTimer;
    // Made before the runtime, so that it outlives the driver threads that reach it.
    ButtonPressRelay buttonPresses;
    // A filter push stops for a quit request that its event loop cannot serve meanwhile.
    EitherQuitRequest quitRequest(program.quitOnSignals, program.otherQuitRequest);
    // Past the shutdown's deadline the process ends without its destructors, so the
    // claim of this instance, which they would remove for the next start, goes first.
    auto releaseInstance = [&program] { program.instance.Release(); };
    Runtime runtime(RuntimeServices{program.folders, program.system, volume, program.windows,
                                    pushTimer, program.log, &program.eventLog, &buttonPresses,
                                    &quitRequest,
                                    EndProcessPastDeadline(program.log, releaseInstance)});

    TTFCore core(runtime, pushTimer,
                 TTFCore::Settings{
                     program.programFolder / "images",
                     QStringLiteral(CORVANE_WEB_PAGE),
                     [&runtime, &mixer, &core, &buttonPresses](TArrayOfCVDevice& editingCopy) {
                         return MakeConfigurationWindow(runtime, mixer, core, buttonPresses,
                                                        editingCopy);
                     },
                     &program.eventLog,
                 },
                 program.log);
    program.instance.OnSettingsRequested([&core] { core.miDeviceSettingsClick(); });
    // Every route to the end: from its start on, a quit signal ends the program at once.
    const auto shutdown = [&program, &core] {
        program.quitOnSignals.ShutdownBegins();
        core.FormDestroy();
    };
    // The end of the desktop session quits the application like "Exit".
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &core, shutdown);

    core.FormCreate();
    if (program.onRunning) {
        program.onRunning(shutdown);
    }
    program.quitOnSignals.DeferToEventLoop();
    const int status = QApplication::exec();
    shutdown();
    return status;
}

}  // namespace corvane
