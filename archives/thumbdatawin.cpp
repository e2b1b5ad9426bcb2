/*
 * A tabbed window for one image's data, with three pages created as its children. The caller
 * reaches the pages through the getters and fills them; edits stay in the pages' controls until
 * PBSAVE copies keywords and comments into the window's members and closes with 1. PBCLOSE closes
 * with -1 and leaves those members untouched. The first page owns the decoded picture that its
 * preview control is given by address, so replacing and destroying that picture follow a fixed
 * order.
 */
#include "archives/thumbdatawin.h"

#include "archives/archivesearch.h"
#include "archives/keywordlist.h"
#include "archives/thumbpreview.h"
#include "engine/previewft.h"
#include "foundation/messages.h"
#include "platform/gui/listbox.h"
#include "platform/gui/tabcontrol.h"
#include "platform/runtime/dates.h"

#include <QLabel>
#include <QPlainTextEdit>

namespace {

const gui::DialogStyle pageStyle{false, false, false, false};

// Passed to the base constructor so that the dialog can make its PREVIEWFT control by class name.
gui::ControlFactories previewFactory()
{
    return {{QStringLiteral("PREVIEWFT"), [](QWidget *parent) { return new PREVIEWFT(parent); }}};
}

const char *const valueFields[] = {"MEDIAFT", "VOLUMEFT", "FOLDERFT", "FILENAMEFT",
                                   "FILESIZEFT", "MODIFIEDFT", "WIDTHFT", "HEIGHTFT"};

} // namespace

PHYSICALINFOWIN::PHYSICALINFOWIN(QWidget *owner)
    : gui::Dialog(QStringLiteral("PHYSICALINFOWIN"), owner, pageStyle, previewFactory())
{
    for (const char *name : valueFields)
        gui::whitePane(field(name));
    gui::whitePane(preview());
    POSTINIT();
}

PHYSICALINFOWIN::~PHYSICALINFOWIN()
{
    // This body runs before previewImage_ is destroyed, while the preview, a child widget, is
    // deleted later still by the QWidget base. Handing it a null image here keeps it from being
    // left with the address of a picture that is gone.
    if (PREVIEWFT *p = preview())
        p->UPDATE(nullptr, 0, 0, QString());
}

QLabel *PHYSICALINFOWIN::field(const char *name) const
{
    return control<QLabel>(QString::fromLatin1(name));
}

PREVIEWFT *PHYSICALINFOWIN::preview() const
{
    return control<PREVIEWFT>(QStringLiteral("PREVIEW"));
}

void PHYSICALINFOWIN::setField(const char *name, const QString &text)
{
    if (QLabel *label = field(name))
        label->setText(text);
}

void PHYSICALINFOWIN::setMEDIA(const QString &code)
{
    const QString description = archives::GETMEDIADESC(code);
    // A code without a description leaves the field's former text in place.
    if (!description.isEmpty())
        setField("MEDIAFT", description);
}

void PHYSICALINFOWIN::setVOLUME(const QString &label)
{
    setField("VOLUMEFT", label);
}

void PHYSICALINFOWIN::setFOLDER(const QString &folder)
{
    setField("FOLDERFT", folder);
}

void PHYSICALINFOWIN::setFILENAME(const QString &name)
{
    setField("FILENAMEFT", name);
}

void PHYSICALINFOWIN::setFILESIZE(long long bytes)
{
    setField("FILESIZEFT", QString::number(bytes));
}

void PHYSICALINFOWIN::setMODIFIED(const QDate &date)
{
    setField("MODIFIEDFT", rt::dateText(date));
}

void PHYSICALINFOWIN::setWIDTH(long long width)
{
    setField("WIDTHFT", QString::number(width));
}

void PHYSICALINFOWIN::setHEIGHT(long long height)
{
    setField("HEIGHTFT", QString::number(height));
}

void PHYSICALINFOWIN::setRGB(const QByteArray &stored)
{
    PREVIEWFT *p = preview();
    if (!p)
        return;
    // The picture is fitted to the control's size at this moment; this page does not fit it again
    // when the control is resized later.
    img::RgbImage fitted = archives::fittedThumbnail(stored, p->size());
    // Bytes that give no picture leave the previous one on display.
    if (fitted.isNull())
        return;
    // The control was given the address of previewImage_, whose content is replaced on the next
    // line. The old picture is kept in a local until UPDATE has been told of the new one, and is
    // released when the method returns.
    img::RgbImage previous = std::move(previewImage_);
    previewImage_ = std::move(fitted);
    p->UPDATE(&previewImage_, previewImage_.width(), previewImage_.height(), QString());
}

