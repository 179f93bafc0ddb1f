// The action editor's reactions to the user: which changes rebuild the action, the
// enabling of the controls, and the buttons.
#include <QDir>
#include <QSignalBlocker>

#include "ui/action_editor_dialog.h"

namespace corvane {
namespace {

// The volume amount's scales: relative steps, and an absolute level.
struct VolumeScale {
    int minimum;
    int maximum;
    int tick;
    int step;
    int page;
};
constexpr VolumeScale kStepScale{1024, 8192, 1024, 1024, 5000};
constexpr VolumeScale kLevelScale{0, 65535, 8192, 8192, 10000};

// The open dialog's choices of files. Programs on Linux carry no extension, so there
// the executables' choice lists every file, as "All" does.
QStringList ProgramFileFilters() {
#ifdef _WIN32
    return {"Executables (*.*) (*.exe)", "All (*.*)"};
#else
    return {"Executables (*.*) (*)", "All (*)"};
#endif
}

}  // namespace

void TFAddAction::ConnectEvents() {
    connect(tvNavigationTreeView_, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem* current) { NodeChoice(current); });
    connect(pcMainPageControl_, &QStackedWidget::currentChanged, this, [this] { BuildAction(); });

    // Choices: every radio button and check box of the pages, the radio groups' items
    // included, and the lists whose choice changes what the page offers.
    for (QAbstractButton* choice : pcMainPageControl_->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QRadioButton*>(choice) != nullptr ||
            qobject_cast<QCheckBox*>(choice) != nullptr) {
            connect(choice, &QAbstractButton::clicked, this, &TFAddAction::ChoiceClicked);
        }
    }
    connect(tbVolumeHowMuch_, &QSlider::valueChanged, this, &TFAddAction::ChoiceClicked);
    connect(cbVolumeLineList_, &QComboBox::currentIndexChanged, this, &TFAddAction::ChoiceClicked);
    connect(cbKeyboardKeys_, &QComboBox::currentIndexChanged, this, &TFAddAction::ChoiceClicked);
    connect(cbProfileChoice_, &QComboBox::editTextChanged, this, &TFAddAction::ChoiceClicked);

    // Texts and values that only change the action.
    for (LabeledEdit* edit : {leConditionVarName_, leConditionVarValue_, leVariableSetName_,
                              leVariableSetValue_, leVariableDestroyName_, leVariableIncrementName_,
                              leExecuteExternalProgram_, leExecuteExternalProgramParameters_,
                              leExecuteExternalProgramDirectory_, leExecuteCommandCommand_}) {
        connect(edit, &QLineEdit::textChanged, this, [this] { BuildAction(); });
    }
    connect(cbConditionTestEqualsOrNot_, &QComboBox::currentIndexChanged, this,
            [this] { BuildAction(); });
    connect(seVariableIncrementValue_, &QSpinBox::valueChanged, this, [this] { BuildAction(); });

    // Lists that fill others.
    connect(cbVolumeDeviceList_, &QComboBox::currentIndexChanged, this,
            &TFAddAction::FillMixerLines);
    connect(cbProfileChangeDevice_, &QComboBox::editTextChanged, this,
            &TFAddAction::FillDeviceProfiles);
    connect(lvPluginListView_, &QTreeWidget::itemSelectionChanged, this,
            &TFAddAction::UpdatePageControls);

    connect(lvSpecialVariables_, &QTreeWidget::itemDoubleClicked, this,
            &TFAddAction::lvSpecialVariablesDblClick);
    connect(bExecuteProgramBrowse_, &QPushButton::clicked, this,
            &TFAddAction::bExecuteProgramBrowseClick);
    connect(odMainOpenDialog_, &QFileDialog::fileSelected, this, [this](const QString& file) {
        leExecuteExternalProgram_->setText(QDir::toNativeSeparators(file));
    });
    connect(bPluginGet_, &QPushButton::clicked, this, &TFAddAction::bPluginGetClick);
    connect(lvPluginListView_, &QTreeWidget::itemDoubleClicked, this,
            &TFAddAction::bPluginGetClick);
    connect(bPluginAbout_, &QPushButton::clicked, this, &TFAddAction::bPluginAboutClick);
    connect(bOK_, &QPushButton::clicked, this, &TFAddAction::bOKClick);
    connect(bCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TFAddAction::ChoiceClicked() {
    UpdatePageControls();
    BuildAction();
}

void TFAddAction::UpdatePageControls() {
    const bool setValue = rbVariableSetValue_->isChecked();
    leVariableSetName_->setEnabled(setValue);
    leVariableSetValue_->setEnabled(setValue);
    leVariableDestroyName_->setEnabled(rbVariableDestroy_->isChecked());
    const bool increment = rbVariableIncrement_->isChecked();
    for (QWidget* control :
         std::initializer_list<QWidget*>{leVariableIncrementName_, lVariableIncrementValueLabel_,
                                         seVariableIncrementValue_, lVariableIncrementComment_}) {
        control->setEnabled(increment);
    }

    const bool test = rbConditionCheckValue_->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{
             leConditionVarName_, leConditionVarValue_, cbConditionTestEqualsOrNot_,
             cbConditionIncludeElse_, lvSpecialVariables_, lConditionSpecialVariables_}) {
        control->setEnabled(test);
    }

    const bool program = rbExecuteExternalProgram_->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{
             leExecuteExternalProgram_, leExecuteExternalProgramParameters_,
             leExecuteExternalProgramDirectory_, bExecuteProgramBrowse_}) {
        control->setEnabled(program);
    }
    leExecuteCommandCommand_->setEnabled(rbExecuteCommand_->isChecked());

    const bool pluginChosen = !lvPluginListView_->selectedItems().isEmpty();
    bPluginGet_->setEnabled(pluginChosen);
    bPluginAbout_->setEnabled(pluginChosen);

    if (rbVolumeIncrease_->isChecked() || rbVolumeDecrease_->isChecked()) {
        tbVolumeHowMuch_->setEnabled(true);
        lVolumeMathOperation_->setText("+/-");
        SetScale(kStepScale.minimum, kStepScale.maximum, kStepScale.tick, kStepScale.step,
                 kStepScale.page);
    } else if (rbVolumeSet_->isChecked()) {
        tbVolumeHowMuch_->setEnabled(true);
        lVolumeMathOperation_->setText("=");
        SetScale(kLevelScale.minimum, kLevelScale.maximum, kLevelScale.tick, kLevelScale.step,
                 kLevelScale.page);
    } else if (rbVolumeMute_->isChecked()) {
        tbVolumeHowMuch_->setEnabled(false);
    }
    const bool amount = tbVolumeHowMuch_->isEnabledTo(TSVolume_);
    lVolumeHowMuch_->setEnabled(amount);
    lVolumeMathOperation_->setEnabled(amount);
}

