// The dialog base: its own template, buttons running the methods named after them, control
// events reaching the handlers after the default handling, results, Escape and the window
// manager's close, properties after closing, modal and modeless use.
#include "platform/gui/dialog.h"
#include "platform/gui/dispatch.h"
#include "platform/gui/listbox.h"
#include "platform/gui/listview.h"
#include "platform/gui/spinner.h"
#include "platform/gui/tabcontrol.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>

namespace {

// The object names are what control() looks up, and the button names also select the methods to
// run. Only PBOK is the default button, and the others have autoDefault off, so Enter means OK.
// PBHELP has no method in TESTWIN on purpose. The customwidgets part ties the gui:: class names to
// their Qt base classes for the loader.
const char *const kTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>TESTWIN</class>
 <widget class="QWidget" name="TESTWIN">
  <property name="geometry"><rect><x>0</x><y>0</y><width>420</width><height>460</height></rect></property>
  <property name="windowTitle"><string>Test Caption</string></property>
  <layout class="QVBoxLayout" name="mainLayout">
   <item><widget class="QLineEdit" name="NAMEEDIT"/></item>
   <item><widget class="QSlider" name="HSLIDER"><property name="orientation"><enum>Qt::Horizontal</enum></property></widget></item>
   <item><widget class="QSlider" name="VSLIDER"><property name="orientation"><enum>Qt::Vertical</enum></property></widget></item>
   <item><widget class="gui::ListBox" name="ITEMS"/></item>
   <item>
    <layout class="QHBoxLayout" name="spinRow">
     <item><widget class="QLineEdit" name="SPINEDIT"/></item>
     <item><widget class="gui::Spinner" name="SPIN"/></item>
    </layout>
   </item>
   <item><widget class="QComboBox" name="CHOICES"/></item>
   <item><widget class="gui::ListView" name="ROWS"/></item>
   <item>
    <widget class="gui::TabControl" name="TABS">
     <widget class="QWidget" name="FIRSTPAGE"><attribute name="title"><string>First</string></attribute></widget>
     <widget class="QWidget" name="SECONDPAGE"><attribute name="title"><string>Second</string></attribute></widget>
    </widget>
   </item>
   <item>
    <layout class="QHBoxLayout" name="buttons">
     <item><widget class="QPushButton" name="PBOK"><property name="text"><string>Ok</string></property><property name="default"><bool>true</bool></property></widget></item>
     <item><widget class="QPushButton" name="PBCANCEL"><property name="text"><string>Cancel</string></property><property name="autoDefault"><bool>false</bool></property></widget></item>
     <item><widget class="QPushButton" name="PBAPPLY"><property name="text"><string>Apply</string></property><property name="autoDefault"><bool>false</bool></property></widget></item>
     <item><widget class="QPushButton" name="PBHELP"><property name="text"><string>Help</string></property><property name="autoDefault"><bool>false</bool></property></widget></item>
    </layout>
   </item>
  </layout>
 </widget>
 <customwidgets>
  <customwidget><class>gui::ListBox</class><extends>QListWidget</extends><header>platform/gui/listbox.h</header></customwidget>
  <customwidget><class>gui::Spinner</class><extends>QWidget</extends><header>platform/gui/spinner.h</header></customwidget>
  <customwidget><class>gui::ListView</class><extends>QTreeWidget</extends><header>platform/gui/listview.h</header></customwidget>
  <customwidget><class>gui::TabControl</class><extends>QTabWidget</extends><header>platform/gui/tabcontrol.h</header><container>1</container></customwidget>
 </customwidgets>
 <resources/>
 <connections/>
</ui>
)";

// The same controls without a PBCANCEL button.
const char *const kNoCancelTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<ui version="4.0">
 <class>NOCANCELWIN</class>
 <widget class="QWidget" name="NOCANCELWIN">
  <property name="geometry"><rect><x>0</x><y>0</y><width>200</width><height>60</height></rect></property>
  <property name="windowTitle"><string>No Cancel</string></property>
  <layout class="QVBoxLayout" name="mainLayout">
   <item><widget class="QPushButton" name="PBOK"><property name="text"><string>Ok</string></property></widget></item>
  </layout>
 </widget>
 <resources/>
 <connections/>
