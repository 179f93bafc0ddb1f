#pragma once

#include <QDialog>
#include <QString>

namespace corvane {

// The about box: the program's picture, name and version, and the maker's web page.
class TFAbout final : public QDialog {
    Q_OBJECT

  public:
    TFAbout(const QString& picturePath, const QString& webPage, QWidget* parent = nullptr);
};

}  // namespace corvane
