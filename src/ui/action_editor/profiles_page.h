#pragma once

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>

#include "store/device_model.h"
#include "ui/action_editor/page.h"

namespace corvane {

// The Profiles page: switch a device to one of its profiles. Both boxes offer the
// devices and profiles of the configuration window's editing copy and take typed
// names too.
class ProfilesPage final : public ActionEditorPage {
    Q_OBJECT

  public:
    ProfilesPage(const TArrayOfCVDevice& devices, QWidget* parent);

    void Fill() override;
    ActionBuild Build() const override;
    bool Reads(const SharedCommand& command) const override;
    void Read(const SharedCommand& command) override;

  private:
    // Lists the profiles of the device named in the device box.
    void FillDeviceProfiles();

    const TArrayOfCVDevice& devices_;

    QRadioButton* rbChangeProfile_;
    QLabel* lProfileChangeDevice_;
    QComboBox* cbProfileChangeDevice_;
    QLabel* lProfileChangeProfile_;
    QComboBox* cbProfileChoice_;
};

}  // namespace corvane
