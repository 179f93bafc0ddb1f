#pragma once

#include <QImage>
#include <QWidget>

#include "ui/configuration_window/geometry.h"

namespace corvane {

// The picture area of the configuration window (pName): a white background shape
// (Shape1) behind the device or button picture (iDevice), and a paint box
// (pbMainPaintBox) over both that draws the red frame around the chosen button. The
// picture is shown centred and unscaled; the frame moves with it.
class ButtonPictureArea final : public QWidget {
  public:
    explicit ButtonPictureArea(QWidget* parent = nullptr);

    // Shows the picture (a null image shows none) with the frame; a rectangle whose
    // right is 0 draws no frame.
    void Show(const QImage& picture, const ButtonRectangle& frame);

    const QImage& Picture() const { return picture_; }
    const ButtonRectangle& Frame() const { return frame_; }
    // Where the picture starts in the area.
    QPoint PictureOffset() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    QImage picture_;
    ButtonRectangle frame_;
    QWidget* shape_;
    QWidget* pictureWidget_;
    QWidget* paintBox_;
};

}  // namespace corvane
