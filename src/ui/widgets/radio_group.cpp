#include "ui/widgets/radio_group.h"

#include <QGridLayout>

namespace corvane {

RadioGroup::RadioGroup(const QString& objectName, const QString& title, const QStringList& items,
                       int columns, QWidget* parent)
    : QGroupBox(title, parent), buttons_(this) {
    setObjectName(objectName);
    auto* layout = new QGridLayout(this);
    const int rows = (static_cast<int>(items.size()) + columns - 1) / columns;
    for (int index = 0; index < items.size(); ++index) {
        auto* item = new QRadioButton(items[index], this);
        item->setObjectName(QString("%1Item%2").arg(objectName).arg(index));
        buttons_.addButton(item, index);
        layout->addWidget(item, index % rows, index / rows);
    }
    connect(&buttons_, &QButtonGroup::idClicked, this, &RadioGroup::ItemClicked);
}

int RadioGroup::Count() const {
    return static_cast<int>(buttons_.buttons().size());
}

QRadioButton& RadioGroup::Item(int index) const {
    return *static_cast<QRadioButton*>(buttons_.button(index));
}

int RadioGroup::ItemIndex() const {
    return buttons_.checkedId();
}

bool RadioGroup::SetItemIndex(int index) {
    if (index < 0 || index >= Count()) {
        return false;
    }
    Item(index).setChecked(true);
    return true;
}

}  // namespace corvane