</ui>
)";

// Writes both templates into a temporary folder and points the dialog base at it before the first
// test runs, because a dialog loads its template while it is being constructed.
class TemplateFolder : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // The file is called after the name that the window classes below pass to gui::Dialog, so
        // the two must stay the same.
        for (auto [name, text] : {std::pair{"TESTWIN", kTemplate}, std::pair{"NOCANCELWIN", kNoCancelTemplate}}) {
            QFile f(dir.filePath(QString::fromLatin1(name) + ".ui"));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(text);
        }
        gui::Dialog::setTemplateFolder(dir.path());
    }
    // The setting is static and would otherwise outlast the temporary folder, which goes with this
    // object.
    void TearDown() override { gui::Dialog::setTemplateFolder(QString()); }

private:
    QTemporaryDir dir;
};

// Initialised before main runs, so the environment is registered in time for the test run.
// GoogleTest takes ownership and deletes it.
const auto *const kEnvironment = ::testing::AddGlobalTestEnvironment(new TemplateFolder);

// What a handler saw: its name, the control's name and the control's state at that moment.
struct Seen {
    QString handler;
    QString control;
    QString state;
    // The row, entry or page concerned; -1 for controls that have none, such as edits and sliders.
    int index = -1;
    // The value of a slider or spinner; 0 for the other controls.
    int position = 0;
};

// A dialog that logs what happens to it. The slots record in calls that they ran, and the event
// handlers store in seen what the control showed at that moment, so a test can check both the
// order and the timing. As slots, PBOK, PBCANCEL and PBAPPLY are in the meta-object, where they
// can be found by name.
class TESTWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit TESTWIN(QWidget *owner, gui::DialogStyle style = {}) : gui::Dialog(QStringLiteral("TESTWIN"), owner, style)
    {
        // Ties SPINEDIT to the spinner, which then writes its position there when the user clicks
        // an arrow.
        spin()->setBuddy(edit(QStringLiteral("SPINEDIT")));
        spin()->setRange(0, 10);
        slider(QStringLiteral("HSLIDER"))->setRange(0, 100);
        combo()->addItems({QStringLiteral("Red"), QStringLiteral("Green"), QStringLiteral("Blue")});
        list()->addEntry(QStringLiteral("alpha"), 1);
        list()->addEntry(QStringLiteral("beta"), 2);
        rows()->setColumns({QStringLiteral("Name"), QStringLiteral("Size")});
        rows()->addRow({QStringLiteral("one"), QStringLiteral("1")}, 1);
        rows()->addRow({QStringLiteral("two"), QStringLiteral("2")}, 2);
        // Comes last because it sets start values on controls that must already have their ranges
        // and entries. A call from the base constructor would not reach this class's override.
        POSTINIT();
    }

    QString NAME() const { return name_; }
    int postInits = 0;
    // Button methods and BUTTONCLICK events in the order they ran; unlike seen, POSTINIT does not
    // clear it.
    QStringList calls;
    std::vector<Seen> seen;

    QLineEdit *edit(const QString &name) const { return control<QLineEdit>(name); }
    QSlider *slider(const QString &name) const { return control<QSlider>(name); }
    gui::ListBox *list() const { return control<gui::ListBox>(QStringLiteral("ITEMS")); }
    gui::Spinner *spin() const { return control<gui::Spinner>(QStringLiteral("SPIN")); }
    QComboBox *combo() const { return control<QComboBox>(QStringLiteral("CHOICES")); }
    gui::ListView *rows() const { return control<gui::ListView>(QStringLiteral("ROWS")); }
    gui::TabControl *tabs() const { return control<gui::TabControl>(QStringLiteral("TABS")); }
    QPushButton *button(const QString &name) const { return control<QPushButton>(name); }

    // Searches from the newest entry back and gives null if the handler has not run. The pointer
    // goes into seen, so it is valid only until the next event is recorded.
    const Seen *last(const QString &handler) const
    {
        for (auto it = seen.rbegin(); it != seen.rend(); ++it) {
            if (it->handler == handler)
                return &*it;
        }
        return nullptr;
    }

