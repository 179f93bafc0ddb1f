#pragma once

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>

#include "actions/mixer/mixer_api.h"
#include "ui/action_editor/page.h"

namespace corvane {

// The Volume page: a line of one of the system's mixer devices, muted in turn, turned
// up or down by a step, or set to a level. The page is disabled when the system has no
// mixer device.
class VolumePage final : public ActionEditorPage {
    Q_OBJECT

  public:
    VolumePage(MixerApi& mixer, QWidget* parent);

    void Fill() override;
    void UpdateControls() override;
    ActionBuild Build() const override;
    bool Reads(const SharedCommand& command) const override;
    void Read(const SharedCommand& command) override;

  private:
    // Lists the lines of the chosen device: the destination first, then its sources.
    void FillMixerLines();
    void SetScale(int minimum, int maximum, int tick, int step, int page);

    MixerApi& mixer_;

    QLabel* lVolumeMixerDevice_;
    QComboBox* cbVolumeDeviceList_;
    QLabel* lVolumeMixerLine_;
    QComboBox* cbVolumeLineList_;
    QRadioButton* rbVolumeMute_;
    QRadioButton* rbVolumeIncrease_;
    QRadioButton* rbVolumeDecrease_;
    QRadioButton* rbVolumeSet_;
    QLabel* lVolumeHowMuch_;
    QLabel* lVolumeMathOperation_;
    QSlider* tbVolumeHowMuch_;
};

}  // namespace corvane
