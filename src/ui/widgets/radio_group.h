#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QString>
#include <QStringList>

namespace corvane {

// A framed group of radio items of which at most one is chosen, laid out in columns.
// Items are numbered from 0 in the order given.
class RadioGroup final : public QGroupBox {
    Q_OBJECT

  public:
    RadioGroup(const QString& objectName, const QString& title, const QStringList& items,
               int columns, QWidget* parent);

    int Count() const;
    QRadioButton& Item(int index) const;
    // The chosen item, -1 when none is.
    int ItemIndex() const;
    // Chooses item index; an index outside the items changes nothing and gives false.
    bool SetItemIndex(int index);

  signals:
    // The user clicked item index.
    void ItemClicked(int index);

  private:
    QButtonGroup buttons_;
};

}  // namespace corvane