public slots:
    void PBOK()
    {
        calls << QStringLiteral("PBOK");
        // The text is copied before closing, so NAME() does not depend on the control afterwards.
        name_ = edit(QStringLiteral("NAMEEDIT"))->text();
        closeWith(1);
    }
    // Leaves name_ alone, so NAME() stays empty after Cancel.
    void PBCANCEL()
    {
        calls << QStringLiteral("PBCANCEL");
        closeWith(-1);
    }
    void PBAPPLY()
    {
        calls << QStringLiteral("PBAPPLY");
        // A result other than 1 and -1, to show that closeWith hands on the number it is given.
        closeWith(2);
    }

protected:
    void POSTINIT() override
    {
        ++postInits;
        edit(QStringLiteral("NAMEEDIT"))->setText(QStringLiteral("start"));
        spin()->setPosition(5);
        edit(QStringLiteral("SPINEDIT"))->setText(QStringLiteral("5"));
        // Must stay last: it drops events raised by the settings above, so that a test finds only
        // those of its own actions.
        seen.clear();
    }
    void BUTTONCLICK(const gui::ControlEvent &e) override
    {
        calls << QStringLiteral("BUTTONCLICK ") + e.name;
        // The result at this moment shows whether the button's method has already run and closed
        // the dialog.
        record(QStringLiteral("BUTTONCLICK"), e, QString::number(dialogResult()));
    }
    void EDITCHANGE(const gui::ControlEvent &e) override
    {
        record(QStringLiteral("EDITCHANGE"), e, qobject_cast<QLineEdit *>(e.control)->text());
    }
    void HORIZONTALSLIDE(const gui::ControlEvent &e) override
    {
        record(QStringLiteral("HORIZONTALSLIDE"), e, QString::number(qobject_cast<QSlider *>(e.control)->value()));
    }
    void VERTICALSLIDE(const gui::ControlEvent &e) override
    {
        record(QStringLiteral("VERTICALSLIDE"), e, QString::number(qobject_cast<QSlider *>(e.control)->value()));
    }
    void VERTICALSPIN(const gui::ControlEvent &e) override
    {
        // The buddy has been written before the handler runs.
        record(QStringLiteral("VERTICALSPIN"), e, edit(QStringLiteral("SPINEDIT"))->text());
    }
    // List boxes and combo boxes share this event, so the control's type decides how the chosen
    // text is read.
    void LISTBOXSELECT(const gui::ControlEvent &e) override
    {
        QString state;
        if (auto *l = qobject_cast<gui::ListBox *>(e.control))
            state = l->selectedText();
        else if (auto *c = qobject_cast<QComboBox *>(e.control))
            state = c->currentText();
        record(QStringLiteral("LISTBOXSELECT"), e, state);
    }
    void LISTVIEWSELECTIONCHANGED(const gui::ControlEvent &e) override
    {
        // There may be no current row, for instance in an emptied list; the state is then an empty
        // text.
        record(QStringLiteral("LISTVIEWSELECTIONCHANGED"), e, rows()->currentItem() ? rows()->currentItem()->text(0) : QString());
    }
    void LISTVIEWMOUSEBUTTONDOUBLECLICK(const gui::ControlEvent &e) override
    {
        // The item may be null, so it is tested before its text is read.
        record(QStringLiteral("LISTVIEWMOUSEBUTTONDOUBLECLICK"), e, e.item ? e.item->text(0) : QString());
    }
    void TABSELECT(const gui::ControlEvent &e) override
    {
        record(QStringLiteral("TABSELECT"), e, QString::number(tabs()->currentIndex()));
    }

private:
    // The state is stored as text at the time of the event, because the control can change before
    // the test looks at it.
    void record(const QString &handler, const gui::ControlEvent &e, const QString &state)
    {
        seen.push_back({handler, e.name, state, e.index, e.position});
    }

    QString name_;
};

// Neither its template nor the class has a PBCANCEL, which leaves Escape to the dialog base.
class NOCANCELWIN : public gui::Dialog {
    Q_OBJECT
public:
    explicit NOCANCELWIN(gui::DialogStyle style = {}) : gui::Dialog(QStringLiteral("NOCANCELWIN"), nullptr, style) {}
};

