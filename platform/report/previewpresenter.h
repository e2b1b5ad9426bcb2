// How a print preview is shown. By default a QPrintPreviewDialog; tests install a presenter that
// renders the preview's pages to a printer of their own instead of opening a window.
#pragma once

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace report {

// Draws the previewed document onto the printer it is given; false when it cannot.
using PaintPages = std::function<bool(QPrinter &)>;

class PreviewPresenter {
public:
    virtual ~PreviewPresenter();
    // Shows the preview of printer's document, owned by owner, captioned caption; returns when
    // the preview is closed. paintPages may be called any number of times.
    virtual void present(QWidget *owner, const QString &caption, QPrinter &printer,
                         const PaintPages &paintPages) = 0;
};

// nullptr restores the preview window. The presenter is not owned.
void installPreviewPresenter(PreviewPresenter *presenter);
PreviewPresenter *installedPreviewPresenter();

// Shows the preview through the installed presenter, or the preview window.
void showPreview(QWidget *owner, const QString &caption, QPrinter &printer, const PaintPages &paintPages);

// Installs a presenter for a scope and restores the previous one afterwards.
class ScopedPreviewPresenter {
public:
    explicit ScopedPreviewPresenter(PreviewPresenter *presenter);
    ~ScopedPreviewPresenter();
    ScopedPreviewPresenter(const ScopedPreviewPresenter &) = delete;
    ScopedPreviewPresenter &operator=(const ScopedPreviewPresenter &) = delete;

private:
    PreviewPresenter *previous;
};

} // namespace report
