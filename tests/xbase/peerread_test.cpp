// Another xBase reader (Perl's XBase and XBase::Index) reads our table, memos and index.
#include "tablefixture.h"

#include "common/testutil.h"

#include <QCryptographicHash>

using namespace xbasetest;

namespace {
class PeerReadTest : public TableTest {};

// Prints one tagged line per fact, so the test can compare plain text: R for a record's fields, K
// for its KEYS memo, T for one key of one tag. get_record counts from 0, hence $i + 1 to match our
// record numbers. The RGB memo is binary, so its MD5 and length are printed instead of its bytes.
const char *peerScript = R"PERL(
use strict; use XBase; use XBase::Index; use Digest::MD5 qw(md5_hex);
my ($dbf, $cdx) = @ARGV;
my $t = XBase->new($dbf) or die XBase->errstr;
for my $i (0 .. $t->last_record) {
    my ($del, $label, $media, $file, $size, $date, $comments, $rgb, $keys) =
        $t->get_record($i, qw(VLABEL MEDIA FILENAME SIZE MODDATE COMMENTS RGB KEYS));
    $label =~ s/\s+$//; $file =~ s/\s+$//;
    printf "R|%d|%s|%s|%s|%s|%s|%s|%s|%s\n", $i + 1, $del ? 'D' : '-', $media, $label, $file, $size, $date,
        $comments, md5_hex($rgb // '') . ':' . length($rgb // '');
    print "K|", $i + 1, "|$keys\n";
}
my $top = XBase::Index->new($cdx, type => 'C') or die XBase::Index->errstr;
for my $tag ($top->tags) {
    my $idx = XBase::Index->new($cdx, tag => $tag, type => 'C') or die XBase::Index->errstr;
    $idx->prepare_select;
    while (my ($key, $rec) = $idx->fetch) { print "T|$tag|$key|$rec\n"; }
}
)PERL";

TEST_F(PeerReadTest, PerlReadsRecordsMemosAndEveryTag)
{
    if (!testutil::haveProgram("perl"))
        GTEST_SKIP() << "perl is not installed";
    auto db = createArchive();
    QStringList expected;
    QStringList tagLines[3];
    struct Row {
        QString media, label, file;
    };
    std::vector<Row> rows;
    // Enough records for interior nodes and several leaves per tag.
    for (int i = 0; i < 1500; ++i) {
        // For i = 9 this gives media 2, label VOL2 and file img00009.jpg. Media and label repeat,
        // so those tags hold many equal keys, while the file name keeps the combined key unique.
        const Row row{QString::number(1 + i % 4), QString("VOL%1").arg(i % 7), QString("img%1.jpg").arg(i, 5, 10, QChar('0'))};
        rows.push_back(row);
        // The length grows with i, so a memo read from the wrong record shows up even where the
        // fill byte repeats after 256 records.
        QByteArray rgb(100 + i, char(i));
        addRecord(*db, row.media, row.label, "\\pics\\", row.file, rgb);
        ASSERT_TRUE(db->FIELDPUT("SIZE", i * 10));
        ASSERT_TRUE(db->FIELDPUT("MODDATE", QDate(2001, 1, 1).addDays(i)));
        ASSERT_TRUE(db->FIELDPUT("COMMENTS", QString("note %1").arg(i)));
        // Record 4 is only marked: it stays in the file and in every tag, so it is expected below
        // with a D and among the keys.
        if (i == 3) {
            ASSERT_TRUE(db->Delete());
        }
        expected << QString("R|%1|%2|%3|%4|%5|%6|%7|%8|%9")
                        .arg(i + 1)
                        .arg(i == 3 ? "D" : "-")
                        .arg(row.media, row.label, row.file)
                        .arg(i * 10)
                        .arg(QDate(2001, 1, 1).addDays(i).toString("yyyyMMdd"))
                        .arg(QString("note %1").arg(i))
                        .arg(QString::fromLatin1(QCryptographicHash::hash(rgb, QCryptographicHash::Md5).toHex())
                             + ":" + QString::number(rgb.size()));
        expected << QString("K|%1|LV1A0:").arg(i + 1);
    }
    ASSERT_TRUE(db->Commit());
    // The server is gone before Perl opens the files by path.
    db.reset();

    QByteArray out;
    ASSERT_EQ(testutil::runProgram("perl", {"-e", peerScript, path("arch.dbf"), path("arch.cdx")}, &out), 0)
        << out.toStdString();
    QStringList records, tags;
    // R and K lines stay interleaved as printed, which is how expected was filled.
    for (const QString &line : QString::fromUtf8(out).split('\n', Qt::SkipEmptyParts))
        (line.startsWith("T|") ? tags : records) << line;
    EXPECT_EQ(records, expected);

    // Each tag in key order, trailing blanks not stored.
    std::vector<std::pair<QString, int>> first, volume, media;
    for (int i = 0; i < int(rows.size()); ++i) {
        const Row &r = rows[size_t(i)];
        // Inner key parts are padded to their field widths, 1 + 11 + 50, so the file name starts
        // at offset 62. These numbers must follow archiveStructure().
        first.push_back({r.media + r.label.leftJustified(11) + QString("\\pics\\").leftJustified(50) + r.file, i + 1});
        volume.push_back({r.label, i + 1});
        media.push_back({r.media, i + 1});
    }
    QStringList want;
    // The tags are expected in name order, not in the order createArchive() makes them.
    for (auto [name, list] : {std::pair{"MEDIA", &media}, std::pair{"ORDER1", &first}, std::pair{"VOLUME", &volume}}) {
        // Pairs sort by key, then by record number, so equal keys are expected in record order:
        // media 1 starts with records 1, 5, 9.
        std::sort(list->begin(), list->end());
        for (const auto &[key, rec] : *list)
            want << QString("T|%1|%2|%3").arg(name, key.trimmed()).arg(rec);
    }
    EXPECT_EQ(tags.size(), want.size());
    EXPECT_EQ(tags, want);
}

} // namespace
