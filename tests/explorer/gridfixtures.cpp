/*
 * Fills temporary folders with pictures and other files, and reads pictures back through an
 * outside program. Each name given to PictureFolder is relative to its folder, which QTemporaryDir
 * deletes together with the object, so the returned paths are of use only while the fixture lives.
 */
#include "gridfixtures.h"

#include "engine/imagefiles.h"
#include "common/testimages.h"
#include "common/testutil.h"

#include <QDir>
#include <QFile>

namespace gridfixtures {

PictureFolder::PictureFolder() = default;

QString PictureFolder::path() const
{
    return QDir::toNativeSeparators(dir_.path()) + QDir::separator();
}

QString PictureFolder::picture(const QString &name, int width, int height, int shade)
{
    const QString file = path() + name;
    // Makes the parent folders first, so a name such as "sub/a.png" works without a call to
    // subfolder.
    QDir().mkpath(QFileInfo(file).path());
    const img::RgbImage image = testimages::labelled(width, height, uint8_t(shade));
    // The format comes from the extension; JPEG at a fixed quality.
    const int format = GUESSFORMATFROMEXTENSION(name);
    // An extension that gives no format (0) is written as format 4.
    SAVERGB2FILE(image, width, height, file, format == 0 ? 4 : format, 90, 0, 0.0, 256);
    return file;
}

QString PictureFolder::junk(const QString &name, int bytes)
{
    const QString file = path() + name;
    testutil::writeFile(file, QByteArray(bytes, 'x'));
    return file;
}

void PictureFolder::setModified(const QString &name, const QDateTime &when)
{
    // The time can only be set on an open file. ReadWrite opens it without cutting its contents.
    QFile f(path() + name);
    f.open(QIODevice::ReadWrite);
    f.setFileTime(when, QFileDevice::FileModificationTime);
}

QString PictureFolder::subfolder(const QString &name)
{
    QDir().mkpath(path() + name);
    return path() + name + QDir::separator();
}

bool PictureFolder::exists(const QString &name) const
{
    return QFileInfo::exists(path() + name);
}

// Gives text such as "PNG 40x30", or a null string when the program fails.
QString identify(const QString &path)
{
    QByteArray out;
    if (testutil::runProgram(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %wx%h"), path},
                             &out) != 0)
        return {};
    return QString::fromUtf8(out).trimmed();
}

RecordingOwner::RecordingOwner() : status_(new QStatusBar(this))
{
    status_->setGeometry(0, 0, 300, 22);
}

} // namespace gridfixtures
