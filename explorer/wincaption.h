// WINCAPTION, the caption cell under each thumbnail: one line of text, white on dark blue when
// its row is selected. A click selects (Ctrl: toggles) through the grid.
#pragma once

#include <QColor>
#include <QWidget>

class IMAGETHUMBSWIN;

class WINCAPTION : public QWidget {
    Q_OBJECT
public:
    explicit WINCAPTION(IMAGETHUMBSWIN *owner);

    void UPDATE(const QString &text);
    void setSELECTED(bool selected);
    bool SELECTED() const { return selected_; }
    const QString &text() const { return text_; }
    // The text as drawn: the whole caption, or its start and an ellipsis when it is wider than
    // the cell.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    IMAGETHUMBSWIN *grid_;
    QString text_;
    bool selected_ = false;
};
