// The matrix and convolution filter editors: the defaults of a new filter, a stored filter
// shown and handed back unchanged, the "Zero non participated channels" rule, the description
// rule and the kernel places.
#include "ops2testing.h"

#include "operations/addfilterwin.h"
#include "operations/addfilterwin_1.h"
#include "operations/storedfilters.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace ops2;

namespace {

// Clicks near the left edge, where the indicator sits. A check box reacts only on its indicator
// and label, so a click in the middle of a wide box with a short text could miss.
void clickBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
}

// Places of a matrix filter: 0 holds the nine coefficients, 1 to 3 the red, green and blue flags,
// 4 the zero flag, 5 feedback and 6 the factor. Green is off here, which is what lets the zero box
// be enabled when this filter is shown.
rt::Value storedMatrix()
{
    rt::Value coefficients = rt::Value::array({1.0, -2.5, 3.0, 0.25, 8.0, -0.75, 100.0, -12.5, 0.0});
    return rt::Value::array({coefficients, true, false, true, true, true, 2.5});
}

TEST(MatrixFilterEditor, NewFilterDefaults)
{
    ADDFILTERWIN d(nullptr);
    ASSERT_TRUE(d.loaded());
    // The bare editor keeps this caption; the filter list replaces it with "Add new filter" or
    // "Edit filter".
    EXPECT_EQ(d.caption(), "Dialog Caption");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT1")->text(), "Description:");
    EXPECT_EQ(d.control<QGroupBox>("FIXEDTEXT2")->title(), "Coefficients:");
    EXPECT_EQ(d.control<QGroupBox>("FIXEDTEXT3")->title(), "Apply to Channels:");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT4")->text(), "Factor:");
    EXPECT_EQ(d.box("ZERO")->text(), "Zero non participated channels");
    EXPECT_EQ(d.box("FEEDBACK")->text(), "Use Feedback");
    EXPECT_TRUE(d.descriptionEdit()->text().isEmpty());
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(d.coefficientEdit(k)->text(), "0.00") << k;
    EXPECT_EQ(d.factorEdit()->text(), "1.00");
    for (const char *name : {"RED", "GREEN", "BLUE"})
        EXPECT_TRUE(d.box(name)->isChecked()) << name;
    EXPECT_FALSE(d.box("ZERO")->isChecked());
    // All three channels start checked, so there is no channel left out that could be zeroed.
    EXPECT_FALSE(d.box("ZERO")->isEnabled());
    EXPECT_FALSE(d.box("FEEDBACK")->isChecked());
    // Edit 5 is the centre of the 3 x 3 matrix and is set apart by its background.
    EXPECT_NE(d.coefficientEdit(5)->palette().color(QPalette::Base), d.coefficientEdit(4)->palette().color(QPalette::Base));

    d.showModeless();
    click(&d, "PBOK");
    EXPECT_EQ(d.dialogResult(), 1);
    EXPECT_EQ(d.DESCRIPTION(), "Without Description");
    // An untouched editor must give exactly what newMatrixFilterValues() builds, so the defaults
    // shown and the defaults stored cannot drift apart.
    EXPECT_TRUE(d.RESULTS().exactlyEquals(newMatrixFilterValues())) << qPrintable(d.RESULTS().debugText());
}

TEST(MatrixFilterEditor, StoredFilterShownAndHandedBackUnchanged)
{
    // A filter to edit is passed as a pair of description and values.
    ADDFILTERWIN d(nullptr, rt::Value::array({"Emboss", storedMatrix()}));
    EXPECT_EQ(d.descriptionEdit()->text(), "Emboss");
    // None of the stored coefficients needs more than two decimals, so these texts show them in
    // full and the values can be compared exactly after the trip through the edits.
    const char *texts[] = {"1.00", "-2.50", "3.00", "0.25", "8.00", "-0.75", "100.00", "-12.50", "0.00"};
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(d.coefficientEdit(k)->text(), texts[k - 1]) << k;
    EXPECT_TRUE(d.box("RED")->isChecked());
    EXPECT_FALSE(d.box("GREEN")->isChecked());
    EXPECT_TRUE(d.box("BLUE")->isChecked());
    EXPECT_TRUE(d.box("ZERO")->isChecked());
    EXPECT_TRUE(d.box("ZERO")->isEnabled());
    EXPECT_TRUE(d.box("FEEDBACK")->isChecked());
    EXPECT_EQ(d.factorEdit()->text(), "2.50");
    d.showModeless();
    click(&d, "PBOK");
    EXPECT_EQ(d.DESCRIPTION(), "Emboss");
    EXPECT_TRUE(d.RESULTS().exactlyEquals(storedMatrix())) << qPrintable(d.RESULTS().debugText());
}

