#include "ui/widgets/navigation_icons.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygon>
#include <array>

namespace corvane {
namespace {

constexpr int kSize = 16;

const QColor kDark(60, 60, 60);
const QColor kBlue(40, 90, 200);
const QColor kGreen(30, 150, 60);
const QColor kRed(200, 40, 40);
const QColor kOrange(230, 140, 20);
const QColor kLight(205, 205, 205);

void DrawCondition(QPainter& p) {
    p.setBrush(kOrange);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(15, 8), QPoint(8, 15), QPoint(1, 8)}));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(8, 5, 8, 9);
    p.drawPoint(8, 12);
}

void DrawVariables(QPainter& p) {
    p.setPen(kBlue);
    p.drawRect(1, 3, 13, 10);
    p.setPen(Qt::black);
    p.drawLine(3, 6, 6, 9);
    p.drawLine(6, 6, 3, 9);
    p.drawLine(8, 6, 12, 6);
    p.drawLine(8, 9, 12, 9);
}

void DrawVolume(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kDark);
    p.drawRect(2, 6, 3, 4);
    p.drawPolygon(QPolygon({QPoint(5, 6), QPoint(9, 2), QPoint(9, 14), QPoint(5, 10)}));
    p.setPen(kBlue);
    p.setBrush(Qt::NoBrush);
    p.drawArc(7, 5, 5, 6, -60 * 16, 120 * 16);
    p.drawArc(6, 2, 9, 12, -60 * 16, 120 * 16);
}

void DrawKeyboard(QPainter& p) {
    p.setPen(kDark);
    p.setBrush(kLight);
    p.drawRect(0, 4, 15, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(kDark);
    for (int x = 2; x < 14; x += 3) {
        p.drawRect(x, 6, 2, 2);
    }
    p.drawRect(4, 9, 8, 1);
}

void DrawExecute(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPolygon(QPolygon({QPoint(4, 2), QPoint(13, 8), QPoint(4, 14)}));
}

void DrawWindow(QPainter& p) {
    p.setPen(kDark);
    p.setBrush(Qt::white);
    p.drawRect(1, 2, 13, 11);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlue);
    p.drawRect(2, 3, 12, 3);
    p.setBrush(kRed);
    p.drawRect(11, 3, 2, 2);
}

void DrawActions(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kOrange);
    p.drawPolygon(QPolygon(
        {QPoint(9, 0), QPoint(3, 9), QPoint(7, 9), QPoint(6, 15), QPoint(13, 6), QPoint(9, 6)}));
}

void DrawMouse(QPainter& p) {
    p.setPen(kDark);
    p.setBrush(kLight);
    p.drawRoundedRect(3, 1, 10, 14, 5, 5);
    p.drawLine(3, 7, 13, 7);
    p.drawLine(8, 1, 8, 7);
}

void DrawProfiles(QPainter& p) {
    p.setPen(kDark);
    p.setBrush(kLight);
    p.drawRect(5, 1, 9, 10);
    p.setBrush(Qt::white);
    p.drawRect(1, 5, 9, 10);
    p.setPen(kBlue);
    p.drawLine(3, 8, 8, 8);
    p.drawLine(3, 11, 8, 11);
}

void DrawPlugins(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawRect(3, 5, 10, 8);
    p.drawRect(5, 1, 2, 4);
    p.drawRect(9, 1, 2, 4);
    p.setBrush(kDark);
    p.drawRect(7, 13, 2, 3);
}

void DrawNothing(QPainter&) {}

QIcon Draw(void (*draw)(QPainter&)) {
    QImage image(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    draw(painter);
    painter.end();
    return QIcon(QPixmap::fromImage(image));
}

}  // namespace

QList<QIcon> DrawNavigationIcons() {
    const std::array<void (*)(QPainter&), 12> pictures{
        DrawCondition, DrawVariables, DrawVolume,  DrawKeyboard, DrawExecute,  DrawWindow,
        DrawNothing,   DrawNothing,   DrawActions, DrawMouse,    DrawProfiles, DrawPlugins,
    };
    QList<QIcon> icons;
    for (const auto picture : pictures) {
        icons.append(Draw(picture));
    }
    return icons;
}

}  // namespace corvane
