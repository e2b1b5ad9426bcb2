// The base of every dialog. It loads the Qt Designer template named after its class
// (":/ui/<CLASS>.ui"), takes the template's caption and size as its own, finds each control by
// its object name, runs the method named after a button when the button is clicked, and routes
// the control events to virtual handlers, which run after that default handling.
//
// A derived constructor is the dialog's INIT: the base has loaded the template, the derived
// class sets up its controls and ends by calling its POSTINIT, which sets the start values.
// Buttons end the dialog with closeWith(): 1 OK, -1 Cancel, others where a dialog says. The
// object outlives its window, so the values it read at OK stay readable after it closed.
#pragma once

#include <QColor>
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>

class QTreeWidgetItem;

namespace gui {

// Makes a control of a class the template names (a class Qt does not know).
using ControlFactory = std::function<QWidget *(QWidget *parent)>;
using ControlFactories = QHash<QString, ControlFactory>;

// A pane of a dialog filled white (a counter, a field shown read-only, a preview); text keeps the
// palette's colour unless one is given. A sunken frame draws its lower and right edges in the
// palette's light colour, white on white here, so they take the frame's mid tone and the border
// shows on all four sides. A missing pane is ignored.
void whitePane(QWidget *pane, const QColor &text = QColor());

// The top-left corner of a window frame of that size centred over owner: over its frame when owner
// is a window of its own, over its area when it lies inside another window (a tool window of the
// shell, a control), over the screen when there is no visible owner; wholly on the screen where
// it fits.
QPoint centredOver(const QWidget *owner, const QSize &frame);

// Registers a control class for every template (the layer's own are always known).
void registerControlClass(const QString &className, ControlFactory factory);

struct ControlEvent {
    QWidget *control = nullptr;
    QString name;                      // the control's name
    QTreeWidgetItem *item = nullptr;   // tree and list view events: the item concerned
    QTreeWidgetItem *oldItem = nullptr; // selection changes: the item selected before
    int index = -1;                    // list, combo and tab events: the row or page
    int position = 0;                  // slider and spinner events: the new position
    bool gotFocus = false;             // FOCUSCHANGE: true when the control gained the focus
};

struct DialogStyle {
    bool modal = true;
    bool centred = true;      // false: opens at the template position relative to its owner
    bool systemMenu = false;  // true: the title bar has a close button
    bool userClosable = true; // false: neither Escape nor the window manager can close it
};

class Dialog : public QDialog {
    Q_OBJECT
public:
    Dialog(const QString &className, QWidget *owner, DialogStyle style = {},
           const ControlFactories &factories = {});
    ~Dialog() override;

    const QString &className() const { return className_; }
    QWidget *owner() const { return owner_; }
    bool loaded() const { return form_ != nullptr; }

    // The control of that name, nullptr when the template has none (or of another type).
    QWidget *control(const QString &name) const;
    template <class T> T *control(const QString &name) const { return qobject_cast<T *>(control(name)); }

    void setCaption(const QString &caption) { setWindowTitle(caption); }
    QString caption() const { return windowTitle(); }

    // Shows modally and returns the result (1 OK, -1 Cancel...).
    int showModal();
    // Shows without blocking; the dialog stays until closeWith() or the caller ends it.
    void showModeless();
    // Ends the dialog with a result; the object stays alive.
    void closeWith(int result);
    // The result given to closeWith(); 0 while the dialog has not been ended.
    int dialogResult() const { return result_; }

    // Where the dialog opens (its frame's top-left corner) and the width its caption needs.
    QPoint openingPosition() const;
    int captionNeeds(const QString &caption) const;

    // Escape and the window manager's close run PBCANCEL when the dialog has one, else end it
    // with -1; a dialog the user may not close ignores them. On a dialog that serves as a page
    // inside another window, Escape is that window's.
    void reject() override;

    // The template's resource path for a class name; a folder set with setTemplateFolder is
    // looked in first (tests bring their own templates).
    static QString templatePath(const QString &className);
    static void setTemplateFolder(const QString &folder);

protected:
    virtual void POSTINIT() {}
    virtual void BUTTONCLICK(const ControlEvent &) {}
    virtual void EDITCHANGE(const ControlEvent &) {}
    virtual void FOCUSCHANGE(const ControlEvent &) {}
    virtual void HORIZONTALSLIDE(const ControlEvent &) {}
    virtual void VERTICALSLIDE(const ControlEvent &) {}
    virtual void VERTICALSPIN(const ControlEvent &) {}
    virtual void LISTBOXSELECT(const ControlEvent &) {}
    virtual void LISTBOXDOUBLECLICK(const ControlEvent &) {}
    virtual void LISTVIEWSELECTIONCHANGED(const ControlEvent &) {}
    virtual void LISTVIEWMOUSEBUTTONDOUBLECLICK(const ControlEvent &) {}
    virtual void TREEVIEWSELECTIONCHANGED(const ControlEvent &) {}
    virtual void TREEVIEWITEMEXPANDING(const ControlEvent &) {}
    virtual void TREEVIEWMOUSEBUTTONDOUBLECLICK(const ControlEvent &) {}
    virtual void TABSELECT(const ControlEvent &) {}

    bool event(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void load(const ControlFactories &factories);
    void bindControls();
    void bind(QWidget *w);
    void buttonClicked(QWidget *button);

    QString className_;
    QPointer<QWidget> owner_;
    DialogStyle style_;
    QWidget *form_ = nullptr;
    QHash<QString, QWidget *> controls_;
    int result_ = 0;
    bool ending_ = false;
    bool placed_ = false;
    bool fixedSize_ = false;
    QPoint templatePos_;
    QMetaObject::Connection focusConnection_;
};

} // namespace gui
