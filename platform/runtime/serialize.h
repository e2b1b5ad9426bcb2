// A stable, type-preserving byte encoding of a Value, for memo fields.
//
// Stored settings and archive records keep arrays in memo files written by earlier runs, so this
// encoding must never change meaning. A new encoding would get a new magic.
//
// Grammar (bytes; <n> is a decimal number written with ASCII digits and no sign or padding):
//
//   encoded  := "LV1" value                 the magic, then exactly one value, then nothing
//   value    := nil | integer | float | logical | string | date | array | bytes
//   nil      := "N"
//   integer  := "I" ["-"] <digits> ";"       a signed 64-bit integer
//   float    := "F" <text> ";"               a double in the shortest form that reads back
//                                             exactly ("1.5", "-2e-07", "inf", "-inf", "nan")
//   logical  := "T" | "L"                    true | false
//   string   := "S" <n> ":" <n bytes>        the UTF-8 bytes of the text; any byte may appear
//   date     := "D" <8 digits>               YYYYMMDD, or "D00000000" for the empty date
//   array    := "A" <n> ":" value{n}         n elements follow
//   bytes    := "B" <n> ":" <n bytes>        binary data, kept byte for byte
//
// The parser is strict: it accepts exactly this grammar, nests arrays at most maxDepth deep,
// never trusts a count beyond the bytes that remain, and evaluates nothing.
#pragma once

#include "platform/runtime/value.h"

#include <QByteArray>
#include <QString>

namespace rt {

constexpr int maxSerializedDepth = 64;

QByteArray serialize(const Value &value);

// Parses an encoded value. On any malformed, truncated, over-long or too deeply nested input it
// returns false, leaves value nil and sets error (when given) to a short reason.
bool deserialize(const QByteArray &bytes, Value &value, QString *error = nullptr);

// True when the bytes begin with the magic of this encoding.
bool looksSerialized(const QByteArray &bytes);

} // namespace rt
