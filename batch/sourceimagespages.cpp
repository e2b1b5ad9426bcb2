/*
 * Adapts the image file picker to a page that sits on a tab control, and converts between the
 * picker's path list and rt::Value arrays. Both LOADFILES overloads end in addPaths, and
 * SELECTEDFILES reads the picker's choice back.
 */
#include "batch/sourceimagespages.h"

namespace {

// The page is hosted by a tool window, so it must neither block other windows nor centre itself.
gui::DialogStyle pageStyle()
{
    gui::DialogStyle style;
    style.modal = false;
    style.centred = false;
    return style;
}

} // namespace

SourceImagesPage::SourceImagesPage(const QString &className, QWidget *owner)
    : ImageFilePicker(className, owner, pageStyle())
{
    setCaption(QStringLiteral("Dialog Caption"));
}

void SourceImagesPage::LOADFILES(const rt::Value &files)
{
    QStringList paths;
    // Elements that are not strings are skipped without a message.
    for (qsizetype i = 0; i < files.size(); ++i)
        if (files.at(i).isString())
            paths << files.at(i).toString();
    addPaths(paths);
}

void SourceImagesPage::LOADFILES(const QStringList &files)
{
    addPaths(files);
}

rt::Value SourceImagesPage::SELECTEDFILES() const
{
    rt::Value files = rt::Value::array();
    for (const QString &path : choice().paths())
        files.append(path);
    return files;
}

BESOURCEIMAGESWIN::BESOURCEIMAGESWIN(QWidget *owner) : SourceImagesPage(QStringLiteral("BESOURCEIMAGESWIN"), owner)
{
    POSTINIT();
}

SOURCEIMAGEWIN::SOURCEIMAGEWIN(QWidget *owner) : SourceImagesPage(QStringLiteral("SOURCEIMAGEWIN"), owner)
{
    POSTINIT();
}

void SourceImagesPage::showEvent(QShowEvent *event)
{
    if (isWindow())
        gui::Dialog::showEvent(event);
    else
        QDialog::showEvent(event);
}
