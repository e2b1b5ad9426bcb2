// Conversion between runtime values and the bytes of a field in a record (non-memo fields).
#pragma once

#include "platform/runtime/value.h"
#include "platform/xbase/dbfield.h"

#include <QByteArray>

namespace xbase {

// The UTF-8 bytes of text cut to at most width bytes without splitting a character, then
// padded with blanks to width.
QByteArray fitText(const QString &text, int width);

// Encodes value into exactly field.length bytes. Nil gives a blank field. Fails (with a reason)
// on a value of the wrong type or a number that does not fit the width.
bool encodeField(const DbField &field, const rt::Value &value, QByteArray &bytes, QString *error);

// Decodes the bytes of one field: C string (blanks kept), N integer or float, D date, L logical.
rt::Value decodeField(const DbField &field, const char *bytes);

} // namespace xbase
