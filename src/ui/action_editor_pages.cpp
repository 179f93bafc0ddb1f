// The pages of the action editor: their controls with captions, items, ranges and
// initial states, and their layouts.
#include <QAbstractItemView>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QVBoxLayout>

#include "ui/action_editor_dialog.h"
#include "ui/separator_guard.h"

namespace corvane {
namespace {

// How far the controls of an option sit to the right of its radio button.
constexpr int kOptionIndent = 20;

QRadioButton* Option(const char* name, const QString& caption, QButtonGroup& group, QWidget* page) {
    auto* option = new QRadioButton(caption, page);
    option->setObjectName(name);
    group.addButton(option);
    return option;
}

// An edit whose text goes into command strings, so it refuses the field separator.
LabeledEdit* CommandEdit(const char* name, const QString& caption, QWidget* page) {
    auto* edit = new LabeledEdit(name, caption, page);
    RefuseFieldSeparator(*edit);
    return edit;
}

QLabel* Label(const char* name, const QString& caption, QWidget* page) {
    auto* label = new QLabel(caption, page);
    label->setObjectName(name);
    return label;
}

QComboBox* DropDownList(const char* name, QWidget* page) {
    auto* list = new QComboBox(page);
    list->setObjectName(name);
    list->setEditable(false);
    return list;
}

// A drop-down box that also accepts typed text.
QComboBox* DropDownBox(const char* name, QWidget* page) {
    auto* box = new QComboBox(page);
    box->setObjectName(name);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    RefuseFieldSeparator(*box->lineEdit());
    return box;
}

// A read-only list of rows with a header. Every column is as wide as its widest text,
// and the last one also takes the room that the list has left, so that nothing is cut
// while there is room; what does not fit is in the cells' tool tips.
QTreeWidget* ReportList(const char* name, const QStringList& columns, QWidget* page) {
    auto* list = new QTreeWidget(page);
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setHeaderLabels(columns);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    list->header()->setStretchLastSection(true);
    return list;
}

// Rows of captions and edits, indented under the option they belong to.
QGridLayout* OptionRows() {
    auto* rows = new QGridLayout;
    rows->setContentsMargins(kOptionIndent, 0, 0, 0);
    rows->setColumnStretch(1, 1);
    return rows;
}

void AddEditRow(QGridLayout& rows, int row, LabeledEdit* edit) {
    rows.addWidget(&edit->EditLabel(), row, 0);
    rows.addWidget(edit, row, 1);
}

// Columns of a page with several options in one grid, so that the captions of all
// options share one column and all boxes start at the same left edge.
constexpr int kCaptionColumn = 1;
constexpr int kBoxColumn = 2;

// The options across the whole width, their captions and boxes indented under them.
QGridLayout* OptionGrid() {
    auto* grid = new QGridLayout;
    grid->setColumnMinimumWidth(0, kOptionIndent);
    grid->setColumnStretch(kBoxColumn, 1);
    return grid;
}

void AddOptionRow(QGridLayout& grid, int row, QRadioButton* option) {
    grid.addWidget(option, row, 0, 1, -1);
}

void AddBoxRow(QGridLayout& grid, int row, LabeledEdit* edit) {
    grid.addWidget(&edit->EditLabel(), row, kCaptionColumn);
    grid.addWidget(edit, row, kBoxColumn);
}

}  // namespace

QWidget* TFAddAction::CreateConditionsPage() {
    auto* page = new QWidget(this);
    auto* group = new QButtonGroup(page);
    rbConditionCheckValue_ =
        Option("rbConditionCheckValue", "Test for Variable value", *group, page);
    leConditionVarName_ = CommandEdit("leConditionVarName", "Variable", page);
    cbConditionTestEqualsOrNot_ = DropDownList("cbConditionTestEqualsOrNot", page);
    cbConditionTestEqualsOrNot_->addItems({"is equal to", "is different from"});
    cbConditionTestEqualsOrNot_->setCurrentIndex(0);
    leConditionVarValue_ = CommandEdit("leConditionVarValue", "Value", page);
    cbConditionIncludeElse_ = new QCheckBox("Include 'else'", page);
    cbConditionIncludeElse_->setObjectName("cbConditionIncludeElse");
    lConditionSpecialVariables_ =
        Label("lConditionSpecialVariables", "Special Variables (double click to copy)", page);
    lvSpecialVariables_ = ReportList("lvSpecialVariables", {"Name", "Description", "Source"}, page);
    rbConditionSimpleElse_ = Option("rbConditionSimpleElse", "Simple Else", *group, page);
    rbConditionCheckValue_->setChecked(true);

    QGridLayout* rows = OptionRows();
    AddEditRow(*rows, 0, leConditionVarName_);
    rows->addWidget(cbConditionTestEqualsOrNot_, 1, 1, Qt::AlignLeft);
    AddEditRow(*rows, 2, leConditionVarValue_);
    rows->addWidget(cbConditionIncludeElse_, 3, 1);
    auto* list = new QVBoxLayout;
    list->setContentsMargins(kOptionIndent, 0, 0, 0);
    list->addWidget(lConditionSpecialVariables_);
    list->addWidget(lvSpecialVariables_, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(rbConditionCheckValue_);
    layout->addLayout(rows);
    layout->addLayout(list, 1);
    layout->addWidget(rbConditionSimpleElse_);
    return page;
}

QWidget* TFAddAction::CreateVariablesPage() {
    auto* page = new QWidget(this);
    auto* group = new QButtonGroup(page);
    rbVariableSetValue_ = Option("rbVariableSetValue", "Set the value of a variable", *group, page);
    leVariableSetName_ = CommandEdit("leVariableSetName", "Variable Name", page);
    leVariableSetValue_ = CommandEdit("leVariableSetValue", "Variable Value", page);
    rbVariableDestroy_ = Option("rbVariableDestroy", "Destroy a variable", *group, page);
    leVariableDestroyName_ = CommandEdit("leVariableDestroyName", "Variable Name", page);
    rbVariableIncrement_ = Option("rbVariableIncrement", "Increment a variable", *group, page);
    leVariableIncrementName_ = CommandEdit("leVariableIncrementName", "Variable Name", page);
    lVariableIncrementValueLabel_ = Label("lVariableIncrementValueLabel", "Increment Value", page);
    seVariableIncrementValue_ = new QSpinBox(page);
    seVariableIncrementValue_->setObjectName("seVariableIncrementValue");
    seVariableIncrementValue_->setRange(-99999999, 99999999);
    seVariableIncrementValue_->setValue(1);
    lVariableIncrementValueLabel_->setBuddy(seVariableIncrementValue_);
    lVariableIncrementComment_ =
        Label("lVariableIncrementComment", "Use negative values to decrement", page);
    QFont italic = lVariableIncrementComment_->font();
    italic.setItalic(true);
    lVariableIncrementComment_->setFont(italic);
    rbVariableSetValue_->setChecked(true);

    QGridLayout* grid = OptionGrid();
    AddOptionRow(*grid, 0, rbVariableSetValue_);
    AddBoxRow(*grid, 1, leVariableSetName_);
    AddBoxRow(*grid, 2, leVariableSetValue_);
    AddOptionRow(*grid, 3, rbVariableDestroy_);
    AddBoxRow(*grid, 4, leVariableDestroyName_);
    AddOptionRow(*grid, 5, rbVariableIncrement_);
    AddBoxRow(*grid, 6, leVariableIncrementName_);
    grid->addWidget(lVariableIncrementValueLabel_, 7, kCaptionColumn);
    grid->addWidget(seVariableIncrementValue_, 7, kBoxColumn, Qt::AlignLeft);
    grid->addWidget(lVariableIncrementComment_, 8, kCaptionColumn, 1, -1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

QWidget* TFAddAction::CreateVolumePage() {
    auto* page = new QWidget(this);
    lVolumeMixerDevice_ = Label("lVolumeMixerDevice", "Mixer device :", page);
    cbVolumeDeviceList_ = DropDownList("cbVolumeDeviceList", page);
    lVolumeMixerLine_ = Label("lVolumeMixerLine", "Mixer line :", page);
    cbVolumeLineList_ = DropDownList("cbVolumeLineList", page);
    auto* group = new QButtonGroup(page);
    rbVolumeMute_ = Option("rbVolumeMute", "Toggle mute", *group, page);
    rbVolumeIncrease_ = Option("rbVolumeIncrease", "Increase", *group, page);
    rbVolumeDecrease_ = Option("rbVolumeDecrease", "Decrease", *group, page);
    rbVolumeSet_ = Option("rbVolumeSet", "Set", *group, page);
    rbVolumeMute_->setChecked(true);
    lVolumeHowMuch_ = Label("lVolumeHowMuch", "How Much", page);
    lVolumeMathOperation_ = Label("lVolumeMathOperation", "+/-", page);
    tbVolumeHowMuch_ = new QSlider(Qt::Horizontal, page);
    tbVolumeHowMuch_->setObjectName("tbVolumeHowMuch");
    tbVolumeHowMuch_->setTickPosition(QSlider::TicksBelow);
    tbVolumeHowMuch_->setRange(1024, 8192);
    tbVolumeHowMuch_->setTickInterval(1024);
    tbVolumeHowMuch_->setSingleStep(1024);
    tbVolumeHowMuch_->setPageStep(5000);
    tbVolumeHowMuch_->setValue(2048);

    auto* lines = new QGridLayout;
    lines->addWidget(lVolumeMixerDevice_, 0, 0);
    lines->addWidget(cbVolumeDeviceList_, 0, 1);
    lines->addWidget(lVolumeMixerLine_, 1, 0);
    lines->addWidget(cbVolumeLineList_, 1, 1);
    lines->setColumnStretch(1, 1);
    auto* choices = new QGridLayout;
    choices->addWidget(rbVolumeMute_, 0, 0);
    choices->addWidget(rbVolumeIncrease_, 0, 1);
    choices->addWidget(rbVolumeDecrease_, 1, 0);
    choices->addWidget(rbVolumeSet_, 1, 1);
    auto* amount = new QHBoxLayout;
    amount->addWidget(lVolumeHowMuch_);
    amount->addWidget(lVolumeMathOperation_);
    amount->addWidget(tbVolumeHowMuch_, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(lines);
    layout->addLayout(choices);
    layout->addLayout(amount);
    layout->addStretch(1);
    return page;
}

QWidget* TFAddAction::CreateKeyboardPage() {
    auto* page = new QWidget(this);
    lKeyboardKey_ = Label("lKeyboardKey", "Key :", page);
    cbKeyboardKeys_ = DropDownList("cbKeyboardKeys", page);
    // The longest captions do not decide the page's width; the open list shows them whole.
    cbKeyboardKeys_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cbKeyboardKeys_->setMinimumContentsLength(20);
    cbKeyboardKeys_->view()->setTextElideMode(Qt::ElideNone);
    lKeyboardModifiers_ = Label("lKeyboardModifiers", "Modifiers :", page);
    const auto modifier = [page](const char* name, const QString& caption) {
        auto* box = new QCheckBox(caption, page);
        box->setObjectName(name);
        return box;
    };
    cbKeyboardModifierCtrl_ = modifier("cbKeyboardModifierCtrl", "Ctrl");
    cbKeyboardModifierAlt_ = modifier("cbKeyboardModifierAlt", "Alt");
    cbKeyboardModifierShift_ = modifier("cbKeyboardModifierShift", "Shift");
    cbKeyboardModifierWin_ = modifier("cbKeyboardModifierWin", "Win");
    rgKeyboardActionChoice_ = new RadioGroup("rgKeyboardActionChoice", "Action",
                                             {"Press and Unpress", "Press", "UnPress"}, 1, page);
    rgKeyboardActionChoice_->SetItemIndex(0);

    auto* modifiers = new QHBoxLayout;
    for (QCheckBox* box : {cbKeyboardModifierCtrl_, cbKeyboardModifierAlt_,
                           cbKeyboardModifierShift_, cbKeyboardModifierWin_}) {
        modifiers->addWidget(box);
    }
    modifiers->addStretch(1);
    auto* rows = new QGridLayout;
    rows->addWidget(lKeyboardKey_, 0, 0);
    rows->addWidget(cbKeyboardKeys_, 0, 1);
    rows->addWidget(lKeyboardModifiers_, 1, 0);
    rows->addLayout(modifiers, 1, 1);
    rows->setColumnStretch(1, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(rows);
    layout->addWidget(rgKeyboardActionChoice_);
    layout->addStretch(1);
    return page;
}

QWidget* TFAddAction::CreateExecutePage() {
    auto* page = new QWidget(this);
    auto* group = new QButtonGroup(page);
    rbExecuteExternalProgram_ =
        Option("rbExecuteExternalProgram", "Execute an external program", *group, page);
    leExecuteExternalProgram_ = CommandEdit("leExecuteExternalProgram", "Program:", page);
    bExecuteProgramBrowse_ = new QPushButton("Browse...", page);
    bExecuteProgramBrowse_->setObjectName("bExecuteProgramBrowse");
    leExecuteExternalProgramParameters_ =
        CommandEdit("leExecuteExternalProgramParameters", "Parameters:", page);
    leExecuteExternalProgramDirectory_ =
        CommandEdit("leExecuteExternalProgramDirectory", "Directory:", page);
    rbExecuteCommand_ = Option("rbExecuteCommand", "Execute a command", *group, page);
    leExecuteCommandCommand_ = CommandEdit("leExecuteCommandCommand", "Command:", page);
    rbExecuteExternalProgram_->setChecked(true);

    QGridLayout* grid = OptionGrid();
    AddOptionRow(*grid, 0, rbExecuteExternalProgram_);
    AddBoxRow(*grid, 1, leExecuteExternalProgram_);
    grid->addWidget(bExecuteProgramBrowse_, 1, kBoxColumn + 1);
    AddBoxRow(*grid, 2, leExecuteExternalProgramParameters_);
    AddBoxRow(*grid, 3, leExecuteExternalProgramDirectory_);
    AddOptionRow(*grid, 4, rbExecuteCommand_);
    AddBoxRow(*grid, 5, leExecuteCommandCommand_);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addStretch(1);
    return page;
}

QWidget* TFAddAction::CreateWindowPage() {
    auto* page = new QWidget(this);
    auto* group = new QButtonGroup(page);
    rbCurrentWindowMinimize_ =
        Option("rbCurrentWindowMinimize", "Minimize Current Window", *group, page);
    rbCurrentWindowMaximize_ =
        Option("rbCurrentWindowMaximize", "Maximize Current Window", *group, page);
    rbCurrentWindowClose_ = Option("rbCurrentWindowClose", "Close Current Window", *group, page);
    rbCurrentWindowMinimize_->setChecked(true);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(rbCurrentWindowMinimize_);
    layout->addWidget(rbCurrentWindowMaximize_);
    layout->addWidget(rbCurrentWindowClose_);
    layout->addStretch(1);
    return page;
}

QWidget* TFAddAction::CreateMousePage() {
    auto* page = new QWidget(this);
    rgMouse_ =
        new RadioGroup("rgMouse", "Mouse",
                       {"Left click down", "Left click up", "Right click down", "Right click up",
                        "Middle click down", "Middle click up", "Wheel up", "Wheel down",
                        "XButton 1 down", "XButton 1 up", "XButton 2 down", "XButton 2 up"},
                       2, page);
    rgMouse_->SetItemIndex(0);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(rgMouse_);
    layout->addStretch(1);
    return page;
}

QWidget* TFAddAction::CreateProfilesPage() {
    auto* page = new QWidget(this);
    auto* group = new QButtonGroup(page);
    rbChangeProfile_ = Option("rbChangeProfile", "Change Profile", *group, page);
    rbChangeProfile_->setChecked(true);
    lProfileChangeDevice_ = Label("lProfileChangeDevice", "Device:", page);
    cbProfileChangeDevice_ = DropDownBox("cbProfileChangeDevice", page);
    lProfileChangeProfile_ = Label("lProfileChangeProfile", "Profile:", page);
    cbProfileChoice_ = DropDownBox("cbProfileChoice", page);
    lProfileChangeDevice_->setBuddy(cbProfileChangeDevice_);
    lProfileChangeProfile_->setBuddy(cbProfileChoice_);

    QGridLayout* rows = OptionRows();
    rows->addWidget(lProfileChangeDevice_, 0, 0);
    rows->addWidget(cbProfileChangeDevice_, 0, 1);
    rows->addWidget(lProfileChangeProfile_, 1, 0);
    rows->addWidget(cbProfileChoice_, 1, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(rbChangeProfile_);
    layout->addLayout(rows);
    layout->addStretch(1);
    return page;
}

QWidget* TFAddAction::CreatePluginsPage() {
    auto* page = new QWidget(this);
    bPluginGet_ = new QPushButton("Get the action from this plugin...", page);
    bPluginGet_->setObjectName("bPluginGet");
    bPluginGet_->setEnabled(false);
    bPluginAbout_ = new QPushButton("About this plugin...", page);
    bPluginAbout_->setObjectName("bPluginAbout");
    bPluginAbout_->setEnabled(false);
    lvPluginListView_ =
        ReportList("lvPluginListView", {"Name", "Description", "Author", "FileName"}, page);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(bPluginGet_);
    buttons->addWidget(bPluginAbout_);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(lvPluginListView_, 1);
    layout->addLayout(buttons);
    return page;
}

}  // namespace corvane
