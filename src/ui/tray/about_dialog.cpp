#include "ui/tray/about_dialog.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/tray/web_page.h"

namespace corvane {

TFAbout::TFAbout(const QString& picturePath, const QString& webPage, QWidget* parent)
    : QDialog(parent) {
    setObjectName("TFAbout");
    setWindowTitle("About Corvane");
    setFixedSize(364, 270);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    setAutoFillBackground(true);

    auto* picture = new QLabel(this);
    picture->setObjectName("iPicture");
    picture->setPixmap(QPixmap(picturePath));
    picture->setFixedSize(48, 48);

    auto* product = new QLabel("Corvane", this);
    product->setObjectName("lProduct");
    QFont bold = product->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.5);
    product->setFont(bold);

    auto* version = new QLabel("Version 0.9", this);
    version->setObjectName("lVersion");
    auto* invitation = new QLabel("To get more devices, plugins, updates, please visite", this);
    invitation->setObjectName("lInvitation");
    invitation->setWordWrap(true);

    auto* link = new QLabel(this);
    link->setObjectName("lWebPage");
    link->setText(QString("<a href=\"%1\">%1</a>").arg(webPage.toHtmlEscaped()));
    link->setTextFormat(Qt::RichText);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    connect(link, &QLabel::linkActivated, this,
            [this](const QString& address) { OpenWebPage(address, *this); });

    auto* close = new QPushButton("Close", this);
    close->setObjectName("bClose");
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(product);
    texts->addWidget(version);
    texts->addSpacing(16);
    texts->addWidget(invitation);
    texts->addWidget(link);
    texts->addStretch();

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(texts, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(buttons);
}

}  // namespace corvane
