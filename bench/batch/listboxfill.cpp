// Filling a sorted list box with n file names in random order, as the add-images dialog and
// the batch source page do with a large folder.
//   bench_batch_listboxfill --benchmark_filter=Fill
#include "platform/gui/listbox.h"
#include "bench/benchmain.h"

#include <QApplication>
#include <QRandomGenerator>
#include <QStringList>

#include <benchmark/benchmark.h>

static void FillSortedListBox(benchmark::State &state)
{
    const int n = int(state.range(0));
    QRandomGenerator rng(5);
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << QStringLiteral("DSC%1.jpg").arg(rng.bounded(1000000), 7, 10, QLatin1Char('0'));
    for (auto _ : state) {
        gui::ListBox list;
        list.setSorted(true);
        for (const QString &name : names)
            list.addEntry(name);
        benchmark::DoNotOptimize(list.count());
    }
    state.SetComplexityN(n);
}
BENCHMARK(FillSortedListBox)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

int main(int argc, char **argv)
{
    return runQtBenchmarks<QApplication>(argc, argv);
}
