// GENERALPROPERTIESWIN, the "General Properties" page of the file properties: folder, name,
// size, short path, the three file times (UTC, as the file system keeps them) and the four
// attributes, all read-only.
#pragma once

#include "platform/gui/dialog.h"

class GENERALPROPERTIESWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit GENERALPROPERTIESWIN(QWidget *owner);

    void setFILENAME(const QString &path);

    // The text of a value field ("LOCATION", "SIZE", ...).
    QString fieldText(const QString &name) const;

private:
    void setField(const QString &name, const QString &text);

    QString path_;
    bool readOnly_ = false;
    bool archive_ = false;
    bool hidden_ = false;
    bool system_ = false;
};

// A Windows file time as "Mon, <date> hh:mm:ss" in UTC, the date in the program's format; ""
// when it cannot be converted.
QString FILETIME2MYFORMAT(qint64 fileTime);
