// A writer killed at any moment: a child process appends and updates an archive-shaped table
// with three orders and is killed with SIGKILL; the table reopened afterwards holds every record
// the child committed, once, and every order walks every record in key order.
#include "tablefixture.h"

#include "common/testutil.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

using namespace xbasetest;
using xbase::DbServer;

namespace {

// The fields each order's key is made of, as createArchive() makes them.
const QStringList orderFields[] = {{"MEDIA", "VLABEL", "PATH", "FILENAME"}, {"VLABEL"}, {"MEDIA"}};

QString randomText(QRandomGenerator &rng, int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += QChar(char16_t('A' + rng.bounded(6)));
    return text;
}

// The child: appends records named "f<id>" from firstId on, and now and then changes the keys of
// an earlier record; after each commit it notes the id in the log. It runs until it is killed.
[[noreturn]] void writeUntilKilled(const QString &table, const QString &log, int firstId, quint32 seed)
{
    QRandomGenerator rng(seed);
    DbServer db(table);
    // Why the writer gave up, for the parent to show.
    auto giveUp = [&](int code) {
        QFile why(log + ".why");
        if (why.open(QIODevice::WriteOnly))
            why.write(db.lastError().toUtf8());
        why.close();
        _exit(code);
    };
    if (!db.isOpen())
        giveUp(3);
    const QByteArray logName = QFile::encodeName(log);
    const int out = ::open(logName.constData(), O_WRONLY | O_APPEND | O_CREAT, 0644);
    for (int id = firstId;; ++id) {
        if (id % 3 == 0 && db.RecCount() > 0) {
            if (db.GoTo(1 + rng.bounded(db.RecCount()))) {
                (void)db.FIELDPUT("VLABEL", randomText(rng, 1 + rng.bounded(8)));
                (void)db.FIELDPUT("PATH", "\\" + randomText(rng, 1 + rng.bounded(30)) + "\\");
                (void)db.Commit();
            }
        }
        if (!db.Append())
            giveUp(4);
        (void)db.FIELDPUT("MEDIA", QString::number(rng.bounded(4)));
        (void)db.FIELDPUT("VLABEL", randomText(rng, 1 + rng.bounded(8)));
        (void)db.FIELDPUT("PATH", "\\" + randomText(rng, 1 + rng.bounded(30)) + "\\");
        (void)db.FIELDPUT("FILENAME", QStringLiteral("f%1").arg(id));
        (void)db.FIELDPUT("KEYS", rt::Value::array({QStringLiteral("k%1").arg(id)}));
        if (!db.Commit())
            giveUp(5);
        const QByteArray line = QByteArray::number(id) + '\n';
        if (::write(out, line.constData(), size_t(line.size())) != line.size())
            _exit(6);
    }
}

class KilledWriter : public TableTest {
protected:
    // Checks the table as a new user would find it; returns the file names of its records.
    QSet<QString> checkTable(const QString &table)
    {
        QSet<QString> names;
        DbServer db(table);
        EXPECT_TRUE(db.isOpen()) << db.lastError().toStdString();
        if (!db.isOpen())
            return names;
        EXPECT_EQ(db.OrderCount(), 3);
        const uint32_t count = db.RecCount();
        for (uint32_t r = 1; r <= count; ++r) {
            EXPECT_TRUE(db.GoTo(r));
            const QString name = db.FIELDGET("FILENAME").toString().trimmed();
            EXPECT_FALSE(names.contains(name)) << name.toStdString() << " is in the table twice";
            EXPECT_TRUE(name.startsWith('f')) << "record " << r << " was never filled in";
            names.insert(name);
        }
        for (int order = 1; order <= 3; ++order) {
            SCOPED_TRACE(db.OrderName(order).toStdString());
            EXPECT_TRUE(db.SetOrder(order));
            uint32_t walked = 0;
            QByteArray previous;
            uint32_t previousRecno = 0;
            for (db.GoTop(); !db.EoF() && walked <= count; db.Skip(1)) {
                QByteArray key;
                for (const QString &field : orderFields[order - 1])
                    key += db.fieldGetBytes(field);
                if (walked > 0) {
                    const bool rising = previous < key || (previous == key && previousRecno < db.RecNo());
                    EXPECT_TRUE(rising) << "record " << db.RecNo() << " out of key order";
                    if (!rising)
                        return names;
                }
                previous = key;
                previousRecno = db.RecNo();
                ++walked;
            }
            EXPECT_EQ(walked, count) << "the order does not reach every record";
        }
        return names;
    }
};

TEST_F(KilledWriter, EveryCommittedRecordSurvivesOnceAndEveryOrderHoldsIt)
{
    createArchive().reset();
    const QString table = path("arch.dbf");
    const QString log = path("committed.log");
    QRandomGenerator rng(20261227);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
    int rounds = 0;
    int firstId = 1;
    for (; rounds < 80 && std::chrono::steady_clock::now() < deadline; ++rounds) {
        SCOPED_TRACE(rounds);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0)
            writeUntilKilled(table, log, firstId, quint32(rounds + 1));
        // Any moment: before the table is open, in the middle of a memo, a record or an index page.
        std::this_thread::sleep_for(std::chrono::microseconds(rng.bounded(2000, 60000)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own with " << WEXITSTATUS(status) << ": "
                                         << testutil::readFile(log + ".why").toStdString();

        const QSet<QString> names = checkTable(table);
        if (HasFailure())
            break;
        const QList<QByteArray> committed = [&] {
            QFile f(log);
            return f.open(QIODevice::ReadOnly) ? f.readAll().split('\n') : QList<QByteArray>();
        }();
        for (const QByteArray &id : committed) {
            if (!id.isEmpty()) {
                EXPECT_TRUE(names.contains("f" + QString::fromLatin1(id))) << "committed record f" << id.toStdString()
                                                                         << " is missing";
            }
        }
        if (HasFailure())
            break;
        firstId += 100000;
    }
    EXPECT_GE(rounds, 10);
}

} // namespace
