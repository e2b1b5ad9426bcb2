// The archive tool as the shell opens it: a new archive and an open one end in an archive
// explorer in the document area, placed as stored; the open archive list refuses a second
// explorer on one archive and the compaction of an open one; closing the shell closes them.
#include "shelltesting.h"

#include "archives/archiveexplorer.h"
#include "foundation/shellservices.h"
#include "platform/gui/uiseam.h"
#include "shell/mainshellwindow.h"

#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class ArchiveTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        shelltest::clearSettings();
        openArchiveList().clear();
        ASSERT_TRUE(folder.isValid());
        shell = std::make_unique<MAINSHELLWINDOW>(nullptr, nullptr);
        shell->resize(1000, 800);
        shell->show();
    }
    void TearDown() override
    {
        shell.reset();
        openArchiveList().clear();
        shelltest::clearSettings();
    }
    QString name(const QString &stem) const { return folder.filePath(stem); }
    void choose(const QString &path) { answers.fileAnswers.push_back({path}); }
    std::vector<ARCHIVEEXPLORER *> explorers() const
    {
        std::vector<ARCHIVEEXPLORER *> found;
        for (QMdiSubWindow *sub : shell->mdiArea()->subWindowList())
            if (auto *e = qobject_cast<ARCHIVEEXPLORER *>(sub->widget()))
                found.push_back(e);
        return found;
    }
    QStringList texts() const
    {
        QStringList out;
        for (const auto &m : answers.messages)
            out << m.text;
        return out;
    }

    gui::RecordingAnswerer answers;
    gui::ScopedAnswerer scoped{&answers};
    QTemporaryDir folder;
    std::unique_ptr<MAINSHELLWINDOW> shell;
};

TEST_F(ArchiveTool, NewAndOpenEndInAPlacedArchiveExplorer)
{
    shelltest::setWindowValue("ArchiveX", 30);
    shelltest::setWindowValue("ArchiveY", 40);
    shelltest::setWindowValue("ArchiveW", 520);
    shelltest::setWindowValue("ArchiveH", 0); // opens as 400
    choose(name("photos.dbf"));
    shell->NEWARCHIVE();
    ASSERT_EQ(explorers().size(), 1u);
    ARCHIVEEXPLORER *first = explorers()[0];
    EXPECT_EQ(first->caption(), "Image Archive: " + name("photos"));
    EXPECT_TRUE(QFileInfo::exists(name("photos.cdx")));
    EXPECT_EQ(first->subWindow()->geometry(), QRect(30, 40, 520, 400));
    EXPECT_TRUE(shell->childList().isEmpty()); // archive explorers stay out of "Close All"

    // The same archive again: refused by the list, for opening and for compacting.
    choose(name("photos.dbf"));
    shell->OPENARCHIVE();
    choose(name("photos.dbf"));
    shell->COMPACTARCHIVE();
    EXPECT_EQ(texts(), (QStringList{"This archive is already opened", "This archive is opened."}));
    EXPECT_EQ(explorers().size(), 1u);

    // A second archive opens beside it, and "Last Used" remembers it.
    ASSERT_NE(CREATENEWARCHIVE(nullptr, name("other")), nullptr);
    choose(name("other.dbf"));
    shell->OPENARCHIVE();
    ASSERT_EQ(explorers().size(), 2u);
    EXPECT_EQ(ORVAN_QUERYRTREGSTRING("Last Used", "Archive"), name("other"));
    EXPECT_EQ(openArchiveList(), (QStringList{name("photos"), name("other")}));

    // Closing one removes only its own name; the archive can then be compacted.
    first->CLOSEARCHIVE();
    EXPECT_EQ(openArchiveList(), QStringList{name("other")});
    answers.clear();
    choose(name("photos.dbf"));
    shell->COMPACTARCHIVE();
    ASSERT_EQ(answers.messages.size(), 1u);
    EXPECT_TRUE(answers.messages[0].text.startsWith("Compact ended with success."));
}

TEST_F(ArchiveTool, ZoomedPlacementAndClosingTheShellStoresIt)
{
    shelltest::setWindowValue("ArchiveZoomed", 2);
    choose(name("zoomed.dbf"));
    shell->NEWARCHIVE();
    ASSERT_EQ(explorers().size(), 1u);
    EXPECT_TRUE(explorers()[0]->subWindow()->isMaximized());
    shelltest::setWindowValue("ArchiveZoomed", 0);
    shell->close();
    EXPECT_TRUE(openArchiveList().isEmpty());
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "ArchiveZoomed"), 2);
    EXPECT_EQ(ORVAN_QUERYRTREGINT("Window", "ArchiveIconic"), 1);
}

TEST_F(ArchiveTool, ATableThatIsNotAnArchiveOpensNothing)
{
    ASSERT_TRUE(xbase::DbServer::create(name("plain.dbf"), {{QStringLiteral("NAME"), 'C', 10, 0}}));
    choose(name("plain.dbf"));
    shell->OPENARCHIVE();
    EXPECT_EQ(texts(), QStringList{"Not a valid archive database\n\r" + name("plain.dbf")});
    EXPECT_TRUE(explorers().empty());
    EXPECT_TRUE(openArchiveList().isEmpty());
}

} // namespace
