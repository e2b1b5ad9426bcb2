/*
 * Routes a preview to the installed presenter, or to a modal QPrintPreviewDialog when there is
 * none. The installed presenter is one pointer shared by the whole process, which
 * ScopedPreviewPresenter swaps and puts back.
 */
#include "platform/report/previewpresenter.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace report {

namespace {

// Not owned, so a presenter has to outlive the time it is installed.
PreviewPresenter *thePresenter = nullptr;

} // namespace

PreviewPresenter::~PreviewPresenter() = default;

void installPreviewPresenter(PreviewPresenter *presenter)
{
    thePresenter = presenter;
}

PreviewPresenter *installedPreviewPresenter()
{
    return thePresenter;
}

void showPreview(QWidget *owner, const QString &caption, QPrinter &printer, const PaintPages &paintPages)
{
    if (thePresenter) {
        thePresenter->present(owner, caption, printer, paintPages);
        return;
    }
    QPrintPreviewDialog dialog(&printer, owner);
    dialog.setWindowTitle(caption);
    // The lambda may hold paintPages by reference because exec() returns only once the dialog is
    // closed.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&paintPages](QPrinter *target) { paintPages(*target); });
    dialog.exec();
}

// The old pointer is saved before the body overwrites it, so nested scopes restore in reverse
// order.
ScopedPreviewPresenter::ScopedPreviewPresenter(PreviewPresenter *presenter) : previous(thePresenter)
{
    thePresenter = presenter;
}

ScopedPreviewPresenter::~ScopedPreviewPresenter()
{
    thePresenter = previous;
}

} // namespace report
