#include "ui/tray/profile_menu.h"

#include <QActionGroup>

#include "engine/integer.h"
#include "engine/text.h"

namespace corvane {
namespace {

constexpr std::int32_t kNoIndex = -1;

QString Hint(std::size_t deviceIndex, std::size_t profileIndex) {
    return QString("%1|%2").arg(deviceIndex).arg(profileIndex);
}

}  // namespace

void BuildProfileMenu(QMenu& menu, const TArrayOfCVDevice& devices,
                      const std::function<void(const QAction&)>& onChoose) {
    menu.clear();
    menu.setEnabled(!devices.empty());
    for (std::size_t d = 0; d < devices.size(); ++d) {
        const TCVDevice& device = devices[d];
        QMenu* deviceMenu = menu.addMenu(QString::fromStdString(device.Name));
        auto* group = new QActionGroup(deviceMenu);
        group->setExclusive(true);
        for (std::size_t p = 0; p < device.Profiles.size(); ++p) {
            QAction* item =
                deviceMenu->addAction(QString::fromStdString(device.Profiles[p].Caption));
            item->setCheckable(true);
            item->setActionGroup(group);
            item->setStatusTip(Hint(d, p));
            item->setChecked(static_cast<std::int32_t>(p) == device.CurrentProfile);
            QObject::connect(item, &QAction::triggered, item,
                             [item, onChoose] { onChoose(*item); });
        }
    }
}

std::optional<std::pair<std::int32_t, std::int32_t>> ProfileItemTarget(const QAction& item) {
    const std::string hint = item.statusTip().toStdString();
    const std::int32_t device = ParseInteger(FieldAt(hint, 0), kNoIndex);
    const std::int32_t profile = ParseInteger(FieldAt(hint, 1), kNoIndex);
    if (device == kNoIndex || profile == kNoIndex) {
        return std::nullopt;
    }
    return std::pair{device, profile};
}

}  // namespace corvane
