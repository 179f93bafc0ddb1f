#pragma once

#include <QDialog>
#include <memory>

#include "core/runtime.h"

namespace corvane {

// A plain configuration window with "OK" and "Cancel": "OK" saves the editing copy
// and puts it into service. It stands until the full configuration window exists.
std::unique_ptr<QDialog> MakePlaceholderConfigurationWindow(Runtime& runtime,
                                                            TArrayOfCVDevice& editingCopy);

}  // namespace corvane