KEYWORDSWIN::KEYWORDSWIN(QWidget *owner) : gui::Dialog(QStringLiteral("KEYWORDSWIN"), owner, pageStyle)
{
    archives::setUpKeywordList(keywordList());
    POSTINIT();
}

gui::ListBox *KEYWORDSWIN::keywordList() const
{
    return control<gui::ListBox>(QStringLiteral("KEYWORDSLB"));
}

rt::Value KEYWORDSWIN::KEYWORDS() const
{
    rt::Value words = rt::Value::array();
    for (const QString &word : archives::keywordsIn(keywordList()))
        words.append(word);
    return words;
}

void KEYWORDSWIN::setKEYWORDS(const rt::Value &keywords)
{
    // The list is not cleared first, so a second call adds to the entries already there.
    gui::ListBox *list = keywordList();
    if (!list)
        return;
    for (const rt::Value &word : keywords.elements())
        if (!word.toString().isEmpty())
            list->addEntry(word.toString());
}

void KEYWORDSWIN::PBNEWKEYWORD()
{
    QString word;
    if (archives::promptKeyword(this, &word))
        if (gui::ListBox *list = keywordList())
            list->addEntry(word);
}

void KEYWORDSWIN::PBREMOVEKEYWORD()
{
    if (!archives::removeSelectedKeywords(keywordList()))
        WARNINGMSG(this, QStringLiteral("Select at least one keyword to remove"));
}

THUMBCOMMENTSWIN::THUMBCOMMENTSWIN(QWidget *owner)
    : gui::Dialog(QStringLiteral("THUMBCOMMENTSWIN"), owner, pageStyle)
{
    if (QPlainTextEdit *e = editor()) {
        e->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Tab moves on to the next control instead of putting a tab character into the comment.
        e->setTabChangesFocus(true);
    }
    POSTINIT();
}

QPlainTextEdit *THUMBCOMMENTSWIN::editor() const
{
    return control<QPlainTextEdit>(QStringLiteral("COMMENTS"));
}

QString THUMBCOMMENTSWIN::COMMENTS() const
{
    const QPlainTextEdit *e = editor();
    return e ? e->toPlainText() : QString();
}

void THUMBCOMMENTSWIN::setCOMMENTS(const QString &text)
{
    if (QPlainTextEdit *e = editor())
        e->setPlainText(text);
}

THUMBDATAWIN::THUMBDATAWIN(QWidget *owner) : gui::Dialog(QStringLiteral("THUMBDATAWIN"), owner)
{
    setCaption(QStringLiteral("Image Info"));
    // Without the tab control no page is made and the three pointers stay null, which is why
    // PBSAVE tests them; users of the page getters must allow for null too.
    if (gui::TabControl *tab = tabs()) {
        physical_ = new PHYSICALINFOWIN(this);
        // The leading :: is needed because inside this class KEYWORDSWIN names the getter, which
        // hides the page class.
        keywords_ = new ::KEYWORDSWIN(this);
        comments_ = new THUMBCOMMENTSWIN(this);
        tab->appendPage(physical_, QStringLiteral("Physical"));
        tab->appendPage(keywords_, QStringLiteral("Keywords"));
        tab->appendPage(comments_, QStringLiteral("Comments"));
        tab->setCurrentIndex(0);
    }
    POSTINIT();
}

gui::TabControl *THUMBDATAWIN::tabs() const
{
    return control<gui::TabControl>(QStringLiteral("TABCONTROL1"));
}

void THUMBDATAWIN::PBSAVE()
{
    // Both values are copied before the window closes, so the caller can read them once it sees 1.
    if (keywords_)
        savedKeywords_ = keywords_->KEYWORDS();
    if (comments_)
        savedComments_ = comments_->COMMENTS();
    closeWith(1);
}

void THUMBDATAWIN::PBCLOSE()
{
    closeWith(-1);
}
