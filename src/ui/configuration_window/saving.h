#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/runtime.h"
#include "ui/configuration_window/selection.h"

namespace corvane {

// The configuration window's saving: "OK" and "Apply" save the editing copy and put it
// into service, and the window remembers what it last saved, to tell whether anything
// is unsaved.
//
// The save runs on a thread of its own, on a copy of the editing copy, so that a slow
// disk never freezes the window: meanwhile the window goes on painting, shows that it
// is saving (its controls disabled, a busy cursor, "Saving..." on Apply) and
// refuses to close or to start another save. OK and Apply return once the save has
// ended and its result is shown.
class ConfigurationSaving final : public QObject {
    Q_OBJECT

  public:
    // Saves the devices and puts them into service, each device marked in
    // keepRunningProfile with the profile it runs with at that moment (one the window did
    // not choose); throws with the file and the reason when the save fails. Called on
    // the saving thread.
    using SaveFunction = std::function<SaveSummary(const TArrayOfCVDevice& devices,
                                                   const std::vector<bool>& keepRunningProfile)>;

    // The buttons are the window's; OK closes window once saved. Without `save`, the
    // runtime saves.
    ConfigurationSaving(Runtime& runtime, EditingSelection& selection, QPushButton& ok,
                        QPushButton& apply, QDialog& window, SaveFunction save = {});
    // Waits for a save still running, so that it is never lost.
    ~ConfigurationSaving() override;

    // Takes the editing copy as it is for the saved one, and tells of its profiles whose
    // files could not be read (which a save keeps as they are unless they are edited).
    void Reset();
    // Whether the profiles of the editing copy differ from what was last saved, or
    // from what the window opened with. Which profile is chosen does not count.
    bool HasUnsavedChanges() const;
    // Whether a save is running.
    bool IsSaving() const { return saving_; }

  signals:
    // "Apply" saved: nothing is unsaved any more.
    void Applied();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void bOkClick();
    void bApplyClick();
    std::optional<SaveSummary> SaveEditedConfiguration();
    // Marks the devices whose profile was not chosen here, and gives them in the editing
    // copy the profile they run with now.
    std::vector<bool> KeepRunningProfiles();
    QMessageBox* ShowSaveWarnings(const std::vector<std::string>& warnings);
    void ShowSaving(bool saving);

    Runtime& runtime_;
    EditingSelection& selection_;
    QPushButton& apply_;
    QDialog& window_;
    SaveFunction save_;
    // The editing copy as at opening or at the last save; after a save, the very copy
    // that was saved.
    std::shared_ptr<const TArrayOfCVDevice> saved_;
    bool saving_ = false;
    std::thread thread_;  // the running save, if any
    QString applyText_;   // Apply's text before the save, put back after it
};

}  // namespace corvane
