/*
 * Starts the running test program a second time with fork and exec and exchanges lines with it
 * over two pipes. The role name, its arguments and the two descriptor numbers travel in
 * environment variables. In the new process a global test environment finds them before the first
 * test, runs the registered role and exits with its code, so no test runs there. Roles therefore
 * have to be registered during static initialisation. The parent can limit its wait for a line,
 * while the child waits until a line comes or the pipe closes.
 */
#include "childprocess.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace childprocess {

namespace {

const char *const roleVariable = "LUMETRA_CHILD_ROLE";
const char *const argsVariable = "LUMETRA_CHILD_ARGS";
const char *const pipesVariable = "LUMETRA_CHILD_PIPES";
// Joins the arguments into one variable, so it must not occur inside an argument: the child would
// see two.
const char separator = '\x1f';

// A local static, because roles are registered by static initialisers of other files, whose order
// is not fixed; the map is built on first use.
std::map<std::string, Role> &roles()
{
    static std::map<std::string, Role> all;
    return all;
}

bool writeLine(int fd, const QByteArray &word)
{
    const QByteArray line = word + '\n';
    qsizetype done = 0;
    // A pipe may take part of the line or be interrupted by a signal, so the rest is sent until
    // nothing is left.
    while (done < line.size()) {
        const ssize_t n = ::write(fd, line.constData() + done, size_t(line.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

// Reads up to the next line feed; timeoutMs < 0 waits as long as it takes.
QByteArray readLine(int fd, QByteArray &pending, int timeoutMs)
{
    for (;;) {
        // Looks at the kept bytes before polling, since one read can bring several lines: after
        // \"a\\nb\\n\" this call returns a, and the next returns b without waiting.
        const qsizetype end = pending.indexOf('\n');
        if (end >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            return line;
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, timeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return {};
        char buffer[256];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return {};
        pending.append(buffer, n);
    }
}

// Runs the role the environment names before any test of the child runs, then ends the child.
class ChildEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const QByteArray name = qgetenv(roleVariable);
        // No role means an ordinary test run, which goes on to its tests.
        if (name.isEmpty())
            return;
        const QList<QByteArray> pipes = qgetenv(pipesVariable).split(',');
        const auto found = roles().find(name.toStdString());
        // Exit code 90 tells the parent that the role is unknown or the pipe numbers are unusable;
        // 91 means that exec failed.
        if (found == roles().end() || pipes.size() != 2)
            std::_Exit(90);
        QStringList args;
        const QByteArray joined = qgetenv(argsVariable);
        // Splitting an empty array gives one empty element, so without this check a role started
        // without arguments would receive one.
        if (!joined.isEmpty())
            for (const QByteArray &a : joined.split(separator))
                args << QString::fromUtf8(a);
        Channel parent(pipes[0].toInt(), pipes[1].toInt());
        const int code = found->second(args, parent);
        // _Exit skips the flushing of stdio buffers, so the role's output would be lost without
        // this.
        std::fflush(nullptr);
        std::_Exit(code);
    }
};

// Exists for its initialiser, which registers the environment before main runs the tests. The test
// framework takes ownership of the object.
[[maybe_unused]] ::testing::Environment *const environment =
    ::testing::AddGlobalTestEnvironment(new ChildEnvironment);

} // namespace

void Channel::say(const QByteArray &word)
{
    writeLine(out_, word);
}

QByteArray Channel::listen()
{
    // One byte at a time, so nothing meant for a later listen is read ahead and lost.
    QByteArray line;
    char c = 0;
    for (;;) {
        const ssize_t n = ::read(in_, &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || c == '\n')
            return line;
        line.append(c);
    }
}

// Answers true so that a namespace-scope constant can be initialised with it. A name used twice
// keeps the later role.
bool role(const char *name, Role run)
{
    roles()[name] = std::move(run);
    return true;
}

Child::Child(const QString &roleName, const QStringList &args)
{
    // Closed on exec, so no later child holds this one's ends; the child reopens its own two.
    int down[2], up[2];
    if (::pipe2(down, O_CLOEXEC) != 0)
        return;
    if (::pipe2(up, O_CLOEXEC) != 0) {
        ::close(down[0]);
        ::close(down[1]);
        // pid_ is still -1, so started() is false and the other methods do nothing.
        return;
    }
    const QByteArray self = QFile::encodeName(QFile::symLinkTarget(QStringLiteral("/proc/self/exe")));
    QByteArray joined;
    for (qsizetype i = 0; i < args.size(); ++i)
        joined += (i > 0 ? QByteArray(1, separator) : QByteArray()) + args[i].toUtf8();
    const QByteArray pipes = QByteArray::number(down[0]) + ',' + QByteArray::number(up[1]);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::fcntl(down[0], F_SETFD, 0);
        ::fcntl(up[1], F_SETFD, 0);
        ::setenv(roleVariable, roleName.toUtf8().constData(), 1);
        ::setenv(argsVariable, joined.constData(), 1);
        ::setenv(pipesVariable, pipes.constData(), 1);
        // Passes no command-line flags, so a test filter of the parent does not reach the child.
        char *const argv[] = {const_cast<char *>(self.constData()), nullptr};
        ::execv(self.constData(), argv);
        std::_Exit(91);
    }
    ::close(down[0]);
    ::close(up[1]);
    // The child's ends are closed here first; a copy of its write end kept in the parent would
    // hide the end of file when the child exits.
    toChild_ = down[1];
    fromChild_ = up[0];
    if (pid_ < 0) {
        ::close(toChild_);
        ::close(fromChild_);
        toChild_ = fromChild_ = -1;
    }
}

Child::~Child()
{
    // Skipped after finish, which resets pid_: the number may belong to another process by then.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    if (toChild_ >= 0)
        ::close(toChild_);
    if (fromChild_ >= 0)
        ::close(fromChild_);
}

void Child::say(const QByteArray &word)
{
    if (toChild_ >= 0)
        writeLine(toChild_, word);
}

QByteArray Child::listen(int timeoutMs)
{
    return fromChild_ >= 0 ? readLine(fromChild_, pending_, timeoutMs) : QByteArray();
}

int Child::finish()
{
    if (pid_ <= 0)
        return -1;
    int status = 0;
    const pid_t ended = ::waitpid(pid_, &status, 0);
    pid_ = -1;
    // A child ended by a signal has no exit code and gives -1, as does a second call.
    return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace childprocess
