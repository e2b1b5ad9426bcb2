/*
 * Checks the HTML table made from a grid of image tiles, first as a list of lines and then as it
 * lands in a page, a text file or the clipboard. The line tests call splitTableLines on grids that
 * exist only in memory; the fixture tests pass a temporary folder to CREATESPLITTABLE and read the
 * result back. No image file is made, because the expected output rests only on each cell's path,
 * size and alt text.
 */
#include "operations/splittable.h"

#include "common/testutil.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// rows x columns cells named like the splitter's tiles.
SplitTable tableOf(int rows, int columns, const QString &folder, const QString &alt = "Map")
{
    SplitTable table(static_cast<size_t>(rows), std::vector<SplitCell>(static_cast<size_t>(columns)));
    // Names count from 1 and pad to two digits, so cell [1][0] becomes photo_0201.jpg. The folder
    // is put in front as it stands and therefore has to end in a separator.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c)
            table[r][c] = {folder + QStringLiteral("photo_%1%2.jpg").arg(r + 1, 2, 10, QLatin1Char('0')).arg(c + 1, 2, 10, QLatin1Char('0')),
                           320, 240, alt};
    }
    return table;
}

// Collects the column widths in line order. The pattern wants a td at the start of the line, which
// keeps out the table's own 20% and the pixel widths of the images.
QList<int> percentages(const QStringList &lines)
{
    QList<int> out;
    static const QRegularExpression td(QStringLiteral("^<td width=\"(\\d+)%\""));
    for (const QString &line : lines) {
        const QRegularExpressionMatch m = td.match(line);
        if (m.hasMatch())
            out << m.captured(1).toInt();
    }
    return out;
}

TEST(SplitTable, CellLineAndPercentages)
{
    const QStringList one = splitTableLines(tableOf(1, 2, "/out/"));
    // Six lines are the table and row tags around two cells. The assert stops the test here, since
    // the checks below index into the list.
    ASSERT_EQ(one.size(), 6);
    EXPECT_EQ(one[0], "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"20%\">");
    EXPECT_EQ(one[1], "<tr>");
    EXPECT_EQ(one[2], "<td width=\"50%\"><img src=\"photo_0101.jpg\" width=\"320\" height=\"240\" alt=\"Map\"></td>");
    EXPECT_EQ(one[4], "</tr>");
    EXPECT_EQ(one[5], "</table>");

    // Widths are whole percents that add up to 100, with the remainder in the last column: 7
    // columns give six times 14, which is 84, and then 16.
    struct Case { int columns; QList<int> widths; };
    const Case cases[] = {
        {4, {25, 25, 25, 25}}, {3, {33, 33, 34}}, {7, {14, 14, 14, 14, 14, 14, 16}}, {1, {100}}, {99, {}}};
    for (const Case &c : cases) {
        QList<int> expected = c.widths;
        // The empty list for 99 columns is only a marker. Its real expectation is built here as 98
        // ones and a final 2.
        if (c.columns == 99) {
            expected = QList<int>(98, 1);
            expected << 2;
        }
        EXPECT_EQ(percentages(splitTableLines(tableOf(1, c.columns, "/out/"))), expected) << c.columns;
    }
    const QStringList two = splitTableLines(tableOf(2, 3, "/out/"));
    EXPECT_EQ(two.count("<tr>"), 2);
    EXPECT_EQ(two.count("</tr>"), 2);
    // The remainder goes to the last cell of each row, not just to the last cell of the table.
    EXPECT_EQ(percentages(two), QList<int>({33, 33, 34, 33, 33, 34}));
    // Index 7 is the first cell of row two: table, tr, three cells, /tr and tr take up 0 to 6.
    EXPECT_TRUE(two[7].contains("src=\"photo_0201.jpg\"")) << qPrintable(two[7]);
}

TEST(SplitTable, EscapedSoAnyNameGivesValidHtml)
{
    // The two attributes are escaped by different rules: src is percent-encoded after the folder
    // is dropped, while alt uses HTML entities. The same é becomes its UTF-8 bytes %C3%A9 in one
    // and &#233; in the other.
    SplitTable table(1, std::vector<SplitCell>(2));
    table[0][0] = {"/out/a&b #1%.jpg", 5, 6, "Tom \"&\" <Jerry>"};
    table[0][1] = {"/out/caf\u00e9.jpg", 7, 6, "\u00e9t\u00e9"};
    const QStringList lines = splitTableLines(table);
    EXPECT_EQ(lines[2], "<td width=\"50%\"><img src=\"a%26b%20%231%25.jpg\" width=\"5\" height=\"6\" "
                        "alt=\"Tom &quot;&amp;&quot; &lt;Jerry&gt;\"></td>");
    EXPECT_EQ(lines[3], "<td width=\"50%\"><img src=\"caf%C3%A9.jpg\" width=\"7\" height=\"6\" alt=\"&#233;t&#233;\"></td>");
    // Decoding gives the file name back, which works only because the literal percent sign was
    // itself written as %25.
    EXPECT_EQ(QUrl::fromPercentEncoding("a%26b%20%231%25.jpg"), "a&b #1%.jpg");
}

TEST(SplitTable, EmptyAltText)
{
    const QStringList lines = splitTableLines(tableOf(1, 2, "/out/", ""));
    EXPECT_TRUE(lines[2].endsWith("alt=\"\"></td>")) << qPrintable(lines[2]);
    EXPECT_TRUE(lines[3].endsWith("alt=\"\"></td>")) << qPrintable(lines[3]);
}

class SplitTableFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running without a usable folder.
        ASSERT_TRUE(dir.isValid());
        // The trailing separator is needed because the tests append file names to it directly.
        folder = dir.path() + QDir::separator();
    }
    QTemporaryDir dir;
    QString folder;
};

TEST_F(SplitTableFiles, HtmlPage)
{
    ASSERT_TRUE(CREATESPLITTABLE(tableOf(1, 2, folder), folder, "index.htm", HtmlPageTarget));
    // The extension is added even when the name already has one, and the page is the only file
    // written.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"index.htm.htm"}));
    EXPECT_EQ(testutil::readFile(folder + "index.htm.htm"),
              "<html>\r\n"
              "\r\n"
              "<head>\r\n"
              "<title>New Page 1</title>\r\n"
              "<meta name=\"GENERATOR\" content=\"Lumetra 1.0.5\">\r\n"
              "</head>\r\n"
              "\r\n"
              "<body>\r\n"
              "<div align=\"center\"><center>\r\n"
              "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"20%\">\r\n"
              "<tr>\r\n"
              "<td width=\"50%\"><img src=\"photo_0101.jpg\" width=\"320\" height=\"240\" alt=\"Map\"></td>\r\n"
              "<td width=\"50%\"><img src=\"photo_0102.jpg\" width=\"320\" height=\"240\" alt=\"Map\"></td>\r\n"
              "</tr>\r\n"
              "</table>\r\n"
              "\r\n"
              "</center></div>\r\n"
              "</body>\r\n"
              "</html>\r\n");
}

TEST_F(SplitTableFiles, HtmlPageParsesCleanly)
{
    if (!testutil::haveProgram("xmllint"))
        GTEST_SKIP() << "xmllint is not installed";
    SplitTable table = tableOf(2, 2, folder, "a \"quoted\" <alt> & more");
    // Cell [1][1] is the fourth td in document order, which is why the XPath below, counting from
    // 1, asks for (//td)[4].
    table[1][1].path = folder + "odd name #2.jpg";
    CREATESPLITTABLE(table, folder, "page", HtmlPageTarget);
    QByteArray out;
    EXPECT_EQ(testutil::runProgram("xmllint", {"--html", "--noout", folder + "page.htm"}, &out), 0);
    EXPECT_EQ(out, "");
    ASSERT_EQ(testutil::runProgram("xmllint", {"--html", "--xpath", "string((//td)[4]/img/@src)", folder + "page.htm"}, &out), 0);
    // The parser resolves HTML entities but leaves percent-encoding alone, so the src still has to
    // be decoded here.
    EXPECT_EQ(QUrl::fromPercentEncoding(out.trimmed()), "odd name #2.jpg");
    ASSERT_EQ(testutil::runProgram("xmllint", {"--html", "--xpath", "string((//td)[1]/img/@alt)", folder + "page.htm"}, &out), 0);
    // Only the newline that xmllint prints after the string is cut off, so stray spaces in the alt
    // text would still show.
    EXPECT_EQ(QString::fromUtf8(out).chopped(1), "a \"quoted\" <alt> & more");
}

TEST_F(SplitTableFiles, TextFileAndClipboardHoldTheTableAlone)
{
    const QByteArray expected = "<table border=\"0\" cellpadding=\"0\" cellspacing=\"0\" width=\"20%\">\r\n"
                                "<tr>\r\n"
                                "<td width=\"100%\"><img src=\"photo_0101.jpg\" width=\"320\" height=\"240\" alt=\"Map\"></td>\r\n"
                                "</tr>\r\n"
                                "<tr>\r\n"
                                "<td width=\"100%\"><img src=\"photo_0201.jpg\" width=\"320\" height=\"240\" alt=\"Map\"></td>\r\n"
                                "</tr>\r\n"
                                "</table>\r\n";
    ASSERT_TRUE(CREATESPLITTABLE(tableOf(2, 1, folder), folder, "tiles", TextFileTarget));
    EXPECT_EQ(testutil::readFile(folder + "tiles.txt"), expected);

    // Known text goes in first, so a call that leaves the clipboard alone cannot pass.
    QGuiApplication::clipboard()->setText("before");
    ASSERT_TRUE(CREATESPLITTABLE(tableOf(2, 1, folder), folder, "ignored", ClipboardTarget));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(expected));
    // The name given with the clipboard target creates no file; tiles.txt is from the call before.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"tiles.txt"}));
}

TEST_F(SplitTableFiles, FailuresAreReportedAndNothingLeavesTheFolder)
{
    // This folder really exists, so the refusals below come from the name and not from a missing
    // directory.
    QDir(dir.path()).mkdir("sub");
    const QString missing = folder + "missing" + QDir::separator();
    QString failed;
    EXPECT_FALSE(CREATESPLITTABLE(tableOf(1, 2, folder), missing, "page", HtmlPageTarget, &failed));
    // The reported path is the full one, including the extension that was added.
    EXPECT_EQ(failed, missing + "page.htm");
    EXPECT_FALSE(CREATESPLITTABLE(tableOf(1, 2, folder), folder + "sub/", "../escaped", TextFileTarget, &failed));
    EXPECT_EQ(failed, folder + "sub/../escaped.txt");
    // A backslash step to the parent is refused as well, and the argument for the failed path may
    // be left out.
    EXPECT_FALSE(CREATESPLITTABLE(tableOf(1, 2, folder), folder + "sub/", "..\\escaped", HtmlPageTarget));
    EXPECT_FALSE(QFile::exists(missing + "page.htm"));
    // Only files are listed, so the sub folder itself does not count. An escaped file would have
    // appeared here.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(folder + "sub").entryList(QDir::Files).isEmpty());
}

} // namespace
