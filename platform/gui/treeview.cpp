/*
 * Keeps each item's key, value and image number as data roles on column 0, and a hash from key to
 * item beside the tree. addItem() fills both, and the delete methods must clear both, since the
 * hash holds plain pointers. Items are therefore to be removed through these methods, not by
 * deleting them directly.
 */
#include "platform/gui/treeview.h"

#include <QHeaderView>

namespace gui {

namespace {
constexpr int KeyRole = Qt::UserRole;
constexpr int ValueRole = Qt::UserRole + 1;
constexpr int ImageRole = Qt::UserRole + 2;
} // namespace

TreeView::TreeView(QWidget *parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(16, 16));
}

void TreeView::showWholeNames()
{
    // The only column is also the last section; stretching it would override the width taken from
    // the contents.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
}

void TreeView::setImageList(const QList<QIcon> &images)
{
    images_ = images;
}

QTreeWidgetItem *TreeView::addItem(QTreeWidgetItem *parent, const QString &key, const QString &text,
                                   const rt::Value &value, int image)
{
    if (byKey_.contains(key))
        return nullptr;
    auto *item = new QTreeWidgetItem(QStringList{text});
    item->setData(0, KeyRole, key);
    setItemValue(item, value);
    item->setData(0, ImageRole, image);
    // Image numbers start at 1, so 1 picks images_[0]. A number outside the list is stored but
    // sets no icon.
    if (image >= 1 && image <= images_.size())
        item->setIcon(0, images_[image - 1]);
    if (parent)
        parent->addChild(item);
    else
        addTopLevelItem(item);
    byKey_.insert(key, item);
    return item;
}

QString TreeView::key(const QTreeWidgetItem *item) const
{
    return item ? item->data(0, KeyRole).toString() : QString();
}

rt::Value TreeView::itemValue(const QTreeWidgetItem *item)
{
    return item ? item->data(0, ValueRole).value<rt::Value>() : rt::Value();
}

void TreeView::setItemValue(QTreeWidgetItem *item, const rt::Value &value)
{
    if (item)
        item->setData(0, ValueRole, QVariant::fromValue(value));
}

int TreeView::itemImage(const QTreeWidgetItem *item) const
{
    return item ? item->data(0, ImageRole).toInt() : 0;
}

void TreeView::forget(QTreeWidgetItem *item)
{
    // Drops the keys of the whole subtree, as deleting an item also deletes its descendants and
    // would leave their pointers in the hash.
    for (int i = 0; i < item->childCount(); ++i)
        forget(item->child(i));
    byKey_.remove(key(item));
}

void TreeView::deleteItem(QTreeWidgetItem *item)
{
    if (!item)
        return;
    forget(item);
    delete item;
}

void TreeView::deleteChildren(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // A deleted item leaves its parent, so the next child moves to index 0.
    while (item->childCount() > 0)
        deleteItem(item->child(0));
}

void TreeView::deleteAll()
{
    byKey_.clear();
    clear();
}

void TreeView::updateItem(QTreeWidgetItem *item)
{
    if (!item)
        return;
    const int image = itemImage(item);
    if (image >= 1 && image <= images_.size())
        item->setIcon(0, images_[image - 1]);
    update(indexFromItem(item));
}

} // namespace gui
