#pragma once

#include <QComboBox>
#include <QObject>
#include <QPushButton>
#include <QWidget>

#include "ui/configuration_window/choice.h"
#include "ui/configuration_window/selection.h"

namespace corvane {

// The configuration window's profile operations: Add, Rename, Duplicate and Remove act
// on the chosen device's profiles in the editing copy. Like every other edit they
// change the editing copy, but they leave the window's modified flag alone.
class ProfileOperations final : public QObject {
    Q_OBJECT

  public:
    struct Buttons {
        QPushButton& add;
        QPushButton& rename;
        QPushButton& duplicate;
        QPushButton& remove;
    };

    // profiles is the window's profile list, which the choice fills; window is the
    // parent of the question for a new name.
    ProfileOperations(EditingSelection& selection, ButtonChoice& choice, QComboBox& profiles,
                      Buttons buttons, QWidget& window);

  signals:
    // A profile was renamed: the enabling follows.
    void ProfileRenamed();

  private:
    void bProfileAddClick();
    void bProfileDuplicateClick();
    void bProfileRemoveClick();
    void bProfileRenameClick();
    // Appends a profile named "New Profile" with the device's buttons.
    void NewProfile();

    EditingSelection& selection_;
    ButtonChoice& choice_;
    QComboBox& cbProfiles_;
    QWidget& window_;
};

}  // namespace corvane
