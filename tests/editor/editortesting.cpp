/*
 * Builds and dismantles the surroundings of an editor test: a temporary folder, scripted answers
 * to questions, and a visible shell that also serves as the global shell services. The shell goes
 * before the answerer does, and deferred deletions are run explicitly. Modal dialogs are met by a
 * polling timer, which has to be armed before the command that opens the dialog.
 */
#include "editortesting.h"

#include "engine/imagefiles.h"
#include "engine/jpegoptions.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

namespace editortest {

TestShell::TestShell()
{
    resize(1000, 800);
    setShellServices(this);
}

TestShell::~TestShell()
{
    // A shell made later may have taken over the services, so they are cleared only while they
    // still name this one.
    if (shellServices() == this)
        setShellServices(nullptr);
}

void TestShell::ADD2CHILD(QObject *window)
{
    children.append(QPointer<QObject>(window));
}

void EditorTest::SetUp()
{
    resetJpegSaveOptions();
    allocateHistogramBuffers();
    dir = std::make_unique<QTemporaryDir>();
    scope = std::make_unique<gui::ScopedAnswerer>(&answers);
    shell = std::make_unique<TestShell>();
    shell->show();
    QApplication::setActiveWindow(shell.get());
    QCoreApplication::processEvents();
}

void EditorTest::TearDown()
{
    shell.reset();
    flush();
    scope.reset();
}

QString EditorTest::writeImage(const QString &name, const img::RgbImage &image)
{
    const QString path = dir->filePath(name);
    EXPECT_TRUE(SAVERGB2FILE(image, image.width(), image.height(), path, 0, 90, 0, 0.0, 0)) << qPrintable(path);
    return path;
}

EDITWIN *EditorTest::open(const QString &path)
{
    auto *editor = new EDITWIN(shell.get(), path);
    if (editor->displayable())
        editor->showWindow();
    QCoreApplication::processEvents();
    return editor;
}

EditorRegistry *EditorTest::registry() const
{
    return EditorRegistry::forShell(shell.get());
}

void EditorTest::flush()
{
    // One deletion can post another, hence several rounds.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

void onNextModal(std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            // Stopped before action runs, because action may spin the event loop and the timer
            // would fire again.
            timer->stop();
            timer->deleteLater();
            action(w);
        }
    });
    timer->start();
}

} // namespace editortest
