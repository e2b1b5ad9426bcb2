// The index B-tree against a model: random appends and key changes, then every order walked.
#include "tablefixture.h"

#include "platform/xbase/cdxindex.h"
#include "platform/xbase/cdxnode.h"

#include <QRandomGenerator>

#include <map>

using namespace xbasetest;
using xbase::DbServer;

namespace {
class CdxTest : public TableTest {};

QString word(QRandomGenerator &rng, int maxLength)
{
    QString w;
    const int n = 1 + int(rng.bounded(maxLength));
    for (int i = 0; i < n; ++i)
        w += QChar('A' + int(rng.bounded(4))); // few letters: many shared prefixes and duplicates
    return w;
}

TEST_F(CdxTest, ManyChangesKeepEveryOrderSortedAndComplete)
{
    auto db = createArchive();
    QRandomGenerator rng(42);
    std::map<uint32_t, std::pair<std::string, std::string>> model; // recno -> (first key, label)
    const int records = 3000;
    for (int i = 0; i < records; ++i) {
        const QString label = word(rng, 11), folder = "\\" + word(rng, 40), file = word(rng, 20);
        addRecord(*db, QString::number(1 + rng.bounded(4)), label, folder, file);
        if (i % 100 == 0) {
            ASSERT_TRUE(db->Commit());
        }
    }
    // Change the keys of a third of the records, some to the same key, some to new ones.
    for (int i = 0; i < records / 3; ++i) {
        ASSERT_TRUE(db->GoTo(1 + rng.bounded(records)));
        ASSERT_TRUE(db->FIELDPUT("VLABEL", i % 2 ? word(rng, 11) : QString("SAME")));
    }
    ASSERT_TRUE(db->Commit());
    for (uint32_t r = 1; r <= uint32_t(records); ++r) {
        ASSERT_TRUE(db->GoTo(r));
        const std::string key = (db->FIELDGET("MEDIA").toString() + db->FIELDGET("VLABEL").toString()
                                 + db->FIELDGET("PATH").toString() + db->FIELDGET("FILENAME").toString())
                                    .toStdString();
        model[r] = {key, db->FIELDGET("VLABEL").toString().toStdString()};
    }
    db.reset();

    DbServer again(path("arch.dbf"));
    ASSERT_TRUE(again.isOpen()) << again.lastError().toStdString();
    for (int order : {1, 2}) {
        SCOPED_TRACE(order);
        std::vector<std::pair<std::string, uint32_t>> expected;
        for (const auto &[r, keys] : model)
            expected.push_back({order == 1 ? keys.first : keys.second, r});
        std::sort(expected.begin(), expected.end());
        ASSERT_TRUE(again.SetOrder(order));
        std::vector<uint32_t> walked;
        for (again.GoTop(); !again.EoF(); again.Skip(1))
            walked.push_back(again.RecNo());
        ASSERT_EQ(walked.size(), expected.size());
        for (size_t i = 0; i < walked.size(); ++i)
            ASSERT_EQ(walked[i], expected[i].second) << i;
        // And backwards.
        std::vector<uint32_t> back;
        for (again.GoBottom(); !again.BoF(); again.Skip(-1))
            back.push_back(again.RecNo());
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(back, walked);
    }
    // Every record is found by its own key.
    ASSERT_TRUE(again.SetOrder(1));
    for (const auto &[r, keys] : model) {
        ASSERT_TRUE(again.Seek(QString::fromStdString(keys.first))) << r;
        EXPECT_EQ(again.FIELDGET("MEDIA").toString() + again.FIELDGET("VLABEL").toString()
                      + again.FIELDGET("PATH").toString() + again.FIELDGET("FILENAME").toString(),
                  QString::fromStdString(keys.first));
    }
}

TEST_F(CdxTest, UniqueOrderKeepsOneRecordPerKey)
{
    ASSERT_TRUE(DbServer::create(path("u.dbf"), {{"ID", 'C', 6, 0}}));
    DbServer db(path("u.dbf"));
    ASSERT_TRUE(db.CreateIndex(path("u.cdx"), "ID", true));
    for (const char *id : {"000002", "000001", "000002", "000003"}) {
        ASSERT_TRUE(db.Append());
        ASSERT_TRUE(db.FIELDPUT("ID", id));
    }
    ASSERT_TRUE(db.Commit());
    QStringList walked;
    for (db.GoTop(); !db.EoF(); db.Skip(1))
        walked << db.FIELDGET("ID").toString() + "@" + QString::number(db.RecNo());
    EXPECT_EQ(walked, (QStringList{"000001@2", "000002@1", "000003@4"}));
}

// A leaf keeps count of the key bytes its page holds as entries come and go; a count that
// drifts would let a leaf overflow its page, or split too early. Every change is checked
// against the same leaf measured afresh, and whatever fits must read back as it was.
TEST(CdxNodeTest, LeafMeasuresKeptAcrossChangesMatchAFreshMeasure)
{
    for (int keyLength : {1, 11, 87}) {
        SCOPED_TRACE(keyLength);
        QRandomGenerator rng{quint32(keyLength)};
        auto randomKey = [&] {
            // Few letters and trailing blanks: keys share prefixes, repeat, or are all blank.
            std::string key(size_t(keyLength), ' ');
            const int letters = int(rng.bounded(keyLength + 1));
            for (int i = 0; i < letters; ++i)
                key[size_t(i)] = char('A' + rng.bounded(2));
            return key;
        };
        xbase::CdxNode leaf;
        leaf.keyLength = keyLength;
        leaf.attributes = xbase::cdxAttrLeaf;
        for (int step = 0; step < 3000; ++step) {
            const int op = int(rng.bounded(10));
            if (leaf.count() > 0 && op < 3) {
                leaf.erase(int(rng.bounded(leaf.count())));
            } else if (leaf.count() > 0 && op < 5) {
                leaf.setEntry(int(rng.bounded(leaf.count())), randomKey(), 1 + rng.bounded(70000));
            } else {
                leaf.insert(int(rng.bounded(leaf.count() + 1)), randomKey(), 1 + rng.bounded(70000));
            }
            const bool fits = xbase::cdxNodeFits(leaf);
            xbase::CdxNode fresh = leaf;
            fresh.storedKeyBytes = -1;
            fresh.highestRecno = -1;
            ASSERT_EQ(fits, xbase::cdxNodeFits(fresh)) << "step " << step;
            ASSERT_EQ(leaf.storedKeyBytes, fresh.storedKeyBytes) << "step " << step;
            ASSERT_EQ(leaf.highestRecno, fresh.highestRecno) << "step " << step;
            if (!fits) {
                leaf.erase(int(rng.bounded(leaf.count())));
                continue;
            }
            unsigned char page[xbase::cdxPageSize];
            xbase::cdxEncodeNode(leaf, page);
            xbase::CdxNode decoded;
            QString why;
            ASSERT_TRUE(xbase::cdxDecodeNode(page, keyLength, decoded, &why)) << why.toStdString();
            ASSERT_EQ(decoded.keys, leaf.keys) << "step " << step;
            ASSERT_EQ(decoded.recnos, leaf.recnos) << "step " << step;
        }
    }
}

} // namespace
