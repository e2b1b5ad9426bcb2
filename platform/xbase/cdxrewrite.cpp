// Writing an index file whole: a rebuild, a new index, a tag added. The new file is built in
// memory and put in place of the old one through a temporary file, so a rebuild that fails
// part-way (a full disk, a killed process) leaves the old index as it was, never a file whose
// header points at pages half overwritten.
#include "platform/xbase/cdxindex.h"

#include "platform/system/lasterror.h"
#include "platform/system/safefile.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace xbase {

namespace {
using L = CdxHeaderLayout;

// What a failed replacement tells the user; a disk that is full and a file that may not be
// written are named as the table layer names them.
QString failureWords(int code, const QString &path)
{
    if (code == ENOSPC || code == EDQUOT)
        return QStringLiteral("the disk is full");
    // The temporary file is made in the file's folder, so a folder that takes no new file
    // refuses the write as well.
    if (code == EACCES || code == EPERM || code == EROFS)
        return RawFile::isReadOnly(path) ? QStringLiteral("the file is read-only")
                                         : QStringLiteral("its folder is read-only");
    return sys::errorText(code);
}
} // namespace

bool CdxIndex::readBytes(int64_t offset, void *data, int64_t length) const
{
    if (!staged_)
        return file_->readAt(offset, data, length);
    if (offset < 0 || length < 0 || offset + length > image_.size())
        return false;
    memcpy(data, image_.constData() + offset, size_t(length));
    return true;
}

bool CdxIndex::writeBytes(int64_t offset, const void *data, int64_t length)
{
    if (!staged_)
        return file_->writeAt(offset, data, length);
    if (offset < 0 || length < 0)
        return false;
    if (offset + length > image_.size())
        image_.append(QByteArray(qsizetype(offset + length - image_.size()), '\0'));
    memcpy(image_.data() + offset, data, size_t(length));
    return true;
}

void CdxIndex::stageEmpty(const QString &path, uint32_t counter)
{
    staged_ = true;
    stagedPath_ = path;
    writable_ = true;
    counter_ = counter;
    freeList_ = cdxNoPage;
    // The directory's first page right after its header, as in every file we make.
    directory_ = CdxTag();
    directory_.keyLength = L::directoryKeyLength;
    directory_.root = L::size;
    end_ = L::size + cdxPageSize;
    image_ = QByteArray(qsizetype(end_), '\0');
    CdxNode root;
    root.keyLength = L::directoryKeyLength;
    root.attributes = cdxAttrRoot | cdxAttrLeaf;
    cache_[directory_.root] = root;
    markDirty(directory_.root);
    changed_ = true;
}

bool CdxIndex::rewrite(const QString &path, const std::vector<CdxTag> &tags, const EntrySource &entries,
                       QString *error)
{
    CdxIndex fresh;
    // Raised past the old file's counter, for readers that look only at the counter.
    fresh.stageEmpty(path, isOpen() ? counter_ + 1 : 1);
    std::vector<CdxEntry> sorted;
    for (size_t t = 0; t < tags.size(); ++t) {
        const CdxTag &tag = tags[t];
        if (!entries(t, sorted, error)
            || !fresh.addTag(tag.name, tag.expression, tag.keyLength, tag.unique, sorted, error)
            || !fresh.flush(error))
            return false;
        // The pages are in the image now; only one tag's pages are held decoded at a time.
        fresh.cache_.clear();
    }
    // The closing header, without a change mark: the file is whole once it is in place.
    if (!fresh.flush(error))
        return false;
    if (!fresh.writeTagHeader(fresh.directory_, true))
        return fresh.writeFailed(error);
    if (fresh.image_.size() < fresh.end_)
        fresh.image_.append(QByteArray(qsizetype(fresh.end_ - fresh.image_.size()), '\0'));

    sys::SafeFile out(path);
    if (!out.open() || !out.write(fresh.image_) || !out.commit()) {
        *error = QStringLiteral("Cannot write index file %1: %2").arg(path, failureWords(out.error(), path));
        return false;
    }
    // The new file is in place: the old handle goes, the change the caller is in goes on.
    auto next = std::make_unique<RawFile>();
    const bool opened = next->open(path, true);
    const int depth = changeDepth_;
    close();
    changeDepth_ = depth;
    if (!opened) {
        *error = QStringLiteral("Cannot open index file %1: %2").arg(path, next->lastFailure());
        return false;
    }
    file_ = std::move(next);
    writable_ = true;
    loaded_ = false;
    return refresh(error);
}

bool CdxIndex::followReplacement(QString *error)
{
    // A rebuild in another process renames a new file over the one this handle holds; that
    // happens under the table's lock, which the caller holds now, so the name is settled.
    struct stat held {}, named {};
    const QString path = file_->path();
    if (::fstat(file_->handle(), &held) != 0 || ::stat(path.toLocal8Bit().constData(), &named) != 0
        || (held.st_dev == named.st_dev && held.st_ino == named.st_ino))
        return true;
    // The old handle stays until the new file is open: an index that cannot follow fails every
    // operation instead of taking changes the new file would never see.
    auto next = std::make_unique<RawFile>();
    if (!next->open(path, writable_)) {
        *error = QStringLiteral("Cannot open index file %1: %2").arg(path, next->lastFailure());
        return false;
    }
    file_ = std::move(next);
    loaded_ = false;
    return true;
}

} // namespace xbase
