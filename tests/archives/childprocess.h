// A second program on the same archive: the test program started again in a child role. The
// parent and the child talk over two pipes, one line a message, so each step of a test waits for
// the other side's word, never for a while.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <sys/types.h>

namespace childprocess {

// The child's end of the pipes.
class Channel {
public:
    Channel(int in, int out) : in_(in), out_(out) {}
    void say(const QByteArray &word);
    // The parent's next word; empty when the parent is gone.
    QByteArray listen();

private:
    int in_, out_;
};

// A role runs in the child with the arguments it was given and answers the child's exit code.
using Role = std::function<int(const QStringList &args, Channel &parent)>;

// Registers a role under a name; use at namespace scope: `const bool r = childprocess::role(...)`.
bool role(const char *name, Role run);

class Child {
public:
    // Starts the test program again in that role.
    Child(const QString &role, const QStringList &args);
    // Kills a child still running and waits for it.
    ~Child();
    Child(const Child &) = delete;
    Child &operator=(const Child &) = delete;

    bool started() const { return pid_ > 0; }
    void say(const QByteArray &word);
    // The child's next word, waiting at most timeoutMs; empty when it ended or said nothing.
    QByteArray listen(int timeoutMs = 60000);
    // Waits for the child to end; its exit code, or -1 when it was killed or did not end.
    int finish();

private:
    pid_t pid_ = -1;
    int toChild_ = -1, fromChild_ = -1;
    QByteArray pending_;
};

} // namespace childprocess
