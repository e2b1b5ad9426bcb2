// The program's pictures, each a class of the resource's name whose constructor only loads it.
// Bitmaps and strips come from ":/bitmaps", icons from ":/icons", pointers from ":/cursors".
// The main window's icon is "_LUMETRA" in the resources; the class drops the leading underscore,
// which C++ reserves.
#pragma once

#include <QCursor>
#include <QIcon>
#include <QPixmap>

namespace res {

// A picture of ":/<folder>/<name>" (.svg or .png); null when the resource is missing.
QPixmap loadPicture(const QString &folder, const QString &name);

class Bitmap : public QPixmap {
protected:
    explicit Bitmap(const char *name);
};

class Icon : public QIcon {
protected:
    explicit Icon(const char *name);
};

class Pointer : public QCursor {
protected:
    explicit Pointer(const char *name); // hot spot at the top-left pixel
};

// Image strips of the tool bars; IMAGECOUNT images side by side.
class MAINRIBBON : public Bitmap {
public:
    MAINRIBBON() : Bitmap("MAINRIBBON") {}
    int IMAGECOUNT() const { return 8; }
};
class EXRIBBON : public Bitmap {
public:
    EXRIBBON() : Bitmap("EXRIBBON") {}
    int IMAGECOUNT() const { return 15; }
};
class EDITORRIBBON : public Bitmap {
public:
    EDITORRIBBON() : Bitmap("EDITORRIBBON") {}
};

#define LUMETRA_RESOURCE_CLASS(Name, Base) \
    class Name : public Base {             \
    public:                                \
        Name() : Base(#Name) {}            \
    };

LUMETRA_RESOURCE_CLASS(CLOSEBT, Bitmap)
LUMETRA_RESOURCE_CLASS(VWS, Bitmap)
LUMETRA_RESOURCE_CLASS(LEFTDARROW, Bitmap)
LUMETRA_RESOURCE_CLASS(LEFTSARROW, Bitmap)
LUMETRA_RESOURCE_CLASS(RIGHTDARROW, Bitmap)
LUMETRA_RESOURCE_CLASS(RIGHTSARROW, Bitmap)

LUMETRA_RESOURCE_CLASS(EDITORICON, Icon)
LUMETRA_RESOURCE_CLASS(IMAGEBROWSERICON, Icon)
LUMETRA_RESOURCE_CLASS(BATCHEDITICON, Icon)
LUMETRA_RESOURCE_CLASS(HTMLICON, Icon)
LUMETRA_RESOURCE_CLASS(WIZARDICON, Icon)
LUMETRA_RESOURCE_CLASS(ARCHIVEICON, Icon)
LUMETRA_RESOURCE_CLASS(CDICON, Icon)
LUMETRA_RESOURCE_CLASS(FIXEDMEDIAICON, Icon)
LUMETRA_RESOURCE_CLASS(REMOTEICON, Icon)
LUMETRA_RESOURCE_CLASS(REMOVABLEICON, Icon)

LUMETRA_RESOURCE_CLASS(POINTER1, Pointer)
LUMETRA_RESOURCE_CLASS(POINTER3, Pointer)

#undef LUMETRA_RESOURCE_CLASS

class LUMETRA : public Icon {
public:
    LUMETRA() : Icon("_LUMETRA") {}
};

} // namespace res
