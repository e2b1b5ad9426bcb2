// Shared fixtures of the explorer tests: folders of generated pictures and an owner window that
// records what the grid tells it.
#pragma once

#include "common/modal.h"

#include <QApplication>
#include <QDateTime>
#include <QTimer>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <functional>
#include <vector>

namespace gridfixtures {

// A temporary folder; path() ends with the separator, as the explorer's folders do.
class PictureFolder {
public:
    PictureFolder();
    QString path() const;
    // Writes a picture of the size in the format of the name's extension; returns the full path.
    QString picture(const QString &name, int width = 40, int height = 30, int shade = 0);
    // Writes bytes that are no picture.
    QString junk(const QString &name, int bytes = 100);
    void setModified(const QString &name, const QDateTime &when);
    QString subfolder(const QString &name);
    bool exists(const QString &name) const;

private:
    QTemporaryDir dir_;
};

// The width and height ImageMagick reads, "" when it cannot read the file; the format name too.
QString identify(const QString &path);

// An owner for a grid alone: keeps every REPORTSELECTED and publishes a status bar as OSB.
class RecordingOwner : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStatusBar *OSB READ OSB)
public:
    RecordingOwner();
    QStatusBar *OSB() const { return status_; }
    Q_INVOKABLE void REPORTSELECTED(int count) { reports.push_back(count); }
    std::vector<int> reports;

private:
    QStatusBar *status_;
};

// Runs action on the next modal window of class T as soon as it shows.
using testutil::onModal;

// Stands in for the shell: records the file lists handed to the batch editor and the web pages.
class RecordingShell : public QObject {
    Q_OBJECT
public:
    Q_INVOKABLE void BATCHPROCESSING(const QStringList &files) { batch.append(files); }
    Q_INVOKABLE void HTMLCREATIONS(const QStringList &files) { html.append(files); }
    QList<QStringList> batch;
    QList<QStringList> html;
};

} // namespace gridfixtures