TEST(MatrixFilterEditor, ZeroIsEnabledOnlyWhileAChannelIsOff)
{
    ADDFILTERWIN d(nullptr);
    d.showModeless();
    clickBox(d.box("GREEN"));
    EXPECT_TRUE(d.box("ZERO")->isEnabled());
    // Has to happen while green is off, since a disabled box ignores mouse clicks.
    clickBox(d.box("ZERO"));
    ASSERT_TRUE(d.box("ZERO")->isChecked());
    clickBox(d.box("GREEN"));
    EXPECT_FALSE(d.box("ZERO")->isEnabled());
    // Turning green back on disables the box but leaves its tick alone.
    EXPECT_TRUE(d.box("ZERO")->isChecked());
    click(&d, "PBOK");
    // The zero flag is handed back as it is checked, enabled or not.
    EXPECT_TRUE(d.RESULTS().at(4).toBool());
}

TEST(MatrixFilterEditor, DescriptionAndTypedNumbers)
{
    struct Case { const char *typed; const char *description; };
    // The description is trimmed first and replaced only if nothing remains, so blanks alone count
    // as empty.
    const Case cases[] = {{"   ", "Without Description"}, {"  Edge  ", "Edge"}, {"", "Without Description"}};
    for (const Case &c : cases) {
        ADDFILTERWIN d(nullptr);
        d.showModeless();
        typeInto(&d, "FILTERDESC", c.typed);
        typeInto(&d, "COEF1", "-12.5");
        typeInto(&d, "COEF9", "1.234"); // two decimals at most
        // Zero is accepted as a factor and is not replaced by the default of 1.
        typeInto(&d, "FEEDBACKFACTOR", "0");
        click(&d, "PBOK");
        EXPECT_EQ(d.DESCRIPTION(), c.description) << c.typed;
        EXPECT_DOUBLE_EQ(d.RESULTS().at(0).at(0).toDouble(), -12.5);
        // Edits are numbered from 1 and places from 0, so COEF9 lands in place 8. The last digit
        // of 1.234 is not taken.
        EXPECT_DOUBLE_EQ(d.RESULTS().at(0).at(8).toDouble(), 1.23);
        EXPECT_DOUBLE_EQ(d.RESULTS().at(6).toDouble(), 0.0);
    }
}

TEST(MatrixFilterEditor, OtherSecondArgumentsStartANewFilter)
{
    // A plain text, an array of one and an array of three: anything but a pair is ignored without
    // an error, even when its first two entries would form a valid filter.
    const rt::Value others[] = {rt::Value("Emboss"), rt::Value::array({"Emboss"}),
                                rt::Value::array({"Emboss", storedMatrix(), 1})};
    for (const rt::Value &other : others) {
        ADDFILTERWIN d(nullptr, other);
        EXPECT_TRUE(d.descriptionEdit()->text().isEmpty()) << qPrintable(other.debugText());
        EXPECT_EQ(d.coefficientEdit(1)->text(), "0.00");
    }
}

TEST(MatrixFilterEditor, CancelBuildsNothing)
{
    ADDFILTERWIN d(nullptr, rt::Value::array({"Emboss", storedMatrix()}));
    d.showModeless();
    typeInto(&d, "COEF1", "5");
    click(&d, "PBCANCEL");
    EXPECT_EQ(d.dialogResult(), -1);
    // RESULTS() is filled by OK alone, so the typed 5 goes nowhere and the stored values are not
    // handed back either.
    EXPECT_TRUE(d.RESULTS().isNil());
}

