// Helpers shared by the imaging tests: test pictures, in-memory encoding and decoding, and
// decoding through ImageMagick and libvips for comparison.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace imagingtest {

// A picture with smooth gradients and sharp edges; distinct colours are many unless limited.
img::RgbImage pattern(int width, int height);
// Gradients only, what a lossy codec keeps well.
img::RgbImage smooth(int width, int height);
// The same kind of picture limited to at most `colours` distinct colours.
img::RgbImage fewColours(int width, int height, int colours);

// Writes with our writer of the format code (1..9), to memory.
QByteArray encode(int format, const img::RgbImage &image);
// Reads with our readers, by content.
img::RgbImage decode(const QByteArray &bytes);

// A fresh folder for the files of one test program.
QString tempPath(const QString &name);
bool save(const QString &path, const QByteArray &bytes);

// Pixels and size of the first frame as ImageMagick decodes it (8-bit RGB); extra arguments go
// before the output (e.g. "-background", "white", "-flatten").
img::RgbImage magickDecode(const QString &path, const QStringList &extra = {});
// Size as identify reports it, or an empty size.
bool magickIdentify(const QString &path, int &width, int &height);
// Pixels as libvips decodes them (through a binary PPM).
img::RgbImage vipsDecode(const QString &path);
// Runs convert with the arguments; true on exit code 0.
bool convert(const QStringList &args);

// A binary PPM (P6, maxval 255) and back; a null image for anything else.
img::RgbImage parsePpm(const QByteArray &data);
QByteArray ppmBytes(const img::RgbImage &image);

// Largest difference of one channel of one pixel; -1 when the sizes differ.
int maxDifference(const img::RgbImage &a, const img::RgbImage &b);
double meanDifference(const img::RgbImage &a, const img::RgbImage &b);

} // namespace imagingtest
