#include "ui/action_editor/volume_page.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>
#include <variant>
#include <vector>

#include "actions/mixer/mixer_line_names.h"
#include "engine/command.h"
#include "ui/action_editor/controls.h"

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

}  // namespace

VolumePage::VolumePage(MixerApi& mixer, QWidget* parent) : ActionEditorPage(parent), mixer_(mixer) {
    lVolumeMixerDevice_ = Label("lVolumeMixerDevice", "Mixer device :", this);
    cbVolumeDeviceList_ = DropDownList("cbVolumeDeviceList", this);
    lVolumeMixerLine_ = Label("lVolumeMixerLine", "Mixer line :", this);
    cbVolumeLineList_ = DropDownList("cbVolumeLineList", this);
    auto* group = new QButtonGroup(this);
    rbVolumeMute_ = Option("rbVolumeMute", "Toggle mute", *group, this);
    rbVolumeIncrease_ = Option("rbVolumeIncrease", "Increase", *group, this);
    rbVolumeDecrease_ = Option("rbVolumeDecrease", "Decrease", *group, this);
    rbVolumeSet_ = Option("rbVolumeSet", "Set", *group, this);
    rbVolumeMute_->setChecked(true);
    lVolumeHowMuch_ = Label("lVolumeHowMuch", "How Much", this);
    lVolumeMathOperation_ = Label("lVolumeMathOperation", "+/-", this);
    tbVolumeHowMuch_ = new QSlider(Qt::Horizontal, this);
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

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lines);
    layout->addLayout(choices);
    layout->addLayout(amount);
    layout->addStretch(1);

    ReportChoices();
    const auto choiceChanged = [this] { emit ChoiceChanged(); };
    connect(tbVolumeHowMuch_, &QSlider::valueChanged, this, choiceChanged);
    connect(cbVolumeLineList_, &QComboBox::currentIndexChanged, this, choiceChanged);
    connect(cbVolumeDeviceList_, &QComboBox::currentIndexChanged, this,
            &VolumePage::FillMixerLines);
}

void VolumePage::Fill() {
    const std::vector<MixerDestinationNames> destinations = ReadMixerLineNames(mixer_);
    {
        const QSignalBlocker quiet(cbVolumeDeviceList_);
        cbVolumeDeviceList_->clear();
        for (const MixerDestinationNames& destination : destinations) {
            cbVolumeDeviceList_->addItem(FromUtf8(destination.Name));
        }
        if (cbVolumeDeviceList_->count() == 0) {
            setEnabled(false);
            return;
        }
        cbVolumeDeviceList_->setCurrentIndex(0);
    }
    FillMixerLines();
}

void VolumePage::FillMixerLines() {
    const std::vector<MixerDestinationNames> destinations = ReadMixerLineNames(mixer_);
    {
        const QSignalBlocker quiet(cbVolumeLineList_);
        cbVolumeLineList_->clear();
        const int chosen = cbVolumeDeviceList_->currentIndex();
        if (chosen >= 0 && static_cast<std::size_t>(chosen) < destinations.size()) {
            const MixerDestinationNames& destination =
                destinations[static_cast<std::size_t>(chosen)];
            cbVolumeLineList_->addItem(FromUtf8(destination.Name));
            for (const std::string& source : destination.Sources) {
                cbVolumeLineList_->addItem(FromUtf8(source));
            }
        }
        const bool any = cbVolumeLineList_->count() > 0;
        cbVolumeLineList_->setEnabled(any);
        if (any) {
            cbVolumeLineList_->setCurrentIndex(0);
        }
    }
    emit ChoiceChanged();
}

void VolumePage::UpdateControls() {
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
    const bool amount = tbVolumeHowMuch_->isEnabledTo(this);
    lVolumeHowMuch_->setEnabled(amount);
    lVolumeMathOperation_->setEnabled(amount);
}

// A new range keeps the position when it lies within it, otherwise the position moves to
// the nearest end. The change is not reported: the callers build afterwards.
void VolumePage::SetScale(int minimum, int maximum, int tick, int step, int page) {
    const QSignalBlocker quiet(tbVolumeHowMuch_);
    tbVolumeHowMuch_->setRange(minimum, maximum);
    tbVolumeHowMuch_->setTickInterval(tick);
    tbVolumeHowMuch_->setSingleStep(step);
    tbVolumeHowMuch_->setPageStep(page);
}

ActionBuild VolumePage::Build() const {
    VolumeChoice choice = VolumeChoice::Mute;
    if (rbVolumeIncrease_->isChecked()) {
        choice = VolumeChoice::Increase;
    } else if (rbVolumeDecrease_->isChecked()) {
        choice = VolumeChoice::Decrease;
    } else if (rbVolumeSet_->isChecked()) {
        choice = VolumeChoice::Set;
    } else if (!rbVolumeMute_->isChecked()) {
        return ImageOnly(kSoundIcon);
    }
    const std::optional<std::string> device = SelectedText(*cbVolumeDeviceList_);
    const std::optional<std::string> line = SelectedText(*cbVolumeLineList_);
    const ActionBuild build = BuildVolume(choice, device, line, tbVolumeHowMuch_->value());
    return RefuseSeparators(build, {{CaptionOf(*lVolumeMixerDevice_), device.value_or("")},
                                    {CaptionOf(*lVolumeMixerLine_), line.value_or("")}});
}

bool VolumePage::Reads(const SharedCommand& command) const {
    return std::holds_alternative<VolumeCommand>(command.Parsed());
}

// The option comes first, so that the track bar has its scale before the amount is
// placed on it; the track bar keeps the amount within that scale.
void VolumePage::Read(const SharedCommand& command) {
    using Operation = VolumeCommand::Operation;
    const auto& volume = std::get<VolumeCommand>(command.Parsed());
    const std::pair<Operation, QRadioButton*> options[] = {
        {Operation::Increase, rbVolumeIncrease_},
        {Operation::Decrease, rbVolumeDecrease_},
        {Operation::Mute, rbVolumeMute_},
        {Operation::Set, rbVolumeSet_},
    };
    const auto option =
        std::ranges::find(options, volume.operation, &std::pair<Operation, QRadioButton*>::first);
    if (option == std::end(options)) {
        return;
    }
    Choose(*option->second);

    int device = -1;
    {
        const QSignalBlocker quiet(cbVolumeDeviceList_);
        cbVolumeDeviceList_->setCurrentIndex(-1);
        device = cbVolumeDeviceList_->findText(FromUtf8(volume.device));
        cbVolumeDeviceList_->setCurrentIndex(device);
    }
    if (device >= 0) {
        FillMixerLines();
    }
    const int line = cbVolumeLineList_->findText(FromUtf8(volume.line));
    if (line >= 0) {
        cbVolumeLineList_->setCurrentIndex(line);
    }
    if (volume.operation != Operation::Mute) {
        tbVolumeHowMuch_->setValue(volume.amount.value_or(2048));
    }
}

}  // namespace corvane
