/*
 * Builds a frameless dialog in two steps: the constructor sets the window's look and loads its
 * pictures, then calls POSTINIT, which colours the surfaces and fills in the addresses and
 * notices. Controls are looked up by name, and one that is not found is skipped. The addresses
 * come from the deployment functions, so the label and the web button use the same one.
 */
#include "shell/helpaboutwin.h"

#include "foundation/browser.h"
#include "platform/gui/richedit.h"
#include "shell/deployment.h"
#include "foundation/resourceclasses.h"

#include <QLabel>
#include <QPushButton>

namespace {

const QColor lightYellow(255, 255, 192);

const char *const notices =
    "Lumetra - image management suite.\n"
    "Browse, edit, archive and publish your pictures.\n\n"
    "This program is protected by copyright law and international treaties. Unauthorized "
    "reproduction or distribution of this program, or any portion of it, may result in severe "
    "civil and criminal penalties, and will be prosecuted to the maximum extent possible under "
    "the law.";

// Labels and plain surfaces take the Window colours, text views the Base colours, so setting both
// pairs lets one function serve either kind. Text is forced to black to stay readable on the light
// colour whatever the desktop theme. Without the automatic fill a child widget would not paint its
// own Window colour.
void setBackground(QWidget *w, const QColor &colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    p.setColor(QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Text, Qt::black);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

} // namespace

HELPABOUTWIN::HELPABOUTWIN(QWidget *owner) : gui::Dialog(QStringLiteral("HELPABOUTWIN"), owner)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // The style sheet's QDialog#HELPABOUTWIN selector matches this object name; if the two differ,
    // the border is lost.
    setObjectName(QStringLiteral("HELPABOUTWIN"));
    // The texts were placed for an 8-point dialog font. The frame line is the window's own: the
    // template's surface bears the same name, and a line drawn there is broken by its texts.
    setStyleSheet(QStringLiteral("QDialog#HELPABOUTWIN { border: 2px outset rgb(160, 160, 110); }"
                                 "#VERSIONFT, #RELEASEFT, #WEBSITEFT, #EMALFT { font-size: 8pt; }"));
    if (auto *logo = control<QLabel>(QStringLiteral("logoPicture")))
        logo->setPixmap(res::loadPicture(QStringLiteral("bitmaps"), QStringLiteral("PRGLOGO")));
    if (auto *web = control<QPushButton>(QStringLiteral("PBVISITWEB")))
        web->setIcon(QIcon(res::VWS()));
    if (auto *close = control<QPushButton>(QStringLiteral("PBCLOSE")))
        close->setIcon(QIcon(res::CLOSEBT()));
    POSTINIT();
}

void HELPABOUTWIN::POSTINIT()
{
    setBackground(this, lightYellow);
    if (QWidget *info = control(QStringLiteral("INFO")))
        setBackground(info->parentWidget(), lightYellow); // the template's own surface
    for (const char *name : {"VERSIONFT", "RELEASEFT", "WEBSITEFT", "EMALFT"}) {
        if (auto *text = control<QLabel>(QLatin1String(name))) {
            setBackground(text, lightYellow);
        }
    }
    if (auto *web = control<QLabel>(QStringLiteral("WEBSITEFT")))
        web->setText(QStringLiteral("Web Site: ") + makerWebAddress());
    if (auto *mail = control<QLabel>(QStringLiteral("EMALFT")))
        mail->setText(QStringLiteral("Email: ") + makerEmailAddress());
    if (auto *info = control<gui::RichEdit>(QStringLiteral("INFO"))) {
        setBackground(info, lightYellow);
        // A scrolling text view draws its text on the viewport, a widget of its own, so that is
        // coloured as well.
        setBackground(info->viewport(), lightYellow);
        // Working on a copy of the current font changes the weight alone and keeps family and
        // size.
        QFont font = info->font();
        font.setBold(true);
        info->setFont(font);
        // Set as plain text, the line breaks in the notices are kept and nothing in them is read
        // as markup.
        info->setPlainText(QString::fromLatin1(notices));
    }
}

void HELPABOUTWIN::PBCLOSE()
{
    closeWith(1);
}

void HELPABOUTWIN::PBVISITWEB()
{
    GO2URL(this, makerWebAddress());
}
