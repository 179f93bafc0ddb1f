#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QIcon>
#include <QObject>
#include <QPushButton>
#include <QTreeWidget>
#include <QWidget>

#include "engine/action.h"
#include "ui/action_editor/action_editor.h"
#include "ui/configuration_window/selection.h"
#include "ui/widgets/action_image_list.h"

namespace corvane {

// The configuration window's editing of the chosen script: the list of its action
// lines, the operations on them (through the action editor for Add and Modify), and
// the chosen button's filter flag.
class ScriptEditor final : public QObject {
    Q_OBJECT

  public:
    struct Controls {
        QTreeWidget& lines;
        QPushButton& add;
        QPushButton& modify;
        QPushButton& remove;
        QPushButton& unindent;
        QPushButton& indent;
        QPushButton& up;
        QPushButton& down;
        QCheckBox& filter;
        const QComboBox& buttonList;  // Add needs a button chosen there
    };

    // The controls are the window's, which is also the parent of the action editor and
    // of the reports. actionImages may be null: the lines then have no icons.
    ScriptEditor(EditingSelection& selection, Controls controls, ActionEditorFactory actionEditor,
                 TCVActionImageList* actionImages, QWidget& window);

    // Lists the chosen script, and shows the chosen button's filter flag.
    void RefreshActionList();
    // The selected line, -1 when none.
    int SelectedLine() const;

  signals:
    // A script or a filter flag of the editing copy was changed.
    void ScriptChanged();
    // The selection or the lines changed: the enabling follows.
    void StateChanged();

  private:
    void bAddActionClick();
    void bModifyActionClick();
    void lvActionsDblClick(QTreeWidgetItem* line);
    void bRemoveActionClick();
    void bIndentClick();
    void bUnindentClick();
    void bActionUpClick();
    void bActionDownClick();
    void cbFilterButtonClick(bool checked);
    bool RunActionEditor(TCVAction& action, bool modify);
    void ScriptEdited(int lineToSelect);

    EditingSelection& selection_;
    QTreeWidget& lvActions_;
    QCheckBox& cbFilterButton_;
    const QComboBox& cbButtonChoice_;
    ActionEditorFactory actionEditor_;
    TCVActionImageList* actionImages_;
    QWidget& window_;
    QIcon noIcon_;  // keeps the text of a line without icon in the text column
};

}  // namespace corvane
