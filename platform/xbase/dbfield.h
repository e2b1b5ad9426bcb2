// One field of a table's structure, as given to create a table and as read back.
#pragma once

#include <QChar>
#include <QList>
#include <QString>

namespace xbase {

struct DbField {
    QString name;     // upper case, at most 10 characters
    QChar type;       // 'C', 'N', 'D', 'L' or 'M'
    int length = 0;   // bytes in the record; 0 for D and M takes the standard width
    int decimals = 0;

    bool operator==(const DbField &o) const
    {
        return name == o.name && type == o.type && length == o.length && decimals == o.decimals;
    }
};

using DbStructure = QList<DbField>;

} // namespace xbase
