/*
 * Sets up the allocator and the memory figure before Qt starts, then runs lumetra, which is
 * declared after app and so destroyed before it.
 */
#include "shell/app.h"
#include "platform/runtime/jobrunner.h"
#include "platform/runtime/workpool.h"
#include "platform/system/memoryfigures.h"

#include <QApplication>

int main(int argc, char **argv)
{
    rt::shareAllocatorArenas();
    rt::setMachineMemory(sys::physicalMemory());
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvan"));
    QApplication::setApplicationName(QStringLiteral("Lumetra"));
    APP lumetra;
    return lumetra.START();
}