// Runs body once the modal loop of dialog is running.
void whenModal(gui::Dialog &dialog, std::function<void()> body)
{
    // The zero timer is queued now but fires only when an event loop runs, which is the one
    // showModal starts. Call whenModal before showModal, since the latter does not return until
    // the dialog closes. With the dialog as context, the timer is dropped if the dialog is
    // destroyed first.
    QTimer::singleShot(0, &dialog, [&dialog, body] {
        if (!dialog.isVisible() || QApplication::activeModalWidget() != &dialog)
            ADD_FAILURE() << "the dialog is not up modally";
        body();
        // Never leave a test hanging in the loop.
        if (dialog.isVisible())
            QTimer::singleShot(0, &dialog, [&dialog] {
                // Runs one turn after body, which gives a close in progress time to finish. A
                // dialog that is still open is reported and ended with -99, a result that no test
                // expects, so showModal returns.
                if (dialog.isVisible()) {
                    ADD_FAILURE() << "the dialog did not close";
                    dialog.closeWith(-99);
                }
            });
    });
}

// The point is in the coordinates of the viewport, so the mouse events must be sent to the
// viewport and not to the view.
QPoint rowCentre(QTreeWidget *view, int row)
{
    return view->visualItemRect(view->topLevelItem(row)).center();
}

TEST(Dialog, LoadsItsTemplateWithCaptionAndControls)
{
    TESTWIN dialog(nullptr);
    ASSERT_TRUE(dialog.loaded());
    EXPECT_EQ(dialog.caption(), QStringLiteral("Test Caption"));
    for (const char *name : {"NAMEEDIT", "HSLIDER", "VSLIDER", "ITEMS", "SPIN", "SPINEDIT", "CHOICES", "ROWS", "TABS", "PBOK", "PBCANCEL"})
        EXPECT_NE(dialog.control(QString::fromLatin1(name)), nullptr) << name;
    EXPECT_EQ(dialog.control(QStringLiteral("NOSUCHCONTROL")), nullptr);
    // The control exists but is a QLineEdit, so asking for a slider gives null and not a wrongly
    // typed pointer.
    EXPECT_EQ(dialog.control<QSlider>(QStringLiteral("NAMEEDIT")), nullptr);
    EXPECT_EQ(dialog.tabs()->count(), 2);
}

TEST(Dialog, PostInitSetsTheStartValuesOfEveryOpening)
{
    for (int opening = 0; opening < 2; ++opening) {
        TESTWIN dialog(nullptr);
        // Counted before the window is shown, so the one run comes from construction.
        EXPECT_EQ(dialog.postInits, 1);
        EXPECT_EQ(dialog.edit(QStringLiteral("NAMEEDIT"))->text(), QStringLiteral("start"));
        EXPECT_EQ(dialog.spin()->position(), 5);
        // Typing in one opening leaves the next one at its defaults.
        dialog.showModeless();
        // The first pass leaves "started" in the edit; the second must find "start" again.
        QTest::keyClicks(dialog.edit(QStringLiteral("NAMEEDIT")), QStringLiteral("ed"));
        dialog.closeWith(-1);
    }
}

TEST(Dialog, ButtonsRunTheMethodNamedAfterThemThenBUTTONCLICK)
{
    struct Case { const char *button; int result; bool closes; };
    const Case cases[] = {
        {"PBOK", 1, true},
        {"PBCANCEL", -1, true},
        {"PBAPPLY", 2, true},
        {"PBHELP", 0, false}, // no method of that name: only the event
    };
    // Each button gets a new dialog, so calls holds only what that one click caused.
    for (const Case &c : cases) {
        const QString name = QString::fromLatin1(c.button);
        TESTWIN dialog(nullptr);
        dialog.showModeless();
        QTest::mouseClick(dialog.button(name), Qt::LeftButton);
        EXPECT_EQ(dialog.dialogResult(), c.result) << c.button;
        EXPECT_EQ(dialog.isVisible(), !c.closes) << c.button;
        QStringList expected;
        // In these cases a button closes the dialog exactly when it has a method, so closes also
        // tells whether the method's name is expected in front of the event.
        if (c.closes)
            expected << name;
        expected << QStringLiteral("BUTTONCLICK ") + name;
        EXPECT_EQ(dialog.calls, expected) << c.button;
        // The handler ran after the method: the result was already set.
        ASSERT_NE(dialog.last(QStringLiteral("BUTTONCLICK")), nullptr);
        // For PBOK the handler must have seen 1; a handler running before the method would have
        // seen 0.
        EXPECT_EQ(dialog.last(QStringLiteral("BUTTONCLICK"))->state, QString::number(c.result));
        // PBHELP leaves its window open, so it is ended here.
        dialog.closeWith(0);
    }
}

