// Helpers of the batch tests: source images written into a temporary folder, what ImageMagick
// reads back from a result, the progress windows a run left, and a message answerer that lets a
// test look at the run while a question is open.
#pragma once

#include "platform/gui/uiseam.h"
#include "platform/runtime/value.h"

#include <QString>
#include <QStringList>

#include <functional>

class BATCHPROGRESSWIN;
class QWidget;

namespace batchtest {

// Writes a width x height test picture to path in the format of its extension; false on failure.
bool writeImage(const QString &path, int width, int height, int seed = 1);

struct Identified {
    bool ok = false;
    int width = 0;
    int height = 0;
    QString format;    // "PNG", "JPEG", "GIF"...
    int quality = 0;   // JPEG quality as identify estimates it
    QString interlace; // "None", "JPEG" (progressive)...
    int colors = 0;    // distinct colours
};
Identified identify(const QString &path);

rt::Value paths(const QStringList &list);
QStringList strings(const rt::Value &array);

// Starts a batch run (BATCHPROCESS with the same arguments) and spins the event loop until it
// tells it has finished; its result list, or an empty one when it never finished.
rt::Value runToEnd(QWidget *owner, const rt::Value &sourceFiles, long long format, const QString &folder,
                   long long naming, const QString &prefix, const QString &suffix, long long overwrite,
                   long long jpegQuality, long long progressive, const rt::Value &commands, bool autoClose,
                   const QString &caption, bool showThumbnail);

// The progress windows that are children of owner (the newest last).
QList<BATCHPROGRESSWIN *> progressWindows(QWidget *owner);
// Every line of the window's log, top to bottom.
QStringList logLines(BATCHPROGRESSWIN *window);

// Records and answers like RecordingAnswerer, and first calls onMessage with each request.
class WatchingAnswerer : public gui::RecordingAnswerer {
public:
    std::function<void(const gui::MessageRequest &)> onMessage;
    int message(const gui::MessageRequest &request) override;
};

// Runs fn once the next modal dialog of type T is open (polled from the event loop).
template <class T> void whenModal(std::function<void(T *)> fn);
void whenModalWidget(std::function<bool(QWidget *)> fn);

} // namespace batchtest

template <class T> void batchtest::whenModal(std::function<void(T *)> fn)
{
    whenModalWidget([fn](QWidget *w) {
        if (T *dialog = qobject_cast<T *>(w)) {
            fn(dialog);
            return true;
        }
        return false;
    });
}
