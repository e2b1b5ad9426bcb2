// THUMBDATAWIN, "Image Info": what the archive knows of one catalogued image on three pages:
// "Physical" (read-only facts and the stored thumbnail), "Keywords" and "Comments", the two
// things the user may edit. "Save" hands both back; nothing is written here.
#pragma once

#include "platform/gui/dialog.h"
#include "platform/imaging/rgbimage.h"
#include "platform/runtime/value.h"

#include <QDate>

class PREVIEWFT;
class QLabel;
class QPlainTextEdit;
namespace gui {
class ListBox;
class TabControl;
}

class PHYSICALINFOWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit PHYSICALINFOWIN(QWidget *owner);
    ~PHYSICALINFOWIN() override;

    void setMEDIA(const QString &code);
    void setVOLUME(const QString &label);
    void setFOLDER(const QString &folder);
    void setFILENAME(const QString &name);
    void setFILESIZE(long long bytes);
    void setMODIFIED(const QDate &date);
    void setWIDTH(long long width);
    void setHEIGHT(long long height);
    // Decodes the stored thumbnail and shows it fitted into the preview.
    void setRGB(const QByteArray &stored);

    QLabel *field(const char *name) const;
    PREVIEWFT *preview() const;
    const img::RgbImage &previewImage() const { return previewImage_; }

private:
    void setField(const char *name, const QString &text);

    img::RgbImage previewImage_;
};

class KEYWORDSWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit KEYWORDSWIN(QWidget *owner);

    // A new array of the list's entries in list order.
    rt::Value KEYWORDS() const;
    // Adds every non-empty element; the sorted list places each.
    void setKEYWORDS(const rt::Value &keywords);

    gui::ListBox *keywordList() const;

public slots:
    void PBNEWKEYWORD();
    void PBREMOVEKEYWORD();
};

class THUMBCOMMENTSWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit THUMBCOMMENTSWIN(QWidget *owner);

    QString COMMENTS() const;
    void setCOMMENTS(const QString &text);

    QPlainTextEdit *editor() const;
};

class THUMBDATAWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit THUMBDATAWIN(QWidget *owner);

    PHYSICALINFOWIN *FIRSTTAB() const { return physical_; }
    ::KEYWORDSWIN *KEYWORDSWIN() const { return keywords_; }
    THUMBCOMMENTSWIN *COMMENTSWIN() const { return comments_; }
    // Filled by "Save" only.
    rt::Value KEYWORDS() const { return savedKeywords_; }
    QString COMMENTS() const { return savedComments_; }

    gui::TabControl *tabs() const;

public slots:
    void PBSAVE();
    void PBCLOSE();
    void PBCANCEL() { PBCLOSE(); }

private:
    PHYSICALINFOWIN *physical_ = nullptr;
    ::KEYWORDSWIN *keywords_ = nullptr;
    THUMBCOMMENTSWIN *comments_ = nullptr;
    rt::Value savedKeywords_ = rt::Value::array();
    QString savedComments_;
};
