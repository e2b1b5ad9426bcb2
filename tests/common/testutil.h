// Small helpers shared by the tests.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace testutil {

// Runs a program with arguments; returns its exit code (-1 when it could not start)
// and fills the output it wrote to stdout and stderr.
int runProgram(const QString &program, const QStringList &args, QByteArray *out = nullptr,
               int timeoutMs = 60000);

// True when the program is on PATH.
bool haveProgram(const QString &program);

QByteArray readFile(const QString &path);
bool writeFile(const QString &path, const QByteArray &data);

} // namespace testutil
