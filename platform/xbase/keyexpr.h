// Index key expressions: character fields joined with "+".
#pragma once

#include "platform/xbase/dbftable.h"

#include <string>
#include <vector>

namespace xbase {

struct KeyExpression {
    std::vector<int> fields; // indexes into the table's fields
    int length = 0;

    // The key of a record: the bytes of its fields, one after another.
    std::string keyOf(const QByteArray &record, const QList<DbfField> &tableFields) const;
};

bool parseKeyExpression(const QString &text, const DbfTable &table, KeyExpression &out, QString *error);

} // namespace xbase
