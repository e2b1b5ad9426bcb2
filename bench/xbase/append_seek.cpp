// Appending archive-shaped records (87-byte key, 5 KB binary memo, commit every 100) must cost
// the same per record at any table size, and a seek in the full table only microseconds.
#include "platform/xbase/dbserver.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include <memory>

namespace {

// Building the benchmark's table must not fail quietly: timings of a half-written table mean nothing.
void check(bool ok)
{
    if (!ok) {
        std::fprintf(stderr, "writing the benchmark table failed\n");
        std::abort();
    }
}

xbase::DbStructure structure()
{
    return {{"VLABEL", 'C', 11, 0}, {"MEDIA", 'C', 1, 0},  {"PATH", 'C', 50, 0},    {"FILENAME", 'C', 25, 0},
            {"FULLPATH", 'C', 254, 0}, {"FDATE", 'D', 0, 0}, {"SIZE", 'N', 9, 0},   {"WIDTH", 'N', 5, 0},
            {"HEIGHT", 'N', 5, 0},   {"KEYS", 'M', 0, 0},   {"COMMENTS", 'M', 0, 0}, {"RGB", 'M', 0, 0}};
}

QString folderOf(long i) { return QString("\\photos\\%1\\").arg(i / 500, 4, 10, QChar('0')); }
QString fileOf(long i) { return QString("img%1.jpg").arg(i, 7, 10, QChar('0')); }
QString keyOf(long i)
{
    return "1" + QString("VOL%1").arg(i % 3).leftJustified(11) + folderOf(i).leftJustified(50) + fileOf(i).leftJustified(25);
}

std::unique_ptr<xbase::DbServer> build(const QString &dir, long records)
{
    const QString table = dir + "/bench.dbf";
    check(xbase::DbServer::create(table, structure()));
    auto db = std::make_unique<xbase::DbServer>(table);
    check(db->CreateIndex(QString(), "MEDIA + VLABEL + PATH + FILENAME"));
    check(db->CreateOrder("VOLUME", QString(), "VLABEL"));
    check(db->CreateOrder("MEDIA", QString(), "MEDIA"));
    const QByteArray thumbnail(5 * 1024, '\x5a');
    // Shuffled order, as files of many folders arrive.
    for (long n = 0; n < records; ++n) {
        const long i = (n * 7919) % records;
        check(db->Append());
        check(db->FIELDPUT("MEDIA", "1"));
        check(db->FIELDPUT("VLABEL", QString("VOL%1").arg(i % 3)));
        check(db->FIELDPUT("PATH", folderOf(i)));
        check(db->FIELDPUT("FILENAME", fileOf(i)));
        check(db->FIELDPUT("FULLPATH", folderOf(i) + fileOf(i)));
        check(db->FIELDPUT("SIZE", int(i)));
        check(db->FIELDPUT("KEYS", rt::Value::array()));
        check(db->fieldPutBytes("RGB", thumbnail));
        if (n % 100 == 99)
            check(db->Commit());
    }
    check(db->Commit());
    return db;
}

void BM_Append(benchmark::State &state)
{
    const long records = state.range(0);
    for (auto _ : state) {
        QTemporaryDir dir;
        auto db = build(dir.path(), records);
        benchmark::DoNotOptimize(db->RecCount());
    }
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["us_per_record"] =
        benchmark::Counter(double(records) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Append)->Arg(10000)->Arg(50000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SeekEachKey(benchmark::State &state)
{
    const long records = state.range(0);
    QTemporaryDir dir;
    auto db = build(dir.path(), records);
    db->SetOrder(1);
    long i = 0, missed = 0;
    for (auto _ : state) {
        if (!db->Seek(keyOf(i)))
            ++missed;
        i = (i + 1) % records;
    }
    state.counters["missed"] = double(missed);
}
BENCHMARK(BM_SeekEachKey)->Arg(100000)->Unit(benchmark::kMicrosecond)->Iterations(100000);

} // namespace

BENCHMARK_MAIN();