TEST(Dialog, ControlEventsReachTheHandlersAfterTheDefaultHandling)
{
    struct Case {
        const char *what;
        std::function<void(TESTWIN &)> act;
        const char *handler;
        const char *control;
        const char *state; // what the control showed when the handler ran
        int index;
        int position;
    };
    // The expected values follow from POSTINIT and the constructor. "start" plus a typed x gives
    // "startx", and the spinner goes from 5 to 6 or 4. The sliders start at 0, so an arrow key
    // gives 1 and a page key 10. Rows, entries and pages count from 0, so "beta", "Green" and
    // "two" all have index 1.
    const Case cases[] = {
        {"typing", [](TESTWIN &d) { QTest::keyClicks(d.edit("NAMEEDIT"), "x"); }, "EDITCHANGE", "NAMEEDIT", "startx", -1, 0},
        {"slider key", [](TESTWIN &d) { d.slider("HSLIDER")->setFocus(); QTest::keyClick(d.slider("HSLIDER"), Qt::Key_Right); },
         "HORIZONTALSLIDE", "HSLIDER", "1", -1, 1},
        {"slider page", [](TESTWIN &d) { QTest::keyClick(d.slider("HSLIDER"), Qt::Key_PageUp); },
         "HORIZONTALSLIDE", "HSLIDER", "10", -1, 10},
        {"vertical slider", [](TESTWIN &d) { QTest::keyClick(d.slider("VSLIDER"), Qt::Key_Up); },
         "VERTICALSLIDE", "VSLIDER", "1", -1, 1},
        {"list box click", [](TESTWIN &d) {
             // Item views take mouse events on their viewport, and visualItemRect is given in its
             // coordinates.
             QTest::mouseClick(d.list()->viewport(), Qt::LeftButton, {}, d.list()->visualItemRect(d.list()->item(1)).center());
         }, "LISTBOXSELECT", "ITEMS", "beta", 1, 0},
        {"spinner up", [](TESTWIN &d) { QTest::mouseClick(d.spin()->findChild<QToolButton *>("qt_spin_up"), Qt::LeftButton); },
         "VERTICALSPIN", "SPIN", "6", -1, 6},
        {"spinner down", [](TESTWIN &d) { QTest::mouseClick(d.spin()->findChild<QToolButton *>("qt_spin_down"), Qt::LeftButton); },
         "VERTICALSPIN", "SPIN", "4", -1, 4},
        {"combo box", [](TESTWIN &d) { QTest::keyClick(d.combo(), Qt::Key_Down); }, "LISTBOXSELECT", "CHOICES", "Green", 1, 0},
        {"list view click", [](TESTWIN &d) { QTest::mouseClick(d.rows()->viewport(), Qt::LeftButton, {}, rowCentre(d.rows(), 1)); },
         "LISTVIEWSELECTIONCHANGED", "ROWS", "two", 1, 0},
        {"list view double click", [](TESTWIN &d) {
             // A user's double click begins with a plain click on the same row, so that one is
             // sent first.
             QTest::mouseClick(d.rows()->viewport(), Qt::LeftButton, {}, rowCentre(d.rows(), 0));
             QTest::mouseDClick(d.rows()->viewport(), Qt::LeftButton, {}, rowCentre(d.rows(), 0)); },
         "LISTVIEWMOUSEBUTTONDOUBLECLICK", "ROWS", "one", 0, 0},
        {"tab click", [](TESTWIN &d) {
             QTabBar *bar = d.tabs()->tabBar();
             // The click goes to the tab bar, not to the tab control, because tabRect uses the
             // bar's coordinates.
             QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
         }, "TABSELECT", "TABS", "1", 1, 0},
    };
    for (const Case &c : cases) {
        TESTWIN dialog(nullptr);
        dialog.showModeless();
        // The clicks are aimed at rectangles the controls report, which are only final once the
        // window is laid out and shown.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        c.act(dialog);
        // One action can run several handlers, as a double click also selects its row, so the
        // entry is looked up by handler.
        const Seen *seen = dialog.last(QString::fromLatin1(c.handler));
        ASSERT_NE(seen, nullptr) << c.what;
        EXPECT_EQ(seen->control, QString::fromLatin1(c.control)) << c.what;
        EXPECT_EQ(seen->state, QString::fromLatin1(c.state)) << c.what;
        EXPECT_EQ(seen->index, c.index) << c.what;
        EXPECT_EQ(seen->position, c.position) << c.what;
        dialog.closeWith(0);
    }
}

