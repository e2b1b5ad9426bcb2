// The start of every benchmark program that needs Qt: the offscreen platform unless another is
// asked for, an application of the kind given, what the program sets up once it exists (before),
// then Google Benchmark's own steps. What must come before any thread starts (the allocator's
// arenas) is done by the caller first.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <benchmark/benchmark.h>

#include <functional>

// Google Benchmark's own steps, for a program that needs no Qt application.
inline int runBenchmarks(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

template <typename Application>
int runQtBenchmarks(int argc, char **argv, const std::function<void()> &before = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    if (before)
        before();
    return runBenchmarks(argc, argv);
}
