#pragma once

#include <QDialog>
#include <QMessageBox>
#include <QObject>
#include <QPushButton>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "ui/configuration_window_selection.h"

namespace corvane {

// The configuration window's saving: "OK" and "Apply" save the editing copy and put it
// into service, and the window remembers what it last saved, to tell whether anything
// is unsaved.
class ConfigurationSaving final : public QObject {
    Q_OBJECT

  public:
    // The buttons are the window's; OK closes window once saved.
    ConfigurationSaving(Runtime& runtime, EditingSelection& selection, QPushButton& ok,
                        QPushButton& apply, QDialog& window);

    // Takes the editing copy as it is for the saved one.
    void Reset();
    // Whether the profiles of the editing copy differ from what was last saved, or
    // from what the window opened with. Which profile is chosen does not count.
    bool HasUnsavedChanges() const;

  signals:
    // "Apply" saved: nothing is unsaved any more.
    void Applied();

  private:
    void bOkClick();
    void bApplyClick();
    std::optional<SaveSummary> SaveEditedConfiguration();
    void KeepRunningProfiles();
    QMessageBox* ShowSaveWarnings(const std::vector<std::string>& warnings);

    Runtime& runtime_;
    EditingSelection& selection_;
    QDialog& window_;
    TArrayOfCVDevice saved_;  // the editing copy as at opening or at the last save
};

}  // namespace corvane
