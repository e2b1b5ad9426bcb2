/*
 * Each constructor hands its own SVG resource path to the QIcon base class.
 */
#include "foundation/treeicons.h"

MYPCICON::MYPCICON() : QIcon(QStringLiteral(":/icons/MYPCICON.svg")) {}
DRIVEICON::DRIVEICON() : QIcon(QStringLiteral(":/icons/DRIVEICON.svg")) {}
FOLDERICON::FOLDERICON() : QIcon(QStringLiteral(":/icons/FOLDERICON.svg")) {}
