/*
 * Makes the folders that a web-page job writes into and gathers the pictures that its pages share.
 * One step reduces each configured subfolder name to a single level, stores it back in the job and
 * creates the folder; the other collects the images that the settings switch on and copies them
 * into one common folder. Both join names straight onto the job's base folder text, which
 * therefore has to end in a separator already. Both stop at the first failure with a single
 * message and return false.
 */
#include "batch/webfolders.h"

#include "batch/pagejob.h"
#include "foundation/files.h"
#include "foundation/messages.h"
#include "platform/system/fileidentity.h"

#include <vector>

using namespace pagejob;
using rt::Value;

QString supportFolderName()
{
    return QStringLiteral("supportim");
}

QString cleanSubfolderName(const QString &name)
{
    QString clean = name;
    // Both kinds of separator go, whichever one the platform uses: "a/b" becomes "ab", one folder
    // and not a path of two.
    clean.remove(QLatin1Char('\\'));
    clean.remove(QLatin1Char('/'));
    return clean;
}

bool checkJobFolders(QWidget *owner, const Value &job)
{
    struct Sub { Job part; int position; const char *message; };
    const Sub subs[] = {
        {Thumbnails, TFolder, "Fail to create thumbnail images directory"},
        {Pages, PThumbFolder, "Fail to create thumbnail pages directory"},
        {FinalImages, FFolder, "Fail to create actual images directory"},
        {Pages, PImageFolder, "Fail to create actual image pages directory"},
    };
    for (const Sub &sub : subs) {
        const QString name = text(job, sub.part, sub.position);
        // An empty name means that no subfolder is set, which is no failure. A name made only of
        // separators gets past this test, is empty once cleaned and fails below.
        if (name.isEmpty())
            continue;
        const QString clean = cleanSubfolderName(name);
        Value settings = part(job, sub.part);
        // Stored before the name is judged, so the job holds the cleaned name even when the check
        // then fails.
        settings.set(sub.position, clean);
        // "." and ".." are not folders below the base folder; the links assume one level down.
        const bool usable = !clean.isEmpty() && clean != QLatin1String(".") && clean != QLatin1String("..");
        const QString folder = job.at(BaseFolder).toString() + clean + separator();
        // The order of the tests matters: an unusable name never reaches the disk, and a folder is
        // created only when it does not exist yet.
        if (!usable || (!DIREXIST(folder) && !CREATENESTEDDIRS(folder))) {
            ERRORMSG(owner, QString::fromLatin1(sub.message));
            return false;
        }
    }
    return true;
}

bool copySupportImages(QWidget *owner, const Value &job)
{
    struct Use { bool inUse; QString path; const char *message; };
    const Value props = part(job, Properties);
    const Value background = get(job, Table, TbBackground);
    const auto link = [&](Nav which) { return get(job, Navigation, which); };
    // A navigation link needs a file only when its kind is ImageLink; for other kinds the path is
    // ignored.
    const auto imageLink = [&](Nav which) { return link(which).at(LKind).toInt() == ImageLink; };
    const std::vector<Use> uses = {
        {props.at(PrUseLogo).toBool(), props.at(PrLogo).toString(), "Fail to copy logo image"},
        {props.at(PrUseBack).toBool(), props.at(PrBack).toString(), "Fail to copy page background image"},
        {background.at(0).toBool(), background.at(1).toString(), "Fail to copy table background image"},
        {imageLink(NHome), link(NHome).at(LImage).toString(), "Fail to copy link to home image"},
        {imageLink(NNext), link(NNext).at(LImage).toString(), "Fail to copy link to next page image"},
        {imageLink(NPrev), link(NPrev).at(LImage).toString(), "Fail to copy link to previous page image"},
        {imageLink(NUp), link(NUp).at(LImage).toString(), "Fail to copy link to up level image"},
    };
    bool any = false;
    for (const Use &use : uses)
        any = any || use.inUse;
    if (!any)
        return true;

    const QString folder = job.at(BaseFolder).toString() + supportFolderName() + separator();
    if (!DIREXIST(folder) && !CREATENESTEDDIRS(folder)) {
        ERRORMSG(owner, QStringLiteral("Fail to create support images directory"));
        return false;
    }
    for (const Use &use : uses) {
        if (!use.inUse)
            continue;
        const QString target = CHANGEFILEPATH(use.path, folder);
        // A file already in the support folder is its own copy (the user picked it there).
        const QString canonical = sys::canonicalPath(use.path);
        // Two empty canonical paths would compare equal and the copy would be skipped without a
        // word, so an empty one never counts as the same file.
        const bool same = !canonical.isEmpty() && canonical == sys::canonicalPath(target);
        if (!same && !SAFECOPY(use.path, target)) {
            ERRORMSG(owner, QString::fromLatin1(use.message));
            return false;
        }
    }
    return true;
}
