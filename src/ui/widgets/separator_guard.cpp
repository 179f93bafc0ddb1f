#include "ui/widgets/separator_guard.h"

#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolTip>

namespace corvane {

QString SeparatorRefusedText() {
    return QStringLiteral("\"|\" cannot be typed here: it separates the fields of a command");
}

void RefuseFieldSeparator(QLineEdit& edit) {
    edit.setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^|]*")), &edit));
    QObject::connect(&edit, &QLineEdit::inputRejected, &edit, [&edit] {
        QToolTip::showText(edit.mapToGlobal(edit.rect().bottomLeft()), SeparatorRefusedText(),
                           &edit);
    });
}

}  // namespace corvane
