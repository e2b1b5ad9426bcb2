// Names of batch results: the target path of each source file, sequence numbers and extensions.
#pragma once

#include <QString>

// Naming rules of the output pages.
namespace NamingRule {
enum : int { Original = 1, AutoSuffix = 2, AutoPrefix = 3 };
}

// The target path of the source file in the output folder (put in front unchanged, so it ends
// with a separator): rule 2 names it suffix + sequence + the source's extension, rule 3
// sequence + prefix + extension, any other rule (and a source name without a point) keeps the
// name; then the extension of the format code (0 keeps it). Empty when the format code has no
// extension, or when the name would not be a plain file name inside the folder (a prefix or
// suffix holding a separator or "..", a source name "." or ".."): the batch skips such a file.
QString FINDNEWNAME(const QString &source, const QString &folder, long long rule, const QString &prefix,
                    const QString &suffix, long long format, long long sequence);

// The number in decimal, "0" in front up to four characters: 1 gives "0001", 12345 "12345".
QString NSEQ(long long number);

// The path with the lower-case extension of the format code (1 bmp, 2 gif, 3 jpg, 4 png, 5 pcx,
// 6 tif, 7 wmf, 8 emf, 9 tga) in place of the file name's own, or appended after a point when it
// has none; code 0 gives the path unchanged, any other code an empty string.
QString CHANGEFILEEXTENSION(const QString &path, long long format);
