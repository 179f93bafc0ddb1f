#pragma once

#include <QIcon>
#include <QList>

namespace corvane {

// The 16 x 16 pictures of the action editor's navigation tree, drawn at run time; the
// position in the list is the image index that pairs a node with its page. Indices 6
// and 7 are not used by any node and hold empty pictures.
QList<QIcon> DrawNavigationIcons();

}  // namespace corvane
