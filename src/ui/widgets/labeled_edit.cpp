#include "ui/widgets/labeled_edit.h"

#include <QEvent>

namespace corvane {

LabeledEdit::LabeledEdit(const QString& objectName, const QString& caption, QWidget* parent)
    : QLineEdit(parent), label_(new QLabel(caption, parent)) {
    setObjectName(objectName);
    label_->setObjectName(objectName + "Label");
    label_->setBuddy(this);
}

void LabeledEdit::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) {
        label_->setEnabled(isEnabledTo(parentWidget()));
    }
    QLineEdit::changeEvent(event);
}

}  // namespace corvane
