#include "ui/action_editor/execute_page.h"

#include <QButtonGroup>
#include <QDir>
#include <QGridLayout>
#include <QVBoxLayout>
#include <initializer_list>
#include <variant>

#include "engine/command.h"
#include "ui/action_editor/controls.h"

namespace corvane {
namespace {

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

ExecutePage::ExecutePage(QWidget* parent) : ActionEditorPage(parent) {
    auto* group = new QButtonGroup(this);
    rbExecuteExternalProgram_ =
        Option("rbExecuteExternalProgram", "Execute an external program", *group, this);
    leExecuteExternalProgram_ = CommandEdit("leExecuteExternalProgram", "Program:", this);
    bExecuteProgramBrowse_ = new QPushButton("Browse...", this);
    bExecuteProgramBrowse_->setObjectName("bExecuteProgramBrowse");
    leExecuteExternalProgramParameters_ =
        CommandEdit("leExecuteExternalProgramParameters", "Parameters:", this);
    leExecuteExternalProgramDirectory_ =
        CommandEdit("leExecuteExternalProgramDirectory", "Directory:", this);
    rbExecuteCommand_ = Option("rbExecuteCommand", "Execute a command", *group, this);
    leExecuteCommandCommand_ = CommandEdit("leExecuteCommandCommand", "Command:", this);
    rbExecuteExternalProgram_->setChecked(true);

    QGridLayout* grid = OptionGrid();
    AddOptionRow(*grid, 0, rbExecuteExternalProgram_);
    AddBoxRow(*grid, 1, leExecuteExternalProgram_);
    grid->addWidget(bExecuteProgramBrowse_, 1, kBoxColumn + 1);
    AddBoxRow(*grid, 2, leExecuteExternalProgramParameters_);
    AddBoxRow(*grid, 3, leExecuteExternalProgramDirectory_);
    AddOptionRow(*grid, 4, rbExecuteCommand_);
    AddBoxRow(*grid, 5, leExecuteCommandCommand_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);

    ReportChoices();
    for (LabeledEdit* edit : {leExecuteExternalProgram_, leExecuteExternalProgramParameters_,
                              leExecuteExternalProgramDirectory_, leExecuteCommandCommand_}) {
        connect(edit, &QLineEdit::textChanged, this, [this] { emit Edited(); });
    }

    // Made after the page's choices are connected: the open dialog is a window of its own.
    odMainOpenDialog_ = new QFileDialog(this);
    odMainOpenDialog_->setObjectName("odMainOpenDialog");
    odMainOpenDialog_->setFileMode(QFileDialog::ExistingFile);
    odMainOpenDialog_->setAcceptMode(QFileDialog::AcceptOpen);
    connect(bExecuteProgramBrowse_, &QPushButton::clicked, this,
            &ExecutePage::bExecuteProgramBrowseClick);
    connect(odMainOpenDialog_, &QFileDialog::fileSelected, this, [this](const QString& file) {
        leExecuteExternalProgram_->setText(QDir::toNativeSeparators(file));
    });
}

void ExecutePage::UpdateControls() {
    const bool program = rbExecuteExternalProgram_->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{
             leExecuteExternalProgram_, leExecuteExternalProgramParameters_,
             leExecuteExternalProgramDirectory_, bExecuteProgramBrowse_}) {
        control->setEnabled(program);
    }
    leExecuteCommandCommand_->setEnabled(rbExecuteCommand_->isChecked());
}

ActionBuild ExecutePage::Build() const {
    if (rbExecuteExternalProgram_->isChecked()) {
        const std::string program = Utf8(leExecuteExternalProgram_->text());
        const std::string parameters = Utf8(leExecuteExternalProgramParameters_->text());
        const std::string folder = Utf8(leExecuteExternalProgramDirectory_->text());
        return RefuseSeparators(
            BuildExecuteProgram(program, parameters, folder),
            {{CaptionOf(leExecuteExternalProgram_->EditLabel()), program},
             {CaptionOf(leExecuteExternalProgramParameters_->EditLabel()), parameters},
             {CaptionOf(leExecuteExternalProgramDirectory_->EditLabel()), folder}});
    }
    if (rbExecuteCommand_->isChecked()) {
        const std::string command = Utf8(leExecuteCommandCommand_->text());
        return RefuseSeparators(BuildExecuteCommand(command),
                                {{CaptionOf(leExecuteCommandCommand_->EditLabel()), command}});
    }
    return ImageOnly(kRunIcon);
}

bool ExecutePage::Reads(const SharedCommand& command) const {
    return std::holds_alternative<ProgramCommand>(command.Parsed());
}

void ExecutePage::Read(const SharedCommand& command) {
    const auto& program = std::get<ProgramCommand>(command.Parsed());
    if (program.operation == ProgramCommand::Operation::Program) {
        Choose(*rbExecuteExternalProgram_);
        leExecuteExternalProgram_->setText(FromUtf8(program.program));
        leExecuteExternalProgramParameters_->setText(FromUtf8(program.parameters));
        leExecuteExternalProgramDirectory_->setText(FromUtf8(program.folder));
    } else {
        Choose(*rbExecuteCommand_);
        leExecuteCommandCommand_->setText(FromUtf8(program.program));
    }
}

void ExecutePage::bExecuteProgramBrowseClick() {
    odMainOpenDialog_->setOption(QFileDialog::HideNameFilterDetails);
    odMainOpenDialog_->setNameFilters(ProgramFileFilters());
    odMainOpenDialog_->open();
}

}  // namespace corvane
