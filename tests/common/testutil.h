// Small helpers shared by the tests.
#pragma once

#include <QByteArray>
#include <QImage>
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

// The page (1-based) of a PDF rendered by poppler's pdftoppm at the resolution, as RGB32; a null
// image when it cannot be rendered.
QImage renderPdfPage(const QString &pdf, int page, int dotsPerInch);

} // namespace testutil