TEST(Dialog, ProgramChangesOfSlidersListsAndCombosRaiseNoEvents)
{
    TESTWIN dialog(nullptr);
    dialog.showModeless();
    // Each change gives the control a new value, 0 to 40 for the slider and 5 to 3 for the
    // spinner, so an event raised by mistake would show up.
    dialog.slider(QStringLiteral("HSLIDER"))->setValue(40);
    dialog.list()->selectRow(1);
    // Removing the selected entry changes the selection too, and must be just as silent.
    dialog.list()->clearEntries();
    dialog.combo()->setCurrentIndex(2);
    dialog.spin()->setPosition(3);
    // Lets events that were queued rather than sent at once arrive before the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(dialog.last(QStringLiteral("HORIZONTALSLIDE")), nullptr);
    EXPECT_EQ(dialog.last(QStringLiteral("LISTBOXSELECT")), nullptr);
    EXPECT_EQ(dialog.last(QStringLiteral("VERTICALSPIN")), nullptr);
    dialog.closeWith(0);
}

TEST(Dialog, ModalOkHandsBackTheResultAndKeepsItsPropertiesAfterClosing)
{
    // Declared before the dialog, so it is destroyed after it; the other way round it would delete
    // a child that lives on the stack.
    QWidget owner;
    owner.show();
    TESTWIN dialog(&owner);
    EXPECT_EQ(dialog.owner(), &owner);
    EXPECT_EQ(gui::ownerOf(&dialog), &owner);
    whenModal(dialog, [&dialog] {
        QLineEdit *edit = dialog.edit(QStringLiteral("NAMEEDIT"));
        // Removes the "start" set by POSTINIT, or the name would come out as "startHoliday".
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("Holiday"));
        QTest::mouseClick(dialog.button(QStringLiteral("PBOK")), Qt::LeftButton);
    });
    // Blocks until PBOK calls closeWith(1), and returns that number.
    EXPECT_EQ(dialog.showModal(), 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.calls, (QStringList{QStringLiteral("PBOK"), QStringLiteral("BUTTONCLICK PBOK")}));
    EXPECT_EQ(dialog.NAME(), QStringLiteral("Holiday"));
}

TEST(Dialog, EnterPressesTheDefaultButton)
{
    TESTWIN dialog(nullptr);
    // The key goes to the edit, not to a button, so only the default button can answer it. Nothing
    // was typed, so NAME() is the start value.
    whenModal(dialog, [&dialog] { QTest::keyClick(dialog.edit(QStringLiteral("NAMEEDIT")), Qt::Key_Return); });
    EXPECT_EQ(dialog.showModal(), 1);
    EXPECT_EQ(dialog.NAME(), QStringLiteral("start"));
}

