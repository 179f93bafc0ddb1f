#pragma once

#include <QRadioButton>
#include <QWidget>
#include <string>
#include <string_view>

#include "engine/shared_command.h"
#include "ui/action_editor/action_build.h"

namespace corvane {

// One page of the action editor: its controls, which of them the chosen options
// enable, the action its controls make, and the reading of a command of its family
// back into them. The page reports what the user changes; the dialog decides what
// follows (rebuilding the action, enabling OK).
class ActionEditorPage : public QWidget {
    Q_OBJECT

  public:
    explicit ActionEditorPage(QWidget* parent);

    // Fills the page's lists. Runs once, after the dialog has connected the page.
    virtual void Fill() {}
    // Enables the controls of the chosen options.
    virtual void UpdateControls() {}
    // What the page's controls make.
    virtual ActionBuild Build() const = 0;
    // Whether command belongs to the family of actions this page composes.
    virtual bool Reads(const SharedCommand& command) const = 0;
    // Puts the fields of command's typed form into the page's controls. command is the
    // dialog action's own command, which the page's choices rebuild once the dialog
    // shows.
    virtual void Read(const SharedCommand& command) = 0;

  signals:
    // An option, a list or a box changed what the page enables and offers.
    void ChoiceChanged();
    // A text or a value changed the action only.
    void Edited();

  protected:
    // Chooses an option as a click on it does.
    void Choose(QRadioButton& option);
    // Reports a click on any radio button or check box of the page as a choice. Runs
    // once the page's controls are made.
    void ReportChoices();
    // A build that only gives the action the page's icon.
    static ActionBuild ImageOnly(std::string_view image);
};

}  // namespace corvane
