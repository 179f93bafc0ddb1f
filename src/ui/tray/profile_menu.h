#pragma once

#include <QMenu>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

#include "store/device_model.h"

namespace corvane {

// Fills the "Current Profiles" submenu: one submenu per device, holding one radio
// item per profile, checked for the device's current profile. Each item's hint (its
// status tip) is "<device index>|<profile index>"; onChoose receives the item.
// Without devices the menu is disabled and empty.
void BuildProfileMenu(QMenu& menu, const TArrayOfCVDevice& devices,
                      const std::function<void(const QAction&)>& onChoose);

// The device and profile indices of a profile item's hint; nothing when either is
// not an integer.
std::optional<std::pair<std::int32_t, std::int32_t>> ProfileItemTarget(const QAction& item);

}  // namespace corvane
