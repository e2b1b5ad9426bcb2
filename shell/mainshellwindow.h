// The program's main window: the multiple-document shell with the gradient background, whose
// methods are the commands of its menu and of the Window and Help menus of every tool.
#pragma once

#include "foundation/shellservices.h"
#include "platform/gui/shellwindow.h"
#include "shell/toolset.h"

#include <QList>
#include <QPointer>
#include <QStringList>

class EditorRegistry;
class GradientBackground;
class HelpDisplay;
class QMdiSubWindow;

class MAINSHELLWINDOW : public gui::ShellWindow, public ShellServices {
    Q_OBJECT
public:
    // help: the program's help object (nullptr without a help file), not owned.
    MAINSHELLWINDOW(QObject *owner, const HelpDisplay *help, ToolSet tools = defaultToolSet());
    ~MAINSHELLWINDOW() override;

    void WITHGRADIENTFILL(const QString &text);
    GradientBackground *gradient() const { return gradient_; }

    // The child window list: the windows added, in order; destroyed ones read as null.
    const QList<QPointer<QWidget>> &childList() const { return childList_; }
    const HelpDisplay *helpDisplay() const { return help_; }
    // What the image editors of this shell share (focus list, floating windows); the shell owns it.
    EditorRegistry *editorRegistry() const { return editors_; }

    // The archive name of a chosen table: the path without the extension of its file name.
    static QString archiveName(const QString &chosenPath);

    Q_INVOKABLE void ADD2CHILD(QObject *window) override;
    Q_INVOKABLE void SHOWHELPTOPIC(const QString &topic) override;

public slots:
    void DROP(const QStringList &files);
    void HELPABOUT();
    void IMAGEEDITOR();
    void ARRANGEHORIZONTAL();
    void CLOSEALL();
    void WINDOWCASCADE();
    void WINDOWTILE();
    void BROWSEIMAGES();
    void HTMLCREATIONS(const QStringList &files);
    void HTMLCREATIONS();
    void EXITAPPLICATION();
    void OPENARCHIVE();
    void NEWARCHIVE();
    void COMPACTARCHIVE();
    void BATCHPROCESSING(const QStringList &files);
    void BATCHPROCESSING();
    void HELPINDEX();
    void ORVANWEB();
    void CONTACTORVAN();
    void QUICKSTART();
    void HOW2();
    void GENERALOPTIONS();
    int WIZARDS();

protected:
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    // The shown, not minimised windows of the area other than the floating editor windows, in a
    // QMdiArea::WindowOrder.
    QList<QMdiSubWindow *> documentWindows(int order) const;
    // 1 cascade, 2 tile, 3 tile horizontally.
    void arrangeDocuments(int style);
    QString askArchiveFile(bool save, const QString &caption, const QString &initialName);
    void showArchiveExplorer(ArchiveServer server, const QString &name);

    ToolSet tools_;
    const HelpDisplay *help_;
    GradientBackground *gradient_ = nullptr;
    EditorRegistry *editors_ = nullptr;
    QList<QPointer<QWidget>> childList_;
};
