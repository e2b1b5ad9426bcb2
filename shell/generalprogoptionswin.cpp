#include "shell/generalprogoptionswin.h"

#include "foundation/settings.h"

#include <QButtonGroup>
#include <QRadioButton>

#include <algorithm>

namespace {

const QString section = QStringLiteral("General Options");

// The start buttons in the order of their codes 1 to 6.
const char *const startButtons[] = {"SHELL", "IMAGEEXPLORER", "BATCHEDITOR", "HTML", "ARCHIVIST", "WIZARDS"};
const char *const folderButtons[] = {"ONDEMAND", "BEGINING"};

// The buttons of a group, in the order of their codes.
template <size_t N>
QButtonGroup *makeGroup(gui::Dialog *dialog, const char *const (&names)[N])
{
    auto *group = new QButtonGroup(dialog);
    for (size_t i = 0; i < N; ++i) {
        if (auto *b = dialog->control<QRadioButton>(QLatin1String(names[i])))
            group->addButton(b, int(i) + 1);
    }
    return group;
}

// Checks the button of the code; any other code leaves the whole group unchecked, which an
// exclusive group allows only while its exclusivity is off.
void checkCode(QButtonGroup *group, int code)
{
    if (QAbstractButton *b = group->button(code)) {
        b->setChecked(true);
        return;
    }
    group->setExclusive(false);
    for (QAbstractButton *b : group->buttons())
        b->setChecked(false);
    group->setExclusive(true);
}

int checkedCode(const QButtonGroup *group)
{
    return std::max(group->checkedId(), 0);
}

} // namespace

GENERALPROGOPTIONSWIN::GENERALPROGOPTIONSWIN(QWidget *owner)
    : gui::Dialog(QStringLiteral("GENERALPROGOPTIONSWIN"), owner),
      startGroup_(makeGroup(this, startButtons)),
      folderGroup_(makeGroup(this, folderButtons))
{
    POSTINIT();
}

void GENERALPROGOPTIONSWIN::POSTINIT()
{
    checkCode(startGroup_, GETINTFROMREG(section, QStringLiteral("Load")));
    checkCode(folderGroup_, GETINTFROMREG(section, QStringLiteral("Folders")));
}

int GENERALPROGOPTIONSWIN::LOADONINIT() const
{
    const int code = checkedCode(startGroup_);
    return code == 0 ? 1 : code;
}

int GENERALPROGOPTIONSWIN::LOADONDEMAND() const
{
    const int code = checkedCode(folderGroup_);
    return code == 0 ? 1 : code;
}

void GENERALPROGOPTIONSWIN::PBOK()
{
    ORVAN_SETRTREGINT(section, QStringLiteral("Load"), LOADONINIT());
    ORVAN_SETRTREGINT(section, QStringLiteral("Folders"), LOADONDEMAND());
    closeWith(1);
}

void GENERALPROGOPTIONSWIN::PBCANCEL()
{
    closeWith(-1);
}
