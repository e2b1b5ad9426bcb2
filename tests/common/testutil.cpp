/*
 * Runs outside programs, reads and writes whole files, answers modal windows from a polling timer
 * and renders PDF pages. Rendering goes through runProgram and loads the PNG that the program
 * leaves in a temporary folder.
 */
#include "testutil.h"
#include "modal.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

namespace testutil {

int runProgram(const QString &program, const QStringList &args, QByteArray *out, int timeoutMs)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return -1;
    p.waitForFinished(timeoutMs);
    if (out)
        *out = p.readAll();
    // After a crash the exit code means nothing, so a crash gives -1 as a failed start does.
    if (p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

bool haveProgram(const QString &program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

bool writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(data) == data.size();
}

} // namespace testutil

namespace testutil {

void onModalWidget(std::function<bool(QWidget *)> matches, std::function<void(QWidget *)> action)
{
    // Polls every 5 ms from inside the modal window's own event loop, and goes on until a window
    // matches.
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, matches, action] {
        QWidget *w = QApplication::activeModalWidget();
        if (w && matches(w)) {
            // Stopped before the action, which may run an event loop of its own where another tick
            // would repeat it. deleteLater() is needed because this code runs in the timer's own
            // signal.
            timer->stop();
            timer->deleteLater();
            action(w);
        }
    });
    timer->start();
}

} // namespace testutil

namespace testutil {

QImage renderPdfPage(const QString &pdf, int page, int dotsPerInch)
{
    QTemporaryDir dir;
    const QString stem = dir.filePath("page");
    const QString number = QString::number(page);
    // With -singlefile the output is exactly stem.png, with no page number added to the name.
    if (runProgram("pdftoppm", {"-r", QString::number(dotsPerInch), "-f", number, "-l", number, "-singlefile", "-png",
                                pdf, stem}) != 0)
        return QImage();
    return QImage(stem + ".png").convertToFormat(QImage::Format_RGB32);
}

} // namespace testutil
