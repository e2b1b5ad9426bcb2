#include "platform/gui/dialog.h"

#include "platform/gui/colorswatch.h"
#include "platform/gui/dispatch.h"
#include "platform/gui/listbox.h"
#include "platform/gui/listview.h"
#include "platform/gui/richedit.h"
#include "platform/gui/spinner.h"
#include "platform/gui/tabcontrol.h"
#include "platform/gui/treeview.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QFontMetrics>
#include <QFrame>
#include <QPalette>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QUiLoader>
#include <QVBoxLayout>

namespace gui {

void whitePane(QWidget *pane, const QColor &text)
{
    if (!pane)
        return;
    QPalette p = pane->palette();
    p.setColor(QPalette::Window, Qt::white);
    if (text.isValid())
        p.setColor(QPalette::WindowText, text);
    if (auto *frame = qobject_cast<QFrame *>(pane); frame && frame->frameShadow() != QFrame::Plain)
        p.setColor(QPalette::Light, p.color(QPalette::Mid));
    pane->setPalette(p);
    pane->setAutoFillBackground(true);
}

namespace {

ControlFactories &registry()
{
    static ControlFactories factories = [] {
        ControlFactories f;
        f.insert(QStringLiteral("gui::ListBox"), [](QWidget *p) { return new ListBox(p); });
        f.insert(QStringLiteral("gui::ListView"), [](QWidget *p) { return new ListView(p); });
        f.insert(QStringLiteral("gui::TreeView"), [](QWidget *p) { return new TreeView(p); });
        f.insert(QStringLiteral("gui::ColorSwatch"), [](QWidget *p) { return new ColorSwatch(p); });
        f.insert(QStringLiteral("gui::Spinner"), [](QWidget *p) { return new Spinner(p); });
        f.insert(QStringLiteral("gui::RichEdit"), [](QWidget *p) { return new RichEdit(p); });
        f.insert(QStringLiteral("gui::TabControl"), [](QWidget *p) { return new TabControl(p); });
        return f;
    }();
    return factories;
}

class TemplateLoader : public QUiLoader {
public:
    explicit TemplateLoader(const ControlFactories &own) : own_(own) {}

    QWidget *createWidget(const QString &className, QWidget *parent, const QString &name) override
    {
        ControlFactory make = own_.value(className);
        if (!make)
            make = registry().value(className);
        if (make) {
            QWidget *w = make(parent);
            w->setObjectName(name);
            return w;
        }
        return QUiLoader::createWidget(className, parent, name);
    }

private:
    const ControlFactories &own_;
};

bool isOldDialogFont(const QFont &font)
{
    return font.family().compare(QLatin1String("MS Sans Serif"), Qt::CaseInsensitive) == 0 ||
           font.family().compare(QLatin1String("MS Shell Dlg"), Qt::CaseInsensitive) == 0;
}

// The x and y of the first rectangle of a template: the form's own geometry.
QPoint templateOrigin(const QByteArray &text)
{
    static const QRegularExpression rect(QStringLiteral("<rect>\\s*<x>(-?\\d+)</x>\\s*<y>(-?\\d+)</y>"));
    const QRegularExpressionMatch m = rect.match(QString::fromUtf8(text));
    return m.hasMatch() ? QPoint(m.captured(1).toInt(), m.captured(2).toInt()) : QPoint();
}

} // namespace

void registerControlClass(const QString &className, ControlFactory factory)
{
    registry().insert(className, std::move(factory));
}

namespace {
QString &templateFolder()
{
    static QString folder;
    return folder;
}
} // namespace

void Dialog::setTemplateFolder(const QString &folder)
{
    templateFolder() = folder;
}

QString Dialog::templatePath(const QString &className)
{
    if (!templateFolder().isEmpty()) {
        const QString own = templateFolder() + QLatin1Char('/') + className + QStringLiteral(".ui");
        if (QFile::exists(own))
            return own;
    }
    return QStringLiteral(":/ui/") + className + QStringLiteral(".ui");
}

Dialog::Dialog(const QString &className, QWidget *owner, DialogStyle style, const ControlFactories &factories)
    : QDialog(owner), className_(className), owner_(owner), style_(style)
{
    setObjectName(className);
    setOwner(this, owner);
    setModal(style.modal);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (style.systemMenu && style.userClosable)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    load(factories);
}

Dialog::~Dialog()
{
    // The controls die after this body; their focus changes must not reach a half-gone dialog.
    disconnect(focusConnection_);
}

void Dialog::load(const ControlFactories &factories)
{
    QFile file(templatePath(className_));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("gui::Dialog: no template %s", qPrintable(file.fileName()));
        return;
    }
    const QByteArray text = file.readAll();
    QBuffer source;
    source.setData(text);
    source.open(QIODevice::ReadOnly);
    TemplateLoader loader(factories);
    form_ = loader.load(&source, this);
    if (!form_) {
        qWarning("gui::Dialog: template %s: %s", qPrintable(file.fileName()), qPrintable(loader.errorString()));
        return;
    }
    form_->setWindowFlags(Qt::Widget);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(form_);

