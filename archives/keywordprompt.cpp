/*
 * Asks for a keyword through whichever prompt is present at compile time; both __has_include tests
 * must name the same header.
 */
#include "archives/keywordlist.h"

#if __has_include("archives/newkeywordwin.h")
#include "archives/newkeywordwin.h"
#else
#include "foundation/nameentry.h"
#endif

namespace archives {

bool promptKeyword(QWidget *owner, QString *keyword)
{
#if __has_include("archives/newkeywordwin.h")
    NEWKEYWORDWIN prompt(owner);
    if (prompt.showModal() != 1)
        return false;
    *keyword = prompt.KEYWORD();
#else
    QString word;
    if (!GETNAME(owner, QStringLiteral("Enter new keyword ..."), word))
        return false;
    *keyword = word.trimmed();
#endif
    // A cancelled prompt returns earlier and leaves keyword untouched.
    return !keyword->isEmpty();
}

} // namespace archives
