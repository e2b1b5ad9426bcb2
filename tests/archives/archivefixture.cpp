/*
 * Lets tests run code that would otherwise wait for a user, a mounted medium or a long job. Modal
 * dialogs are handled by a polling timer that must be armed before the dialog opens, since the
 * opening call blocks. Volumes come from a list the test fills, which replaces the system's for as
 * long as its owner lives. Adding images is turned into a call that waits for the end.
 */
#include "archivefixture.h"

#include "engine/imagefiles.h"
#include "platform/gui/dialog.h"
#include "platform/xbase/dbserver.h"

#include "common/testimages.h"

#include <QApplication>
#include <QTest>
#include <QDir>
#include <QTimer>
#include <QWidget>

namespace archivefixture {

AddImagesOutcome addImagesToEnd(QWidget *owner, ARCHSERVER &server, const QStringList &files, bool refresh,
                                const AddImagesHooks &hooks)
{
    AddImagesOutcome outcome;
    bool finished = false;
    addImagesToArchive(owner, server, files, refresh, hooks, [&](const AddImagesOutcome &out) {
        outcome = out;
        finished = true;
    });
    // Checked before any waiting, so a run that calls back while still being started fails here.
    EXPECT_FALSE(finished) << "the run must return before it has ended";
    EXPECT_TRUE(QTest::qWaitFor([&] { return finished; }, 120000)) << "the run never ended";
    return outcome;
}

FakeDrives::FakeDrives()
{
    // The list is read afresh at each query, so a test can add or clear volumes midway.
    sys::setVolumeProvider([this] { return volumes; });
}

FakeDrives::~FakeDrives()
{
    sys::setVolumeProvider({});
}

// The returned reference points into the list; use it before the list changes again.
sys::Volume &FakeDrives::add(const QString &root, const QString &label, const QString &fsType, const QString &device,
                             bool removable)
{
    sys::Volume v;
    v.root = root.endsWith(QDir::separator()) ? root : root + QDir::separator();
    v.label = label;
    v.fileSystemType = fsType;
    v.device = device;
    v.removable = removable;
    volumes.push_back(v);
    return volumes.back();
}

void ArchiveTest::SetUp()
{
    ASSERT_TRUE(dir_.isValid());
    INITARCHIVESTRUCTURE();
    xbase::DbServer::SetDeleted(true);
    scoped_ = std::make_unique<gui::ScopedAnswerer>(&answers_);
}

void ArchiveTest::TearDown()
{
    scoped_.reset();
}

bool writeImage(const QString &path, int width, int height, int seed)
{
    const img::RgbImage image = testimages::noise(width, height, uint32_t(seed + 1));
    return SAVERGB2FILE(image, width, height, path, 0, 90, 0, 0.0, 256);
}

void onNextModal(const QString &className, std::function<void(QWidget *)> action)
{
    auto *timer = new QTimer(qApp);
    // An empty class name accepts any visible dialog. Until one fits, the timer keeps ticking.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, className, action] {
        auto *dialog = qobject_cast<gui::Dialog *>(QApplication::activeModalWidget());
        if (!dialog || (!className.isEmpty() && dialog->className() != className) || !dialog->isVisible())
            return;
        // Stopped before the action, which may process events itself and would otherwise be
        // started again. Deletion is deferred because this runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        action(dialog);
    });
    timer->start(10);
}

QStringList stringsOf(const rt::Value &array)
{
    QStringList out;
    for (const rt::Value &v : array.elements())
        out << v.toString();
    return out;
}

QStringList messageTexts(const gui::RecordingAnswerer &answers)
{
    QStringList texts;
    for (const gui::MessageRequest &m : answers.messages)
        texts << m.text;
    return texts;
}

void onModal(std::function<void(QWidget *)> action)
{
    onNextModal(QString(), std::move(action));
}

void grab(QWidget *window, const QString &name)
{
    const QString folder = qEnvironmentVariable("LUMETRA_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

} // namespace archivefixture
