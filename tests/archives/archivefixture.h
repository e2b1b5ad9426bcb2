// Shared helpers of the archive tests: a temporary folder standing for a drive, a fake volume
// list, image files, and driving our own modal dialogs from a timer.
#pragma once

#include "archives/addimages.h"
#include "archives/archivedb.h"
#include "platform/gui/uiseam.h"
#include "platform/system/volumes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace archivefixture {

// The fake drives: each test sets their labels and kinds; the label writer of the label
// dialog writes here too.
struct FakeDrives {
    std::vector<sys::Volume> volumes;
    FakeDrives();
    ~FakeDrives();
    sys::Volume &add(const QString &root, const QString &label, const QString &fsType = "ext4",
                     const QString &device = "/dev/sdz1", bool removable = false);
};

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    QString path(const QString &name) const { return dir_.filePath(name); }
    QString archiveName(const QString &name = QStringLiteral("arch")) const { return path(name); }

    QTemporaryDir dir_;
    gui::RecordingAnswerer answers_;
    std::unique_ptr<gui::ScopedAnswerer> scoped_;
};

// Starts an add-images run and spins the event loop until it tells it has ended; the run must
// return before it has.
AddImagesOutcome addImagesToEnd(QWidget *owner, ARCHSERVER &server, const QStringList &files, bool refresh,
                                const AddImagesHooks &hooks);

// Writes an image file of that size (format from the extension); true on success.
bool writeImage(const QString &path, int width, int height, int seed = 0);

// Runs action on the next modal dialog of that class as soon as it is shown.
void onNextModal(const QString &className, std::function<void(QWidget *)> action);
// The same for the next modal dialog of any class.
void onModal(std::function<void(QWidget *)> action);

// Saves a picture of the window when LUMETRA_SCREENSHOT_DIR is set.
void grab(QWidget *window, const QString &name);

// The elements of an array of strings, as texts.
QStringList stringsOf(const rt::Value &array);

// The texts of the recorded message boxes.
QStringList messageTexts(const gui::RecordingAnswerer &answers);

} // namespace archivefixture
