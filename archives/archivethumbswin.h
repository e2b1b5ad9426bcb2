// ARCHIVETHUMBSWIN, the archive explorer's thumbnail grid: the explorer's grid showing archive
// records of one folder. A row's key is the record's FULLPATH (the folder followed by the file
// name), its caption the file name, and it carries the stored thumbnail, which is decoded
// instead of a file being read; the box is 80 x 80 and the cells carry the archive's context
// menu. Layout, paging, selection and the owner protocol are the base grid's.
#pragma once

#include "explorer/imagethumbswin.h"

class ARCHIVETHUMBSWIN : public IMAGETHUMBSWIN {
    Q_OBJECT
public:
    // One row as the explorer hands it over.
    struct Row {
        QString folder;
        QString fileName;
        bool selected = false;
        QByteArray stored;
    };
    static constexpr int Box = 80;

    explicit ARCHIVETHUMBSWIN(QWidget *owner);

    void CHANGEDATA(const std::vector<Row> &rows);
    using IMAGETHUMBSWIN::CHANGEDATA;
    void MOUSECLICKONIMAGE(const QString &key) override;
    gui::CommandMenu *contextMenuFor(QWidget *window) override;

protected:
    // Decodes the row's stored thumbnail instead of reading a file.
    ThumbLoader thumbnailLoader() const override;
    // From the stored thumbnail alone: the record's file may be on a medium that is not there.
    std::uint64_t thumbnailBytes(const ThumbJob &job) const override;
};
