#include "ui/configuration_window/script.h"

#include <QPixmap>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>

#include "ui/configuration_window/lists.h"
#include "ui/configuration_window/messages.h"

namespace corvane {
namespace {

constexpr std::uint8_t kDeepestIndentation = 255;

// A transparent icon for lines whose icon is missing: every line then starts its text
// in the same column, which the indentation needs.
QIcon NoIcon(QSize size) {
    QPixmap blank(size);
    blank.fill(Qt::transparent);
    return QIcon(blank);
}

}  // namespace

ScriptEditor::ScriptEditor(EditingSelection& selection, Controls controls,
                           ActionEditorFactory actionEditor, TCVActionImageList* actionImages,
                           QWidget& window)
    : selection_(selection),
      lvActions_(controls.lines),
      cbFilterButton_(controls.filter),
      cbButtonChoice_(controls.buttonList),
      actionEditor_(std::move(actionEditor)),
      actionImages_(actionImages),
      window_(window),
      noIcon_(NoIcon(controls.lines.iconSize())) {
    connect(&lvActions_, &QTreeWidget::itemSelectionChanged, this, [this] { emit StateChanged(); });
    connect(&lvActions_, &QTreeWidget::itemDoubleClicked, this, &ScriptEditor::lvActionsDblClick);
    connect(&cbFilterButton_, &QCheckBox::clicked, this, &ScriptEditor::cbFilterButtonClick);
    connect(&controls.add, &QPushButton::clicked, this, &ScriptEditor::bAddActionClick);
    connect(&controls.modify, &QPushButton::clicked, this, &ScriptEditor::bModifyActionClick);
    connect(&controls.remove, &QPushButton::clicked, this, &ScriptEditor::bRemoveActionClick);
    connect(&controls.indent, &QPushButton::clicked, this, &ScriptEditor::bIndentClick);
    connect(&controls.unindent, &QPushButton::clicked, this, &ScriptEditor::bUnindentClick);
    connect(&controls.up, &QPushButton::clicked, this, &ScriptEditor::bActionUpClick);
    connect(&controls.down, &QPushButton::clicked, this, &ScriptEditor::bActionDownClick);
}

void ScriptEditor::RefreshActionList() {
    lvActions_.clear();
    const TCVFilterDeviceButton* button = std::as_const(selection_).ChosenButton();
    if (button == nullptr) {
        return;
    }
    for (const TCVAction& action : ScriptFor(*button, selection_.ChosenEntry().Type)) {
        auto* line =
            new QTreeWidgetItem(&lvActions_, {QString::fromStdString(ActionLineText(action))});
        const int icon = actionImages_ != nullptr ? actionImages_->IndexOfImage(action.Image) : -1;
        line->setIcon(0, icon >= 0 ? QIcon(actionImages_->Images().at(icon)) : noIcon_);
    }
    cbFilterButton_.setChecked(button->Filtered);
}

int ScriptEditor::SelectedLine() const {
    const QList<QTreeWidgetItem*> selected = lvActions_.selectedItems();
    return selected.isEmpty() ? -1 : lvActions_.indexOfTopLevelItem(selected.first());
}

void ScriptEditor::cbFilterButtonClick(bool checked) {
    TCVFilterDeviceButton* button = selection_.ChosenButton();
    if (button == nullptr) {
        return;
    }
    button->Filtered = checked;
    emit ScriptChanged();
    emit StateChanged();
}

// Each operation acts on the chosen script and does nothing when its line is missing.

void ScriptEditor::bAddActionClick() {
    if (selection_.Device() == nullptr || cbButtonChoice_.currentIndex() < 0) {
        return;
    }
    TCVAction action;
    if (RunActionEditor(action, false)) {
        if (TCVActionArray* script = selection_.ChosenScript()) {
            script->push_back(std::move(action));
        }
    }
    ScriptEdited(-1);
}

void ScriptEditor::bModifyActionClick() {
    const int line = SelectedLine();
    const TCVActionArray* script = std::as_const(selection_).ChosenScript();
    if (line < 0 || script == nullptr || static_cast<std::size_t>(line) >= script->size()) {
        return;
    }
    TCVAction action = (*script)[static_cast<std::size_t>(line)];
    if (RunActionEditor(action, true)) {
        // Found again: nothing else runs while the dialog is open, but the script is
        // only ever reached through the chosen entry.
        TCVActionArray* edited = selection_.ChosenScript();
        if (edited != nullptr && static_cast<std::size_t>(line) < edited->size()) {
            (*edited)[static_cast<std::size_t>(line)] = std::move(action);
        }
    }
    ScriptEdited(-1);
}

void ScriptEditor::lvActionsDblClick(QTreeWidgetItem* line) {
    if (line == nullptr) {
        return;
    }
    lvActions_.setCurrentItem(line);
    bModifyActionClick();
}

void ScriptEditor::bRemoveActionClick() {
    const int line = SelectedLine();
    TCVActionArray* script = selection_.ChosenScript();
    if (line < 0 || script == nullptr || static_cast<std::size_t>(line) >= script->size()) {
        return;
    }
    script->erase(script->begin() + line);
    ScriptEdited(-1);
}

void ScriptEditor::bIndentClick() {
    const int line = SelectedLine();
    TCVActionArray* script = selection_.ChosenScript();
    if (line < 0 || script == nullptr || static_cast<std::size_t>(line) >= script->size()) {
        return;
    }
    TCVAction& action = (*script)[static_cast<std::size_t>(line)];
    if (action.Indentation == kDeepestIndentation) {
        return;  // the deepest level there is: nothing changes
    }
    ++action.Indentation;
    ScriptEdited(line);
}

void ScriptEditor::bUnindentClick() {
    const int line = SelectedLine();
    TCVActionArray* script = selection_.ChosenScript();
    if (line < 0 || script == nullptr || static_cast<std::size_t>(line) >= script->size()) {
        return;
    }
    TCVAction& action = (*script)[static_cast<std::size_t>(line)];
    if (action.Indentation == 0) {
        return;
    }
    --action.Indentation;
    ScriptEdited(line);
}

void ScriptEditor::bActionUpClick() {
    const int line = SelectedLine();
    TCVActionArray* script = selection_.ChosenScript();
    if (line <= 0 || script == nullptr || static_cast<std::size_t>(line) >= script->size()) {
        return;
    }
    std::swap((*script)[static_cast<std::size_t>(line)],
              (*script)[static_cast<std::size_t>(line - 1)]);
    ScriptEdited(line - 1);
}

void ScriptEditor::bActionDownClick() {
    const int line = SelectedLine();
    TCVActionArray* script = selection_.ChosenScript();
    if (line < 0 || script == nullptr || static_cast<std::size_t>(line) + 1 >= script->size()) {
        return;
    }
    std::swap((*script)[static_cast<std::size_t>(line)],
              (*script)[static_cast<std::size_t>(line + 1)]);
    ScriptEdited(line + 1);
}

bool ScriptEditor::RunActionEditor(TCVAction& action, bool modify) {
    if (!actionEditor_) {
        return false;
    }
    try {
        const std::unique_ptr<ActionEditor> editor = actionEditor_(&window_);
        return editor != nullptr && editor->Edit(action, modify);
    } catch (const std::exception& error) {
        ShowErrorBox(window_, "ActionEditorError", QString::fromStdString(error.what()));
        return false;
    }
}

// After an edit: the window holds unsaved changes, and the list shows the script again,
// with lineToSelect selected and focused (none when -1).
void ScriptEditor::ScriptEdited(int lineToSelect) {
    emit ScriptChanged();
    RefreshActionList();
    if (QTreeWidgetItem* line = lvActions_.topLevelItem(lineToSelect)) {
        lvActions_.setCurrentItem(line);
        lvActions_.setFocus();
    }
    emit StateChanged();
}

}  // namespace corvane
