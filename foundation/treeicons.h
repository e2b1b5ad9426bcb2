// The three pictures of the folder trees: the computer (root), a drive and a folder. Each class
// only loads the icon resource of its own name.
#pragma once

#include <QIcon>

class MYPCICON : public QIcon {
public:
    MYPCICON();
};

class DRIVEICON : public QIcon {
public:
    DRIVEICON();
};

class FOLDERICON : public QIcon {
public:
    FOLDERICON();
};
