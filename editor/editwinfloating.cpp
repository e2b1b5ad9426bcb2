// The editor's side of the floating windows, the focus list, the histograms and image info.
#include "editor/editwin.h"

#include "editor/editorregistry.h"
#include "editor/floatingwindow.h"
#include "editor/histowin.h"
#include "editor/imageinfowin.h"
#include "editor/tbwin.h"
#include "engine/errortexts.h"
#include "foundation/menus/menus.h"
#include "foundation/messages.h"
#include "foundation/shellservices.h"
#include "platform/gui/commandmenu.h"
#include "platform/imaging/lasterror.h"
#include "platform/imaging/ops/colorcount.h"
#include "platform/imaging/ops/histogram.h"

#include <QAction>

// The flag, the menu check and the window pointer live on in the shared registry, so the toggle
// acts for all the editors that use it and not just for this one.
void EDITWIN::TOGGLEHISTOWIN()
{
    if (!editors_)
        return;
    if (editors_->histogramsToggle()) {
        editors_->setHistogramsToggle(false);
        setMenuChecked(menus::editorItem::ShowHistograms, false);
        floating::destroyFloating(editors_->histogramWindow());
    } else {
        // A window closed by its own close box may still be waiting for deletion; it goes first,
        // since its closing turns the toggle off.
        floating::destroyFloating(editors_->histogramWindow());
        // The flag goes on only after the old window is gone, because HISTOWIN::closeEvent turns
        // it off. It must be on before the UPDATEHISTOGRAM below, which returns at once while it
        // is off and would leave the new window without curves.
        editors_->setHistogramsToggle(true);
        setMenuChecked(menus::editorItem::ShowHistograms, true);
        editors_->histogramWindow() = new HISTOWIN(shell());
        UPDATEHISTOGRAM();
    }
}

void EDITWIN::TOGGLETOOLBARWIN()
{
    if (!editors_)
        return;
    if (editors_->toolBarToggle()) {
        editors_->setToolBarToggle(false);
        setMenuChecked(menus::editorItem::ShowToolBar, false);
        floating::destroyFloating(editors_->toolBarWindow());
    } else {
        floating::destroyFloating(editors_->toolBarWindow());
        editors_->setToolBarToggle(true);
        setMenuChecked(menus::editorItem::ShowToolBar, true);
        editors_->toolBarWindow() = new TBWIN(shell());
    }
}

// On gaining focus the editor brings its menu checks in line with the shared flags and puts its
// own image into the histogram. On losing focus it only records itself as the editor left last.
void EDITWIN::FOCUSCHANGE(bool gained)
{
    // A window that has closed never returns to the focus list.
    if (closed_ || !editors_)
        return;
    if (gained) {
        setMenuChecked(menus::editorItem::ShowHistograms, editors_->histogramsToggle());
        if (editors_->histogramsToggle() && editors_->histogramWindow())
            UPDATEHISTOGRAM();
        setMenuChecked(menus::editorItem::ShowToolBar, editors_->toolBarToggle());
        return;
    }
    QList<QPointer<EDITWIN>> &list = editors_->focusList();
    // Removing dead pointers and this editor's earlier entry keeps each editor in the list once,
    // with the latest at the end: A, B, C becomes B, C, A when A loses focus.
    list.removeIf([this](const QPointer<EDITWIN> &p) { return p.isNull() || p.data() == this; });
    list.append(QPointer<EDITWIN>(this));
}

void EDITWIN::followFocusList()
{
    if (!editors_ || !editors_->histogramsToggle() || !editors_->histogramWindow())
        return;
    EDITWIN *next = nullptr;
    const QList<QPointer<EDITWIN>> &list = editors_->focusList();
    // Read from the back, so the editor left last wins; closed_ skips a window that has closed but
    // is not yet deleted.
    for (auto it = list.crbegin(); it != list.crend() && !next; ++it)
        if (*it && !(*it)->closed_)
            next = it->data();
    // Only reached with next still null, when no usable editor has lost focus so far.
    const QList<QPointer<EDITWIN>> &open = editors_->histogramEditors();
    for (auto it = open.crbegin(); it != open.crend() && !next; ++it)
        if (*it && !(*it)->closed_)
            next = it->data();
    if (next)
        next->UPDATEHISTOGRAM();
}

// The counts go into buffers that the histogram window reads back in UPDATEHISTO, so they are
// filled first. A channel that fails shows its error, and the others are still computed and drawn.
void EDITWIN::UPDATEHISTOGRAM()
{
    HISTOWIN *window = editors_ ? editors_->histogramWindow().data() : nullptr;
    if (!window || !editors_->histogramsToggle() || image_.isNull())
        return;
    const int masks[3] = {1, 2, 4};
    const HistogramChannel colours[3] = {HistogramChannel::Red, HistogramChannel::Green, HistogramChannel::Blue};
    for (int i = 0; i < 3; ++i) {
        if (HistogramBuffer *table = histogramBuffer(colours[i]))
            if (!img::ISGetRGBChannelHistogram(image_, masks[i], table->data()))
                ERRORMSG(this, GETERRORMSG(img::ISGetLastError()));
    }
    if (HistogramBuffer *table = histogramBuffer(HistogramChannel::Brightness))
        if (!img::ISGetRGBBrightnessHistogram(image_, table->data()))
            ERRORMSG(this, GETERRORMSG(img::ISGetLastError()));
    window->UPDATEHISTO(fileName_);
}

void EDITWIN::IMAGEINFO()
{
    ImageInfo info;
    info.width = width_;
    info.height = height_;
    // Counted from the pixels on each call.
    info.colors = img::ISCountRGBColors(image_);
    info.modified = modified_;
    IMAGEINFOWIN dialog(this, info);
    dialog.showModal();
}
