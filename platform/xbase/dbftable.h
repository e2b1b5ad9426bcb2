// The DBF file: header, field descriptors and fixed-length records (FoxPro layout).
#pragma once

#include "platform/xbase/dbfield.h"
#include "platform/xbase/rawfile.h"

#include <QByteArray>
#include <QString>

namespace xbase {

struct DbfField {
    DbField def;
    int offset = 0; // from the start of the record, the deletion flag being byte 0
};

class DbfTable {
public:
    // Normalises a structure (upper-case names, standard widths) and checks it.
    static bool normalise(DbStructure &fields, QString *error);
    // Writes a new, empty table file (replacing any file of that name).
    static bool create(const QString &path, const DbStructure &fields, QString *error);

    bool open(const QString &path, bool writable, QString *error);
    void close()
    {
        file_.close();
        sizeChecked_ = false;
    }
    bool isOpen() const { return file_.isOpen(); }
    RawFile &file() { return file_; }

    const QList<DbfField> &fields() const { return fields_; }
    int fieldIndex(const QString &name) const; // -1 when absent; names compared case-insensitively
    bool hasMemo() const;
    int recordLength() const { return recordLength_; }
    uint32_t recordCount() const { return recordCount_; }

    // Re-reads the record count that another process may have changed. False when the file no
    // longer holds that many records (checked whenever the count is not the one last checked or
    // written here).
    bool refreshCount(QString *error);
    // The number of whole records the file holds after its header, whatever the count says.
    uint32_t wholeRecords() const;
    // Counts whole records found past the header's count again (writing the count), so that no
    // append writes over them; notice tells what was repaired. Only under the table lock.
    bool recoverCount(QString *notice, QString *error);
    bool readRecord(uint32_t recno, QByteArray &record, QString *error) const;
    bool writeRecord(uint32_t recno, const QByteArray &record, QString *error);
    // Appends a record after the last one, writes the new count and the end-of-file mark.
    bool appendRecord(const QByteArray &record, uint32_t *recno, QString *error);
    // Sets or clears the "has structural index" flag of the header.
    bool setIndexFlag(bool on);
    QByteArray blankRecord() const;

private:
    bool writeDate();

    RawFile file_;
    QList<DbfField> fields_;
    int headerLength_ = 0;
    int recordLength_ = 0;
    uint32_t recordCount_ = 0;
    bool sizeChecked_ = false; // the file was seen to hold recordCount_ records
    unsigned char flags_ = 0;
};

} // namespace xbase