// A new range keeps the position when it lies within it, otherwise the position moves to
// the nearest end. The change is not reported: the callers build afterwards.
void TFAddAction::SetScale(int minimum, int maximum, int tick, int step, int page) {
    const QSignalBlocker quiet(tbVolumeHowMuch_);
    tbVolumeHowMuch_->setRange(minimum, maximum);
    tbVolumeHowMuch_->setTickInterval(tick);
    tbVolumeHowMuch_->setSingleStep(step);
    tbVolumeHowMuch_->setPageStep(page);
}

void TFAddAction::lvSpecialVariablesDblClick() {
    const QList<QTreeWidgetItem*> selected = lvSpecialVariables_->selectedItems();
    if (!selected.isEmpty()) {
        leConditionVarName_->setText(selected.first()->text(0));
    }
}

void TFAddAction::bExecuteProgramBrowseClick() {
    odMainOpenDialog_->setOption(QFileDialog::HideNameFilterDetails);
    odMainOpenDialog_->setNameFilters(ProgramFileFilters());
    odMainOpenDialog_->open();
}

std::shared_ptr<TCVPlugin> TFAddAction::SelectedPlugin() const {
    const QList<QTreeWidgetItem*> selected = lvPluginListView_->selectedItems();
    if (selected.isEmpty() || plugins_ == nullptr) {
        return nullptr;
    }
    const int row = lvPluginListView_->indexOfTopLevelItem(selected.first());
    if (row < 0 || static_cast<std::size_t>(row) >= plugins_->size()) {
        return nullptr;
    }
    return (*plugins_)[static_cast<std::size_t>(row)];
}

// The plug-in's action replaces the dialog action, except for its place in the script:
// a modified line keeps its indentation, so that it stays under its condition.
void TFAddAction::bPluginGetClick() {
    const std::shared_ptr<TCVPlugin> plugin = SelectedPlugin();
    if (plugin == nullptr) {
        return;
    }
    TCVAction chosen;
    if (!plugin->Choose(chosen)) {
        return;
    }
    chosen.Indentation = action_.Indentation;
    action_ = std::move(chosen);
    leActionDescr_->setEnabled(true);
    ShowDescription(QString::fromStdString(action_.Caption));
    bOK_->setEnabled(true);
}

// A long description shows its beginning, where it says what the action does.
void TFAddAction::ShowDescription(const QString& description) {
    leActionDescr_->setText(description);
    leActionDescr_->setCursorPosition(0);
}

void TFAddAction::bPluginAboutClick() {
    if (const std::shared_ptr<TCVPlugin> plugin = SelectedPlugin()) {
        plugin->ShowAbout();
    }
}

void TFAddAction::bOKClick() {
    tag_ = 1;
    accept();
}

}  // namespace corvane
