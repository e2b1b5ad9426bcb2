// A tree view whose items have a key (unique in the tree), a shown text, an image from the
// tree's image list and a value (rt::Value). The tree finds items by key, adds children under
// them and deletes them.
#pragma once

#include "platform/runtime/value.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QTreeWidget>

namespace gui {

class TreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeView(QWidget *parent = nullptr);

    // Long names stay readable: the column is as wide as its widest entry and the tree scrolls
    // sideways instead of cutting them off.
    void showWholeNames();

    // Images numbered from 1, as the items refer to them.
    void setImageList(const QList<QIcon> &images);
    const QList<QIcon> &imageList() const { return images_; }

    // Adds an item under parent (nullptr: top level). nullptr when the key is taken already.
    QTreeWidgetItem *addItem(QTreeWidgetItem *parent, const QString &key, const QString &text,
                             const rt::Value &value, int image);
    QTreeWidgetItem *findItem(const QString &key) const { return byKey_.value(key); }
    QString key(const QTreeWidgetItem *item) const;
    static rt::Value itemValue(const QTreeWidgetItem *item);
    static void setItemValue(QTreeWidgetItem *item, const rt::Value &value);
    int itemImage(const QTreeWidgetItem *item) const;

    void deleteItem(QTreeWidgetItem *item);
    void deleteChildren(QTreeWidgetItem *item);
    void deleteAll();

    // Shows the item again from its attributes (text, image); Qt repaints itself, this keeps
    // the call sites readable where the original asks for it.
    void updateItem(QTreeWidgetItem *item);

private:
    void forget(QTreeWidgetItem *item);

    QList<QIcon> images_;
    QHash<QString, QTreeWidgetItem *> byKey_;
};

} // namespace gui
