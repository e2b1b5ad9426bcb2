/*
 * Fills the labels of a modal dialog from an ImageInfo handed over at construction, so later
 * changes to the image do not show.
 */
#include "editor/imageinfowin.h"

#include <QLabel>

IMAGEINFOWIN::IMAGEINFOWIN(QWidget *owner, const ImageInfo &info)
    : gui::Dialog(QStringLiteral("IMAGEINFOWIN"), owner, gui::DialogStyle{})
{
    POSTINIT(info);
}

void IMAGEINFOWIN::POSTINIT(const ImageInfo &info)
{
    // A label that the dialog lacks is skipped, and valueText gives a null string for it.
    const auto put = [this](const char *name, const QString &text) {
        if (auto *l = control<QLabel>(QLatin1String(name)))
            l->setText(text);
    };
    put("WIDTH", QString::number(info.width));
    put("HEIGHT", QString::number(info.height));
    put("COLORS", QString::number(info.colors));
    put("MODIFIED", info.modified ? QStringLiteral("Yes") : QStringLiteral("No"));
}

QString IMAGEINFOWIN::valueText(const QString &name) const
{
    auto *l = control<QLabel>(name);
    return l ? l->text() : QString();
}

void IMAGEINFOWIN::PBCLOSE()
{
    closeWith(1);
}
