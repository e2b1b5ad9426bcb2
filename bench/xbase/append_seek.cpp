// Appending archive-shaped records (87-byte key, 5 KB binary memo, three orders, commit every
// 100) must cost the same per record at any table size, and a seek in the full table only
// microseconds. SQLite doing the same work (the same columns, three indexes, a transaction per
// 100 records with its default journal and sync settings) runs beside each row; its row carries
// cpu_vs_sqlite, the processor time of ours over its own for the same number of records.
#include "platform/runtime/serialize.h"
#include "platform/xbase/dbserver.h"
#include "bench/benchmain.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <map>
#include <memory>

namespace {

// Building a benchmark's table must not fail quietly: timings of a half-written table mean nothing.
void check(bool ok, const char *what = "writing the benchmark table")
{
    if (!ok) {
        std::fprintf(stderr, "%s failed\n", what);
        std::abort();
    }
}

double processCpuSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Processor time of our appends per record count, for the SQLite row that follows.
std::map<long, double> &ourAppendCpu()
{
    static std::map<long, double> cpu;
    return cpu;
}
std::map<long, double> &ourSeekCpu()
{
    static std::map<long, double> cpu;
    return cpu;
}

xbase::DbStructure structure()
{
    return {{"VLABEL", 'C', 11, 0}, {"MEDIA", 'C', 1, 0},  {"PATH", 'C', 50, 0},    {"FILENAME", 'C', 25, 0},
            {"FULLPATH", 'C', 254, 0}, {"FDATE", 'D', 0, 0}, {"SIZE", 'N', 9, 0},   {"WIDTH", 'N', 5, 0},
            {"HEIGHT", 'N', 5, 0},   {"KEYS", 'M', 0, 0},   {"COMMENTS", 'M', 0, 0}, {"RGB", 'M', 0, 0}};
}

QString folderOf(long i) { return QString("\\photos\\%1\\").arg(i / 500, 4, 10, QChar('0')); }
QString fileOf(long i) { return QString("img%1.jpg").arg(i, 7, 10, QChar('0')); }
QString volumeOf(long i) { return QString("VOL%1").arg(i % 3); }
QString keyOf(long i)
{
    return "1" + volumeOf(i).leftJustified(11) + folderOf(i).leftJustified(50) + fileOf(i).leftJustified(25);
}
// Shuffled order, as files of many folders arrive.
long shuffled(long n, long records) { return (n * 7919) % records; }
const QByteArray &thumbnail()
{
    static const QByteArray bytes(5 * 1024, '\x5a');
    return bytes;
}

std::unique_ptr<xbase::DbServer> build(const QString &dir, long records)
{
    const QString table = dir + "/bench.dbf";
    check(xbase::DbServer::create(table, structure()));
    auto db = std::make_unique<xbase::DbServer>(table);
    check(db->CreateIndex(QString(), "MEDIA + VLABEL + PATH + FILENAME"));
    check(db->CreateOrder("VOLUME", QString(), "VLABEL"));
    check(db->CreateOrder("MEDIA", QString(), "MEDIA"));
    for (long n = 0; n < records; ++n) {
        const long i = shuffled(n, records);
        check(db->Append());
        check(db->FIELDPUT("MEDIA", "1"));
        check(db->FIELDPUT("VLABEL", volumeOf(i)));
        check(db->FIELDPUT("PATH", folderOf(i)));
        check(db->FIELDPUT("FILENAME", fileOf(i)));
        check(db->FIELDPUT("FULLPATH", folderOf(i) + fileOf(i)));
        check(db->FIELDPUT("SIZE", int(i)));
        check(db->FIELDPUT("KEYS", rt::Value::array()));
        check(db->fieldPutBytes("RGB", thumbnail()));
        if (n % 100 == 99)
            check(db->Commit());
    }
    check(db->Commit());
    return db;
}

// The same table in SQLite. Text columns hold the same padded values the key is made of, so
// both sides compare keys of the same length.
struct Sqlite {
    sqlite3 *db = nullptr;
    sqlite3_stmt *seek = nullptr;
    ~Sqlite()
    {
        sqlite3_finalize(seek);
        sqlite3_close(db);
    }
    void exec(const char *sql) { check(sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK, sql); }
};

void bindText(sqlite3_stmt *s, int column, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    check(sqlite3_bind_text(s, column, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT) == SQLITE_OK,
          "binding a value");
}

std::unique_ptr<Sqlite> buildSqlite(const QString &dir, long records)
{
    auto s = std::make_unique<Sqlite>();
    check(sqlite3_open((dir + "/bench.sqlite").toUtf8().constData(), &s->db) == SQLITE_OK, "opening SQLite");
    s->exec("CREATE TABLE bench(vlabel TEXT, media TEXT, path TEXT, filename TEXT, fullpath TEXT, fdate TEXT,"
            " size INTEGER, width INTEGER, height INTEGER, keys BLOB, comments BLOB, rgb BLOB)");
    s->exec("CREATE INDEX bench_key ON bench(media, vlabel, path, filename)");
    s->exec("CREATE INDEX bench_volume ON bench(vlabel)");
    s->exec("CREATE INDEX bench_media ON bench(media)");
    sqlite3_stmt *insert = nullptr;
    check(sqlite3_prepare_v2(s->db,
                             "INSERT INTO bench(media, vlabel, path, filename, fullpath, size, keys, rgb)"
                             " VALUES(?, ?, ?, ?, ?, ?, ?, ?)",
                             -1, &insert, nullptr)
              == SQLITE_OK,
          "preparing the insert");
    const QByteArray keys = rt::serialize(rt::Value::array());
    s->exec("BEGIN");
    for (long n = 0; n < records; ++n) {
        const long i = shuffled(n, records);
        bindText(insert, 1, QStringLiteral("1"));
        bindText(insert, 2, volumeOf(i).leftJustified(11));
        bindText(insert, 3, folderOf(i).leftJustified(50));
        bindText(insert, 4, fileOf(i).leftJustified(25));
        bindText(insert, 5, folderOf(i) + fileOf(i));
        sqlite3_bind_int(insert, 6, int(i));
        sqlite3_bind_blob(insert, 7, keys.constData(), int(keys.size()), SQLITE_TRANSIENT);
        sqlite3_bind_blob(insert, 8, thumbnail().constData(), int(thumbnail().size()), SQLITE_TRANSIENT);
        check(sqlite3_step(insert) == SQLITE_DONE, "inserting a row");
        sqlite3_reset(insert);
        if (n % 100 == 99) {
            s->exec("COMMIT");
            s->exec("BEGIN");
        }
    }
    s->exec("COMMIT");
    sqlite3_finalize(insert);
    check(sqlite3_prepare_v2(s->db,
                             "SELECT rowid FROM bench WHERE media = ? AND vlabel = ? AND path = ? AND filename = ?"
                             " LIMIT 1",
                             -1, &s->seek, nullptr)
              == SQLITE_OK,
          "preparing the seek");
    return s;
}

// Times building tables of state.range(0) records with build(folder, records), closing them
// included; sets the per-record counters and returns the processor seconds of one build.
template <typename Build>
double timeBuilds(benchmark::State &state, Build build)
{
    const long records = state.range(0);
    double cpu = 0;
    for (auto _ : state) {
        QTemporaryDir dir;
        const double start = processCpuSeconds();
        build(dir.path(), records);
        cpu += processCpuSeconds() - start;
    }
    cpu /= double(state.iterations());
    state.SetItemsProcessed(state.iterations() * records);
    state.counters["us_per_record"] =
        benchmark::Counter(double(records) * state.iterations(), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["cpu_s"] = cpu;
    return cpu;
}

void BM_Append(benchmark::State &state)
{
    ourAppendCpu()[state.range(0)] = timeBuilds(state, [](const QString &dir, long records) {
        auto db = build(dir, records);
        benchmark::DoNotOptimize(db->RecCount());
    });
}

void BM_AppendSqlite(benchmark::State &state)
{
    const double cpu = timeBuilds(state, [](const QString &dir, long records) { buildSqlite(dir, records); });
    if (ourAppendCpu().count(state.range(0)))
        state.counters["cpu_vs_sqlite"] = ourAppendCpu()[state.range(0)] / cpu;
}

void BM_SeekEachKey(benchmark::State &state)
{
    const long records = state.range(0);
    QTemporaryDir dir;
    auto db = build(dir.path(), records);
    db->SetOrder(1);
    long i = 0, missed = 0;
    const double start = processCpuSeconds();
    for (auto _ : state) {
        if (!db->Seek(keyOf(i)))
            ++missed;
        i = (i + 1) % records;
    }
    ourSeekCpu()[records] = (processCpuSeconds() - start) / double(state.iterations());
    state.counters["missed"] = double(missed);
}

void BM_SeekEachKeySqlite(benchmark::State &state)
{
    const long records = state.range(0);
    QTemporaryDir dir;
    auto s = buildSqlite(dir.path(), records);
    long i = 0, missed = 0;
    const double start = processCpuSeconds();
    for (auto _ : state) {
        bindText(s->seek, 1, QStringLiteral("1"));
        bindText(s->seek, 2, volumeOf(i).leftJustified(11));
        bindText(s->seek, 3, folderOf(i).leftJustified(50));
        bindText(s->seek, 4, fileOf(i).leftJustified(25));
        if (sqlite3_step(s->seek) != SQLITE_ROW)
            ++missed;
        sqlite3_reset(s->seek);
        i = (i + 1) % records;
    }
    const double cpu = (processCpuSeconds() - start) / double(state.iterations());
    state.counters["missed"] = double(missed);
    if (ourSeekCpu().count(records))
        state.counters["cpu_vs_sqlite"] = ourSeekCpu()[records] / cpu;
}

// Each size of ours is followed at once by SQLite's, so the two rows stand together.
void registerAll()
{
    for (long records : {10000L, 50000L, 100000L}) {
        benchmark::RegisterBenchmark("BM_Append", BM_Append)->Arg(records)->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark("BM_AppendSqlite", BM_AppendSqlite)
            ->Arg(records)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::RegisterBenchmark("BM_SeekEachKey", BM_SeekEachKey)
        ->Arg(100000)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(100000);
    benchmark::RegisterBenchmark("BM_SeekEachKeySqlite", BM_SeekEachKeySqlite)
        ->Arg(100000)
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(100000);
}

} // namespace

int main(int argc, char **argv)
{
    registerAll();
    return runBenchmarks(argc, argv);
}