TEST(Dialog, EscapeAndTheWindowManagersCloseRunPBCANCEL)
{
    // The actions take the base class, since both ways of closing belong to any dialog.
    struct Case { const char *what; std::function<void(gui::Dialog &)> act; };
    const Case cases[] = {
        {"Escape", [](gui::Dialog &d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close", [](gui::Dialog &d) { d.close(); }},
    };
    for (const Case &c : cases) {
        TESTWIN dialog(nullptr);
        whenModal(dialog, [&dialog, &c] {
            // Typed first, so that an empty NAME() really shows that the text was dropped.
            QTest::keyClicks(dialog.edit(QStringLiteral("NAMEEDIT")), QStringLiteral("typed"));
            c.act(dialog);
        });
        EXPECT_EQ(dialog.showModal(), -1) << c.what;
        // No button was pressed, so PBCANCEL runs but no BUTTONCLICK follows it.
        EXPECT_EQ(dialog.calls, QStringList{QStringLiteral("PBCANCEL")}) << c.what;
        EXPECT_EQ(dialog.NAME(), QString()) << c.what << ": nothing is handed back after Cancel";
    }
}

TEST(Dialog, EscapeWithoutPBCANCELEndsWithMinusOne)
{
    NOCANCELWIN dialog;
    whenModal(dialog, [&dialog] { QTest::keyClick(&dialog, Qt::Key_Escape); });
    // With no PBCANCEL to call closeWith, the -1 comes from the dialog base itself.
    EXPECT_EQ(dialog.showModal(), -1);
}

TEST(Dialog, EscapeOnAPageGoesToTheWindowAroundIt)
{
    // A page of a tab control is a modeless dialog inside another one (the batch editor's
    // pages): Escape there must not close the page and leave its tab blank, it is the window's.
    TESTWIN window(nullptr);
    // The page is neither modal nor centred, because its place and lifetime are those of the
    // window around it.
    gui::DialogStyle pageStyle;
    pageStyle.modal = false;
    pageStyle.centred = false;
    auto *page = new NOCANCELWIN(pageStyle);
    auto *holder = window.control<QWidget>(QStringLiteral("FIRSTPAGE"));
    ASSERT_NE(holder, nullptr);
    auto *layout = new QVBoxLayout(holder);
    // Adding the page to the layout makes it a child of holder, so it stops being a window of its
    // own and is deleted together with holder.
    layout->addWidget(page);
    whenModal(window, [page] {
        // If the page were still a top-level window, Escape would rightly be its own and the test
        // would check the wrong case.
        ASSERT_FALSE(page->isWindow());
        QTest::keyClick(page, Qt::Key_Escape);
    });
    // Escape was sent to the page, yet the outer window ends, through its own PBCANCEL.
    EXPECT_EQ(window.showModal(), -1);
    EXPECT_EQ(window.calls, QStringList{QStringLiteral("PBCANCEL")});
    EXPECT_EQ(page->dialogResult(), 0) << "the page ended itself";
    // isVisible() would be false in any case once the window around it has closed; isHidden() is
    // true only if the page itself was hidden.
    EXPECT_FALSE(page->isHidden()) << "the page hid itself";
}

TEST(Dialog, AWindowTheUserMayNotCloseIgnoresEscapeAndClose)
{
    gui::DialogStyle style;
    style.modal = false;
    style.userClosable = false;
    TESTWIN dialog(nullptr, style);
    dialog.showModeless();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // The refused close returns false, and the empty calls below show that PBCANCEL was not even
    // tried.
    EXPECT_FALSE(dialog.close());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.calls.isEmpty());
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    // The program still ends it.
    dialog.closeWith(0);
    EXPECT_FALSE(dialog.isVisible());
}

TEST(Dialog, ModelessDoesNotBlockAndEndsWithItsResult)
{
    QWidget owner;
    owner.show();
    gui::DialogStyle style;
    style.modal = false;
    TESTWIN dialog(&owner, style);
    dialog.showModeless();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    // 0 stands for no result yet, which is why the buttons close with other numbers.
    EXPECT_EQ(dialog.dialogResult(), 0);
    QTest::mouseClick(dialog.button(QStringLiteral("PBAPPLY")), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.dialogResult(), 2);
    // Shown again, it starts without a result.
    dialog.showModeless();
    // Showing the window again has reset the 2 left by PBAPPLY, so a result read later belongs to
    // this showing.
    EXPECT_EQ(dialog.dialogResult(), 0);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // Escape runs PBCANCEL in a modeless window as well, without a modal loop to leave.
    EXPECT_EQ(dialog.dialogResult(), -1);
}

} // namespace

#include "dialog_test.moc"
