#pragma once

#include <QLineEdit>
#include <QString>

namespace corvane {

// What the user is told when a box refuses the field separator of command strings.
QString SeparatorRefusedText();

// Makes the edit refuse typed or pasted text that holds the field separator "|", which
// would shift the fields of the command built from it, and tell the user why next to
// the edit when it refuses.
void RefuseFieldSeparator(QLineEdit& edit);

}  // namespace corvane
