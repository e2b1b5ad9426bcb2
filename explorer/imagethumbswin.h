// IMAGETHUMBSWIN, the paged grid of thumbnails with captions. It lays out as many cells as fit,
// loads each file the first time its row is shown, keeps a thumbnail in the row (larger decodes
// in a bounded cache), and pages with its vertical scroll bar. The rows of a page are loaded on
// the worker pool by its ThumbPageLoader; every cell shows its caption and takes clicks at once,
// its picture as it arrives, while the window keeps answering input, and work for a page, folder
// or box no longer shown is dropped. While it loads a page
// it shows a progress bar in its owner's status bar (the owner's property OSB) and tells the
// owner every change of the selection through REPORTSELECTED(count). Derived grids override the
// virtual members.
#pragma once

#include "explorer/gridrow.h"
#include "explorer/thumbpageloader.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QProgressBar;
class QScrollBar;
class WINCAPTION;
class WINSLE;
namespace gui { class CommandMenu; }

class IMAGETHUMBSWIN : public QWidget {
    Q_OBJECT
public:
    struct CellEntry {
        WINSLE *image = nullptr;
        WINCAPTION *caption = nullptr;
        img::RgbImage spare2; // a per-cell buffer a derived grid may keep
    };

    using ThumbJob = ::ThumbJob;
    using ThumbResult = ::ThumbResult;
    using ThumbLoader = ::ThumbLoader;

    enum SizeMode { SmallSize = 1, NormalSize = 2, LargeSize = 3, UserSize = 4 };
    static constexpr int captionHeight = 18;
    static constexpr int captionGap = 3;

    // INIT: owner gets the commands the grid and its cells do not have.
    IMAGETHUMBSWIN(QWidget *owner, int verticalSpacing, int horizontalSpacing);
    ~IMAGETHUMBSWIN() override;

    virtual void CUSTOMTHUMBNAILSIZE(int height, int width);
    virtual void CLOSE();
    virtual void INITIALIZEDATA();
    virtual void ADJUSTSCROLL(int cellCount);
    virtual void CALCULATEROWS_COLS(int &lines, int &columns, int &totalLines) const;
    virtual void VERTICALSCROLL(int position);
    virtual void REFRESHDISPLAY();
    virtual void CHANGEDATA(GridRows rows);
    virtual void DRAWGRID();
    virtual void CHANGETHUMBSSPACING(int vertical, int horizontal);
    virtual void MOUSECLICKONCAPTION(const QString &caption);
    virtual void MOUSECLICKONCAPTIONSINGLE(const QString &caption);
    virtual img::RgbImage DUPLICATERGBTHUMBHANDLE(const QString &key, int &width, int &height) const;
    virtual void ARRANGECONTROLS(bool force = false);
    virtual void MOUSECLICKONIMAGE(const QString &key);
    virtual void UPDATECONTROLSARRAY(int cellCount);
    virtual QStringList GETSELECTEDFILES() const;

    QWidget *owner() const { return owner_; }
    const GridRows &rows() const { return rows_; }
    int rowCount() const { return int(rows_.size()); }
    const std::vector<CellEntry> &cells() const { return cells_; }
    int thumbWidth() const { return boxWidth_; }
    int thumbHeight() const { return boxHeight_; }
    int verticalSpacing() const { return verticalSpacing_; }
    int horizontalSpacing() const { return horizontalSpacing_; }
    int sizeMode() const { return sizeMode_; }
    int columns() const { return columns_; }
    int lines() const { return lines_; }
    int totalLines() const { return totalLines_; }
    int firstRow() const { return firstRow_; }
    int selectedCount() const { return selected_; }
    QScrollBar *scrollBar() const { return scrollBar_; }
    // True while a cell of the shown page waits for its row.
    bool pageLoading() const;
    const DecodeCache &decodeCache() const { return loader_->cache(); }
    // How many files (or stored thumbnails) were decoded so far; a row is decoded once while it
    // keeps its thumbnail, and a new box that its cached decode covers decodes nothing.
    int decodeCount() const { return loader_->decodeCount(); }
    // The bar in the owner's status bar while a page loads, nullptr otherwise.
    QProgressBar *progressBar() const;
    // The width and height the cells are laid out in (the window without its scroll bar).
    QSize clientArea() const;
    // The context menu of the grid or one of its cells, made on first use.
    virtual gui::CommandMenu *contextMenuFor(QWidget *window);

public slots:
    virtual void SMALLTHUMBNAILSIZE();
    virtual void NORMALTHUMBNAILSIZE();
    virtual void LARGETHUMBNAILSIZE();
    virtual void THUMBSUP();
    virtual void THUMBSDOWN();
    virtual void INVERTSELECTION();
    virtual void SELECTALL();
    virtual void UNSELECTALL(bool silent = false);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

    // Row k's caption cell on the shown page (k 1-based), nullptr when it has none.
    WINCAPTION *captionOfRow(int k) const;
    void applyFirstRowRule();
    void reportSelected();
    void setScrollValue(int value);
    // Takes a cell entry's two windows off the page: hidden at once, deleted once the event
    // being delivered (perhaps to one of them, a click that re-arranged the grid) is over. The
    // entry's pointers are cleared; the caller drops the entry.
    void retireCell(CellEntry &cell);
    // The function the workers call for each row; it must keep no reference to the grid, which
    // may be gone before a queued job runs. The explorer's reads the file, at a reduced scale
    // for a JPEG, unless the cached decode still covers the box.
    virtual ThumbLoader thumbnailLoader() const;
    // The memory the loader's job for a row holds at most, for the program's one budget of pool
    // work; asked on the window thread, so it reads no more than a file's header. The explorer's
    // is worked out from the file's size, known from an earlier decode or read from its header.
    virtual std::uint64_t thumbnailBytes(const ThumbJob &job) const;
    // Builds a thumbnail of the box from a decoded picture (on a worker).
    static void shrinkInto(ThumbResult &result, const img::RgbImage &picture, int boxWidth, int boxHeight);

    QPointer<QWidget> owner_;
    GridRows rows_;
    std::vector<CellEntry> cells_;
    int boxWidth_ = 100; // the thumbnail box of a cell
    int boxHeight_ = 100;
    int verticalSpacing_ = 5;
    int horizontalSpacing_ = 5;
    int sizeMode_ = NormalSize;
    int columns_ = 0;    // cells across the window
    int lines_ = 0;      // lines of cells the window shows
    int totalLines_ = 0; // lines all the rows take
    int firstRow_ = 0;   // the row (1-based) in the page's first cell
    int selected_ = 0;
    bool gridDrawing_ = true;
    QScrollBar *scrollBar_ = nullptr;
    bool settingScroll_ = false;
    bool closed_ = false;
    bool arrangePending_ = false;

private:
    void submit(int j);
    void loadFirstPage();
    void rowLoaded(int j, ThumbResult &result);
    void showRow(CellEntry &cell, const GridRow &row);
    void updateProgress();

    std::unique_ptr<ThumbPageLoader> loader_;
    int rowsBoxWidth_ = 0; // the box the rows' thumbnails were made for
    int rowsBoxHeight_ = 0;
    QPointer<QProgressBar> progress_;
};
