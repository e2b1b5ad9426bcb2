/*
 * Gives the batch tests both sides of a run: pictures with a predictable pattern going in, and the
 * facts an outside program reads back from the results. A run and a modal dialog both live on the
 * Qt event loop, so runToEnd spins that loop until the run's callback fires, while whenModalWidget
 * leaves a timer behind that acts from inside the dialog's own loop. That timer therefore has to
 * be started before the click that opens the dialog. State shared with callbacks sits behind
 * shared pointers, so it stays valid after the helper has returned.
 */
#include "batchtesting.h"

#include "batch/batchprogresswin.h"
#include "batch/batchrun.h"
#include "engine/imagefiles.h"
#include "platform/gui/listbox.h"
#include "common/testimages.h"
#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <memory>

namespace batchtest {

bool writeImage(const QString &path, int width, int height, int seed)
{
    const img::RgbImage image = testimages::byRule(width, height, [seed](int x, int y, uint8_t *p) {
        // The cast wraps at 256: with seed 1, x = 40 gives 280 + 31 = 311, stored as 55.
        p[0] = uint8_t(x * 7 + seed * 31);
        p[1] = uint8_t(y * 5 + seed * 17);
        p[2] = uint8_t((x + y) * 3);
    });
    return SAVERGB2FILE(image, width, height, path, 0, 90, 0, 0.0, 256);
}

Identified identify(const QString &path)
{
    Identified result;
    QByteArray out;
    // The [0] limits identify to the first frame, so an animation still gives one set of six
    // fields.
    if (testutil::runProgram(QStringLiteral("identify"),
                             {QStringLiteral("-format"), QStringLiteral("%w|%h|%m|%Q|%[interlace]|%k"), path + "[0]"},
                             &out) != 0)
        return result;
    const QStringList parts = QString::fromUtf8(out).trimmed().split(QLatin1Char('|'));
    if (parts.size() < 6)
        return result;
    result.ok = true;
    result.width = parts[0].toInt();
    result.height = parts[1].toInt();
    result.format = parts[2];
    result.quality = parts[3].toInt();
    result.interlace = parts[4];
    result.colors = parts[5].toInt();
    return result;
}

rt::Value paths(const QStringList &list)
{
    rt::Value array = rt::Value::array();
    for (const QString &p : list)
        array.append(p);
    return array;
}

QStringList strings(const rt::Value &array)
{
    QStringList list;
    for (qsizetype i = 0; i < array.size(); ++i)
        list.append(array.at(i).toString());
    return list;
}

rt::Value runToEnd(QWidget *owner, const rt::Value &sourceFiles, long long format, const QString &folder,
                   long long naming, const QString &prefix, const QString &suffix, long long overwrite,
                   long long jpegQuality, long long progressive, const rt::Value &commands, bool autoClose,
                   const QString &caption, bool showThumbnail)
{
    auto results = std::make_shared<rt::Value>();
    auto finished = std::make_shared<bool>(false);
    BATCHPROCESS(owner, sourceFiles, format, folder, naming, prefix, suffix, overwrite, jpegQuality, progressive,
                 commands, autoClose, caption, showThumbnail, [results, finished](const rt::Value &answer) {
                     *results = answer;
                     *finished = true;
                 });
    EXPECT_FALSE(*finished) << "the run must return before it has finished";
    EXPECT_TRUE(QTest::qWaitFor([&] { return *finished; }, 120000)) << "the run never finished";
    return *finished ? *results : rt::Value::array();
}

QList<BATCHPROGRESSWIN *> progressWindows(QWidget *owner)
{
    return owner->findChildren<BATCHPROGRESSWIN *>(QString(), Qt::FindDirectChildrenOnly);
}

QStringList logLines(BATCHPROGRESSWIN *window)
{
    QStringList lines;
    for (int row = 0; row < window->LOG()->count(); ++row)
        lines.append(window->LOG()->item(row)->text());
    return lines;
}

int WatchingAnswerer::message(const gui::MessageRequest &request)
{
    // The callback runs before the base class answers; an unset one is skipped.
    if (onMessage)
        onMessage(request);
    return RecordingAnswerer::message(request);
}

void whenModalWidget(std::function<bool(QWidget *)> fn)
{
    auto *timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, fn, tries] {
        QWidget *modal = QApplication::activeModalWidget();
        // A tick counts as a try when no modal widget is open or fn declines it; the 501st, after
        // about five seconds, ends the polling quietly.
        if ((modal && fn(modal)) || ++*tries > 500) {
            timer->stop();
            // Deletion is deferred because this lambda runs inside the timer's own signal.
            timer->deleteLater();
        }
    });
    timer->start(10);
}

} // namespace batchtest