    // The old dialog font stands for the system's own user-interface font.
    const QList<QWidget *> all = form_->findChildren<QWidget *>() << form_;
    for (QWidget *w : all) {
        if (w->testAttribute(Qt::WA_SetFont) && isOldDialogFont(w->font()))
            w->setFont(QApplication::font());
    }

    setWindowTitle(form_->windowTitle());
    // The form builder keeps only the size of the template's rectangle; its origin is read here.
    templatePos_ = templateOrigin(text);
    const QSize start = form_->size();
    form_->move(0, 0);
    QSize size = start.expandedTo(minimumSizeHint());
    // Wrapped labels need their height for the width they get, which the minimum size omits.
    if (layout->hasHeightForWidth())
        size.setHeight(qMax(size.height(), layout->totalHeightForWidth(size.width())));
    resize(size);
    bindControls();
}

void Dialog::bindControls()
{
    const QList<QWidget *> all = form_->findChildren<QWidget *>();
    for (QWidget *w : all) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith(QLatin1String("qt_")) || controls_.contains(name))
            continue;
        controls_.insert(name, w);
        bind(w);
    }
    focusConnection_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        for (auto [w, got] : {std::pair{old, false}, std::pair{now, true}}) {
            if (w && controls_.value(w->objectName()) == w) {
                ControlEvent e{w, w->objectName()};
                e.gotFocus = got;
                FOCUSCHANGE(e);
            }
        }
    });
}