TEST(ConvolutionFilterEditor, NewFilterDefaults)
{
    ADDFILTERWIN_1 d(nullptr);
    ASSERT_TRUE(d.loaded());
    EXPECT_TRUE(d.caption().isEmpty());
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT1")->text(), "Description:");
    EXPECT_EQ(d.control<QLabel>("FIXEDTEXT2")->text(), "Level:");
    EXPECT_EQ(d.control<QGroupBox>("FIXEDTEXT3")->title(), "Coefficients:");
    for (int k = 1; k <= 49; ++k)
        ASSERT_EQ(d.coefficientEdit(k)->text(), "0.00") << k;
    EXPECT_EQ(d.levelEdit()->text(), "1.00");
    // Edit 25 is the centre of the 7 x 7 kernel: row 4, column 4 gives 3 * 7 + 4.
    EXPECT_NE(d.coefficientEdit(25)->palette().color(QPalette::Base), d.coefficientEdit(24)->palette().color(QPalette::Base));
    d.showModeless();
    click(&d, "PBOK");
    EXPECT_EQ(d.DESCRIPTION(), "Without Description");
    const rt::Value results = d.RESULTS();
    ASSERT_EQ(results.size(), 2);
    // The array has 99 places although the kernel uses only the first 49; places 49 to 98 must
    // stay nil, not 0.0.
    ASSERT_EQ(results.at(0).size(), 99);
    for (int i = 0; i < 99; ++i) {
        if (i < 49) {
            EXPECT_TRUE(results.at(0).at(i).exactlyEquals(rt::Value(0.0))) << i;
        } else {
            EXPECT_TRUE(results.at(0).at(i).isNil()) << i;
        }
    }
    EXPECT_TRUE(results.at(1).exactlyEquals(rt::Value(1.0)));
    EXPECT_TRUE(results.exactlyEquals(newConvolutionFilterValues()));
}

TEST(ConvolutionFilterEditor, EachEditLandsInItsPlace)
{
    ADDFILTERWIN_1 d(nullptr);
    d.showModeless();
    // Row r, column c lands in place (r - 1) * 7 + c; the edits are laid out row by row.
    for (int r = 1; r <= 7; ++r) {
        for (int c = 1; c <= 7; ++c) {
            const int k = (r - 1) * 7 + c;
            // The first column has no left neighbour: for k = 8, edit 7 is the end of the row
            // above. In the same way the first row has nothing above it, as k - 7 would fall below
            // 1.
            if (c > 1) {
                EXPECT_GT(d.coefficientEdit(k)->x(), d.coefficientEdit(k - 1)->x()) << k;
            }
            if (r > 1) {
                EXPECT_GT(d.coefficientEdit(k)->y(), d.coefficientEdit(k - 7)->y()) << k;
            }
            // Each edit gets a value of its own, so two swapped places would be noticed. Row 2,
            // column 3 is k = 9: it is given "9.50" and read back from place 8.
            d.coefficientEdit(k)->setText(QString::number(k + 0.5, 'f', 2));
        }
    }
    typeInto(&d, "FLEVEL", "9.75");
    click(&d, "PBOK");
    for (int k = 1; k <= 49; ++k)
        EXPECT_DOUBLE_EQ(d.RESULTS().at(0).at(k - 1).toDouble(), k + 0.5) << k;
    EXPECT_DOUBLE_EQ(d.RESULTS().at(1).toDouble(), 9.75);
}

TEST(ConvolutionFilterEditor, StoredFilterShownAndPlacesAfterTheKernelDropped)
{
    rt::Value coefficients = rt::Value::arrayOfSize(99);
    // Runs from -6.00 at place 0 through 0.00 at place 24 to 6.00 at place 48. Quarter steps fit
    // in two decimals, so they come back exactly.
    for (int i = 0; i < 49; ++i)
        coefficients.set(i, (i - 24) * 0.25);
    // Lies beyond the 49 kernel places and has no edit to show it, so the editor's result must
    // have nil there again.
    coefficients.set(60, 7.0);
    const rt::Value stored = rt::Value::array({coefficients, 16.0});
    ADDFILTERWIN_1 d(nullptr, rt::Value::array({"Sharpen 7", stored}));
    EXPECT_EQ(d.descriptionEdit()->text(), "Sharpen 7");
    EXPECT_EQ(d.coefficientEdit(1)->text(), "-6.00");
    EXPECT_EQ(d.coefficientEdit(25)->text(), "0.00");
    EXPECT_EQ(d.coefficientEdit(49)->text(), "6.00");
    EXPECT_EQ(d.levelEdit()->text(), "16.00");
    d.showModeless();
    click(&d, "PBOK");
    const rt::Value results = d.RESULTS();
    for (int i = 0; i < 49; ++i)
        EXPECT_TRUE(results.at(0).at(i).exactlyEquals(coefficients.at(i))) << i;
    EXPECT_EQ(results.at(0).size(), 99);
    EXPECT_TRUE(results.at(0).at(60).isNil());
    EXPECT_DOUBLE_EQ(results.at(1).toDouble(), 16.0);
}

TEST(ConvolutionFilterEditor, CancelBuildsNothing)
{
    ADDFILTERWIN_1 d(nullptr);
    d.showModeless();
    // Escape has to end the dialog just as the Cancel button does, with -1 and no results.
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.dialogResult(), -1);
    EXPECT_TRUE(d.RESULTS().isNil());
}

} // namespace
