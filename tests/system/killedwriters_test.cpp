// Writers killed in the middle of a write (SIGKILL: no destructor, no clean-up) must leave no
// temporary file behind once the folder's file is written again, whichever kind of temporary
// file the file system allows.
#include "platform/system/safefile.h"

#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using testutil::readFile;

namespace {

// Ten child processes are stopped by SIGKILL in the middle of writing one target, and the folder
// is then listed to show that the next completed write leaves only the target in it. A second test
// keeps a writer open in the test's own process while another write to the same target completes,
// to show that the clean-up spares a temporary file still in use. Both run once with unnamed
// temporaries and once with named ones, a process-wide switch that the fixture sets before each
// test and puts back to true afterwards. Hidden and system entries are listed too, so that a
// dot-named leftover shows.
QStringList namesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Starts a child that writes target for ever; returns once it has written its first bytes.
pid_t startWriter(const QString &target)
{
    // The pipe holds the parent back until the child has a block in its file, so that the kill
    // lands in mid-write. If the child gives up first, its end closes and the read returns 0
    // instead of 1, which is reported as -1.
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        sys::SafeFile file(target);
        const QByteArray block(64 * 1024, 'k');
        if (!file.open() || !file.write(block))
            ::_exit(1);
        if (::write(ready[1], "w", 1) != 1)
            ::_exit(1);
        while (file.write(block.constData(), 16))
            ::usleep(1000);
        ::_exit(1);
    }
    ::close(ready[1]);
    char got = 0;
    const bool started = child > 0 && ::read(ready[0], &got, 1) == 1;
    ::close(ready[0]);
    return started ? child : -1;
}

class KilledWriters : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override { sys::setUnnamedTemporariesForTests(GetParam()); }
    void TearDown() override { sys::setUnnamedTemporariesForTests(true); }
};

TEST_P(KilledWriters, LeaveNoTemporaryFileOnceTheFileIsWrittenAgain)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("photo.jpg");
    ASSERT_TRUE(sys::writeFileSafely(target, "old"));
    std::vector<pid_t> writers;
    for (int i = 0; i < 10; ++i) {
        const pid_t child = startWriter(target);
        ASSERT_GT(child, 0);
        writers.push_back(child);
    }
    for (pid_t child : writers) {
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    // None of the ten writers committed, so the old content must still be there.
    EXPECT_EQ(readFile(target), QByteArray("old"));

    ASSERT_TRUE(sys::writeFileSafely(target, "good"));
    EXPECT_EQ(readFile(target), QByteArray("good"));
    EXPECT_EQ(namesIn(dir.path()).join('|').toStdString(), "photo.jpg");
}

TEST_P(KilledWriters, ALiveWriterKeepsItsTemporaryFile)
{
    QTemporaryDir dir;
    const QString target = dir.filePath("photo.jpg");
    sys::SafeFile slow(target);
    ASSERT_TRUE(slow.open());
    ASSERT_TRUE(slow.write(QByteArray(1000, 's')));
    ASSERT_TRUE(sys::writeFileSafely(target, "quick"));
    ASSERT_TRUE(slow.commit());
    EXPECT_EQ(readFile(target), QByteArray(1000, 's'));
    EXPECT_EQ(namesIn(dir.path()).join('|').toStdString(), "photo.jpg");
}

INSTANTIATE_TEST_SUITE_P(Temporaries, KilledWriters, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Unnamed" : "Named"; });

} // namespace
