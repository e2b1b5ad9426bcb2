/*
 * Supplies the default settings arrays of a web-page job and the folder paths derived from a job.
 * The values are read by position, so the order within each array must match the position
 * constants; a value inserted in the middle would shift the later ones.
 */
#include "batch/pagejob.h"

#include "engine/jpegoptions.h"

#include <QDir>

namespace pagejob {

using rt::Value;

Value colorTriple(int red, int green, int blue)
{
    return Value::array({red, green, blue});
}

Value defaultThumbnailsData()
{
    return Value::array({3, "thumbs", 1, 80, 80, 2, "THUMB", "", 3, Value::array(), rememberedJpegQuality(),
                         rememberedJpegProgressive() != 0, true, false, false});
}

Value defaultFinalImageData()
{
    return Value::array({true, 3, "images", false, 3, 3, 2, "IMG", "", 3, Value::array(), rememberedJpegQuality(),
                         rememberedJpegProgressive() != 0});
}

Value defaultHtmlPagesData()
{
    return Value::array({"", "THUMB", true, "", false, "IMAG", true, 3});
}

Value defaultPropertiesData()
{
    return Value::array({"", false, "", false, "", colorTriple(255, 255, 255), colorTriple(0, 0, 0),
                         colorTriple(0, 0, 255), colorTriple(128, 0, 128), colorTriple(255, 0, 0), false, 0, false,
                         0, Value::array()});
}

Value defaultTableData()
{
    return Value::array({10, 3, Value::array({false, 0, true}), 3, 0, 2, 3, colorTriple(255, 255, 255),
                         colorTriple(255, 255, 255), colorTriple(0, 0, 0), Value::array({false, ""})});
}

// Kind 3 is a text link. Home has a fourth element for its address, which the other links do not
// have.
Value defaultNavigationData()
{
    return Value::array({true, Value::array({3, "Home", "", ""}), Value::array({3, "Next Page", ""}),
                         Value::array({3, "Previous Page", ""}), Value::array({3, "Up Level", ""})});
}

QString separator()
{
    return QString(QDir::separator());
}

// The base folder must end with a separator, as none is put between it and the subfolder: "/web/"
// and "thumbs" give "/web/thumbs/". An empty subfolder gives the base folder unchanged.
QString folderBelowBase(const Value &job, const QString &subfolder)
{
    QString folder = job.at(BaseFolder).toString();
    if (!subfolder.isEmpty())
        folder += subfolder + separator();
    return folder;
}

QString thumbPageFolder(const Value &job)
{
    return folderBelowBase(job, text(job, Pages, PThumbFolder));
}

QString imagePageFolder(const Value &job)
{
    return folderBelowBase(job, text(job, Pages, PImageFolder));
}

} // namespace pagejob
