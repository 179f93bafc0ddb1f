#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QString>

namespace corvane {

// A one-line edit with its caption: the caption is a label of the same parent whose
// buddy is the edit, and it is enabled and disabled with the edit.
class LabeledEdit final : public QLineEdit {
    Q_OBJECT

  public:
    LabeledEdit(const QString& objectName, const QString& caption, QWidget* parent);

    QLabel& EditLabel() const { return *label_; }

  protected:
    void changeEvent(QEvent* event) override;

  private:
    QLabel* label_;
};

}  // namespace corvane