void Dialog::bind(QWidget *w)
{
    const QString name = w->objectName();
    auto event = [w, name] { return ControlEvent{w, name}; };

    if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        connect(b, &QAbstractButton::clicked, this, [this, b] { buttonClicked(b); });
    } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
        connect(e, &QLineEdit::textChanged, this, [this, event] { EDITCHANGE(event()); });
    } else if (auto *t = qobject_cast<QTextEdit *>(w)) {
        connect(t, &QTextEdit::textChanged, this, [this, event] { EDITCHANGE(event()); });
    } else if (auto *pt = qobject_cast<QPlainTextEdit *>(w)) {
        connect(pt, &QPlainTextEdit::textChanged, this, [this, event] { EDITCHANGE(event()); });
    } else if (auto *s = qobject_cast<QSlider *>(w)) {
        // Only the user's moves are slide events; the program setting the value is not.
        auto pending = std::make_shared<bool>(false);
        connect(s, &QAbstractSlider::actionTriggered, this, [pending] {
            *pending = true;
            QTimer::singleShot(0, [pending] { *pending = false; });
        });
        connect(s, &QAbstractSlider::valueChanged, this, [this, s, pending, event](int value) {
            if (!*pending)
                return;
            *pending = false;
            ControlEvent e = event();
            e.position = value;
            if (s->orientation() == Qt::Horizontal)
                HORIZONTALSLIDE(e);
            else
                VERTICALSLIDE(e);
        });
    } else if (auto *sp = qobject_cast<Spinner *>(w)) {
        connect(sp, &Spinner::spun, this, [this, event](int pos) {
            ControlEvent e = event();
            e.position = pos;
            VERTICALSPIN(e);
        });
    } else if (auto *lb = qobject_cast<ListBox *>(w)) {
        connect(lb, &ListBox::userSelected, this, [this, event](int row) {
            ControlEvent e = event();
            e.index = row;
            LISTBOXSELECT(e);
        });
        connect(lb, &QListWidget::itemDoubleClicked, this, [this, lb, event](QListWidgetItem *item) {
            ControlEvent e = event();
            e.index = lb->row(item);
            LISTBOXDOUBLECLICK(e);
        });
    } else if (auto *l = qobject_cast<QListWidget *>(w)) {
        connect(l, &QListWidget::itemSelectionChanged, this, [this, l, event] {
            ControlEvent e = event();
            e.index = l->currentRow();
            LISTBOXSELECT(e);
        });
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        connect(c, &QComboBox::activated, this, [this, event](int index) {
            ControlEvent e = event();
            e.index = index;
            LISTBOXSELECT(e);
        });
    } else if (auto *lv = qobject_cast<ListView *>(w)) {
        connect(lv, &QTreeWidget::currentItemChanged, this, [this, lv, event](QTreeWidgetItem *now, QTreeWidgetItem *old) {
            ControlEvent e = event();
            e.item = now;
            e.oldItem = old;
            e.index = now ? lv->indexOfTopLevelItem(now) : -1;
            LISTVIEWSELECTIONCHANGED(e);
        });
        connect(lv, &QTreeWidget::itemDoubleClicked, this, [this, lv, event](QTreeWidgetItem *item) {
            ControlEvent e = event();
            e.item = item;
            e.index = lv->indexOfTopLevelItem(item);
            LISTVIEWMOUSEBUTTONDOUBLECLICK(e);
        });
    } else if (auto *tv = qobject_cast<QTreeWidget *>(w)) {
        connect(tv, &QTreeWidget::currentItemChanged, this, [this, event](QTreeWidgetItem *now, QTreeWidgetItem *old) {
            ControlEvent e = event();
            e.item = now;
            e.oldItem = old;
            TREEVIEWSELECTIONCHANGED(e);
        });
        connect(tv, &QTreeWidget::itemDoubleClicked, this, [this, event](QTreeWidgetItem *item) {
            ControlEvent e = event();
            e.item = item;
            TREEVIEWMOUSEBUTTONDOUBLECLICK(e);
        });
        connect(tv, &QTreeWidget::itemExpanded, this, [this, event](QTreeWidgetItem *item) {
            ControlEvent e = event();
            e.item = item;
            TREEVIEWITEMEXPANDING(e);
        });
    } else if (auto *tab = qobject_cast<QTabWidget *>(w)) {
        connect(tab, &QTabWidget::currentChanged, this, [this, event](int index) {
            ControlEvent e = event();
            e.index = index;
            TABSELECT(e);
        });
    }
}

void Dialog::buttonClicked(QWidget *button)
{
    const QString name = button->objectName();
    QPointer<QWidget> alive = button;
    callMethod(this, name);
    if (alive)
        BUTTONCLICK(ControlEvent{button, name});
}

QWidget *Dialog::control(const QString &name) const
{
    return controls_.value(name);
}

int Dialog::showModal()
{
    result_ = 0;
    ending_ = false;
    setModal(true);
    exec();
    return result_;
}

void Dialog::showModeless()
{
    result_ = 0;
    ending_ = false;
    show();
}

void Dialog::closeWith(int result)
{
    result_ = result;
    ending_ = true;
    done(result);
}

