#include "archives/voltree.h"

#include "archives/archivedb.h"
#include "foundation/resourceclasses.h"
#include "foundation/treeicons.h"
#include "platform/system/paths.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

const char *const MediaTexts[4] = {"Fixed Disks", "Network Disks", "CD ROMs", "Removable Disks"};
constexpr int FolderImage = 6;

// The folder part of FULLPATH: up to and including its last separator of either kind, the
// whole text when it has none.
QString folderOf(const QString &fullPath)
{
    const qsizetype cut = sys::lastSeparator(fullPath);
    return cut < 0 ? fullPath : fullPath.left(cut + 1);
}

} // namespace

VOLTREE::VOLTREE(QWidget *owner, ARCHSERVER *server) : gui::TreeView(owner), server_(server)
{
    setObjectName(QStringLiteral("1104"));
    setGeometry(0, 0, 100, 100);
    setRootIsDecorated(true);
    setItemsExpandable(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Folders are shown with their whole path.
    showWholeNames();
    INITTREE();
    show();
}

void VOLTREE::INITTREE()
{
    setImageList({res::ARCHIVEICON(), res::FIXEDMEDIAICON(), res::REMOTEICON(), res::CDICON(), res::REMOVABLEICON(),
                  FOLDERICON()});
    BUILDINITIALTREE();
}

rt::Value VOLTREE::Item::toValue() const
{
    return rt::Value::array({kind, label, folder, media});
}

std::optional<VOLTREE::Item> VOLTREE::Item::fromValue(const rt::Value &value)
{
    if (!value.isArray() || value.size() != 4)
        return std::nullopt;
    for (qsizetype i = 0; i < 4; ++i)
        if (!value.at(i).isString())
            return std::nullopt;
    return Item{value.at(0).toString(), value.at(1).toString(), value.at(2).toString(), value.at(3).toString()};
}

std::optional<VOLTREE::Item> VOLTREE::folderItem(const rt::Value &value)
{
    std::optional<Item> item = Item::fromValue(value);
    if (item && !item->isFolder())
        item.reset();
    return item;
}

void VOLTREE::BUILDINITIALTREE()
{
    deleteAll();
    volumes_ = {};

    QTreeWidgetItem *root = addItem(nullptr, QStringLiteral("ARCHIVE"), QStringLiteral("Images Archive"),
                                    Item{QStringLiteral("0"), {}, {}, {}}.toValue(), 1);
    std::array<QTreeWidgetItem *, 4> media{};
    for (int m = 0; m < 4; ++m) {
        const QString code = QString::number(m + 1);
        media[size_t(m)] = addItem(root, code, QString::fromLatin1(MediaTexts[m]), Item{code, {}, {}, {}}.toValue(), m + 2);
    }

    if (server_ && server_->isOpen()) {
        // One walk of the table; the look-ups by label and folder are hashed so a large archive
        // costs one pass, not one scan of the lists per record.
        std::array<QHash<QString, size_t>, 4> byLabel;
        std::vector<QSet<QString>> seen[4];
        // Held for the whole walk, so each step does not lock and re-check the files again. The
        // records are visited in the table's own order: volumes and folders are sorted afterwards,
        // so the order of the visit changes nothing but its cost.
        const bool locked = server_->lockTable();
        server_->SetOrder(0);
        for (server_->GoTop(); !server_->EoF(); server_->Skip(1)) {
            const QString code = server_->FIELDGET(QStringLiteral("MEDIA")).toString();
            if (code.size() != 1 || code[0] < QLatin1Char('1') || code[0] > QLatin1Char('4'))
                continue;
            const int m = code[0].unicode() - '1';
            const QString label = server_->FIELDGET(QStringLiteral("VLABEL")).toString().trimmed();
            const QString folder = folderOf(server_->FIELDGET(QStringLiteral("FULLPATH")).toString());
            auto &list = volumes_[size_t(m)];
            auto found = byLabel[size_t(m)].constFind(label);
            size_t entry;
            if (found == byLabel[size_t(m)].constEnd()) {
                entry = list.size();
                byLabel[size_t(m)].insert(label, entry);
                list.push_back({label, {}});
                seen[m].emplace_back();
            } else {
                entry = *found;
            }
            if (!seen[m][entry].contains(folder)) {
                seen[m][entry].insert(folder);
                list[entry].folders.append(folder);
            }
        }
        if (locked)
            server_->unlockTable();
    }

    for (int m = 0; m < 4; ++m) {
        auto &list = volumes_[size_t(m)];
        std::sort(list.begin(), list.end(), [](const VolumeEntry &a, const VolumeEntry &b) { return a.label < b.label; });
        const QString code = QString::number(m + 1);
        for (VolumeEntry &volume : list) {
            std::sort(volume.folders.begin(), volume.folders.end());
            QTreeWidgetItem *v = addItem(media[size_t(m)], code + volume.label, volume.label,
                                         Item{QStringLiteral("V"), volume.label, {}, {}}.toValue(), m + 2);
            if (!v)
                continue;
            for (const QString &folder : volume.folders)
                addItem(v, code + volume.label + folder, folder,
                        Item{QStringLiteral("F"), volume.label, folder, code}.toValue(), FolderImage);
        }
    }
    if (root)
        root->setExpanded(true);
}

void VOLTREE::MOUSEDCLICK(QTreeWidgetItem *item)
{
    (void)itemValue(item);
}
