#include "shell/app.h"
#include "platform/runtime/workpool.h"

#include <QApplication>

int main(int argc, char **argv)
{
    rt::shareAllocatorArenas();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvan"));
    QApplication::setApplicationName(QStringLiteral("Lumetra"));
    APP lumetra;
    return lumetra.START();
}