void Dialog::reject()
{
    // A dialog shown as a page inside another window (a tab of the batch editor) is not ended
    // by Escape, which would leave its tab blank: the key belongs to the window around it.
    if (!isWindow()) {
        if (auto *host = qobject_cast<QDialog *>(window()); host && host != this)
            host->reject();
        return;
    }
    if (!style_.userClosable)
        return;
    if (hasMethod(this, QStringLiteral("PBCANCEL"), 0))
        callMethod(this, QStringLiteral("PBCANCEL"));
    else
        closeWith(-1);
}

void Dialog::closeEvent(QCloseEvent *event)
{
    if (!style_.userClosable && !ending_) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

int Dialog::captionNeeds(const QString &caption) const
{
    // The title font is the window manager's; the application's bold font stands in for it,
    // with room for the icon, three boxes (a window manager may show them all) and the edges.
    QFont title = QApplication::font();
    title.setBold(true);
    return QFontMetrics(title).horizontalAdvance(caption) + 5 * 22;
}

namespace {

const QWidget *visibleOwner(const QWidget *owner)
{
    return owner && owner->isVisible() ? owner : nullptr;
}

QRect availableFor(const QWidget *owner)
{
    const QScreen *screen = owner ? owner->screen() : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

QPoint keptOnScreen(QPoint at, const QSize &frame, const QRect &available)
{
    if (available.isValid()) {
        at.setX(qMax(available.left(), qMin(at.x(), available.right() + 1 - frame.width())));
        at.setY(qMax(available.top(), qMin(at.y(), available.bottom() + 1 - frame.height())));
    }
    return at;
}

} // namespace

QPoint centredOver(const QWidget *owner, const QSize &frame)
{
    const QWidget *shown = visibleOwner(owner);
    const QRect available = availableFor(shown);
    QRect over = available;
    if (shown) {
        const QWidget *top = shown->window();
        over = shown == top ? top->frameGeometry() : QRect(shown->mapToGlobal(QPoint(0, 0)), shown->size());
    }
    QRect r(QPoint(0, 0), frame);
    r.moveCenter(over.center());
    return keptOnScreen(r.topLeft(), frame, available);
}

QPoint Dialog::openingPosition() const
{
    // A dialog opens over the window that opened it: centred on it, or at its template position
    // from the top-left corner of that window's client area, as dialog templates count.
    const QSize frame = frameGeometry().size().expandedTo(size());
    if (style_.centred)
        return centredOver(owner_, frame);
    const QWidget *shown = visibleOwner(owner_);
    const QPoint at = shown ? shown->mapToGlobal(templatePos_) : templatePos_;
    return keptOnScreen(at, frame, availableFor(shown));
}

bool Dialog::event(QEvent *event)
{
    const bool handled = QDialog::event(event);
    // A control that comes to need more room after the dialog was shown (a longer message in a
    // wait window) makes the fixed size grow, never shrink, rather than be cut at the edge.
    if (event->type() == QEvent::LayoutRequest && fixedSize_) {
        const QSize need = size().expandedTo(minimumSizeHint());
        if (need != size())
            setFixedSize(need);
    }
    return handled;
}

void Dialog::showEvent(QShowEvent *event)
{
    // A dialog that serves as a page inside another window is placed by that window's layout.
    if (!placed_ && isWindow()) {
        placed_ = true;
        // Controls changed since the template was loaded (texts, fonts, captions) may need more
        // room than the template gave; the dialog grows rather than cut them at its edge.
        if (layout())
            layout()->activate();
        resize(size().expandedTo(minimumSizeHint()));
        // The window manager cuts a caption the frame has no room for.
        const int captionWidth = captionNeeds(windowTitle());
        if (width() < captionWidth)
            resize(captionWidth, height());
        // A dialog keeps its size, as dialog boxes do, modeless ones too (the wait and progress
        // windows): a window manager then offers no maximise box, and nothing can be maximised
        // over the windows it tells about.
        fixedSize_ = true;
        setFixedSize(size());
        move(openingPosition());
    }
    QDialog::showEvent(event);
}

} // namespace gui
