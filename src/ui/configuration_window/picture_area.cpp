#include "ui/configuration_window/picture_area.h"

#include <QPainter>

namespace corvane {
namespace {

constexpr QSize kShapeSize(312, 457);

// A white rectangle with a black outline.
class Shape final : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::black);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

// Draws the area's picture at its centring offset.
class CentredPicture final : public QWidget {
  public:
    CentredPicture(const ButtonPictureArea& area, QWidget* parent) : QWidget(parent), area_(area) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        if (!area_.Picture().isNull()) {
            QPainter(this).drawImage(area_.PictureOffset(), area_.Picture());
        }
    }

  private:
    const ButtonPictureArea& area_;
};

// Draws the area's frame, one pure red pixel wide, over the picture.
class FramePaintBox final : public QWidget {
  public:
    FramePaintBox(const ButtonPictureArea& area, QWidget* parent) : QWidget(parent), area_(area) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        const std::optional<QRect> frame = FrameInArea(area_.Frame(), area_.PictureOffset());
        if (!frame) {
            return;
        }
        QPainter painter(this);
        const QColor red(255, 0, 0);
        painter.fillRect(frame->left(), frame->top(), frame->width(), 1, red);
        painter.fillRect(frame->left(), frame->bottom(), frame->width(), 1, red);
        painter.fillRect(frame->left(), frame->top(), 1, frame->height(), red);
        painter.fillRect(frame->right(), frame->top(), 1, frame->height(), red);
    }

  private:
    const ButtonPictureArea& area_;
};

}  // namespace

ButtonPictureArea::ButtonPictureArea(QWidget* parent)
    : QWidget(parent),
      shape_(new Shape(this)),
      pictureWidget_(new CentredPicture(*this, this)),
      paintBox_(new FramePaintBox(*this, this)) {
    setObjectName("pName");
    shape_->setObjectName("Shape1");
    pictureWidget_->setObjectName("iDevice");
    paintBox_->setObjectName("pbMainPaintBox");
    shape_->setGeometry(QRect(QPoint(0, 0), kShapeSize));
}

void ButtonPictureArea::Show(const QImage& picture, const ButtonRectangle& frame) {
    picture_ = picture;
    frame_ = frame;
    pictureWidget_->update();
    paintBox_->update();
}

QPoint ButtonPictureArea::PictureOffset() const {
    return CentringOffset(pictureWidget_->size(), picture_.size());
}

void ButtonPictureArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    pictureWidget_->setGeometry(rect());
    paintBox_->setGeometry(rect());
}

}  // namespace corvane
