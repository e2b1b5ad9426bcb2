/*
 * Packs and unpacks colours, writes them as hexadecimal text, looks up display texts by 1-based
 * code, and swaps or compares array elements. The packed form keeps red in the lowest byte while
 * HEXCOLOR writes red first, so the two show the components in opposite order. Codes out of range
 * give an empty text, and positions out of range leave the array as it was, without a message.
 */
#include "foundation/valuehelpers.h"

#include <array>

int RED(uint32_t packed) { return int(packed & 255u); }
int GREEN(uint32_t packed) { return int((packed >> 8) & 255u); }
int BLUE(uint32_t packed) { return int((packed >> 16) & 255u); }

QString REDFROMRGB(uint32_t packed) { return QString::number(RED(packed)); }
QString GREENFROMRGB(uint32_t packed) { return QString::number(GREEN(packed)); }
QString BLUEFROMRGB(uint32_t packed) { return QString::number(BLUE(packed)); }

uint32_t packRgb(int red, int green, int blue)
{
    // Masking each component first keeps an overflow out of its neighbour: 300 becomes 44 and -1
    // becomes 255.
    return uint32_t(red & 255) | (uint32_t(green & 255) << 8) | (uint32_t(blue & 255) << 16);
}

// 5 gives "05", 256 wraps to "00", and -1 gives "FF" through the unsigned conversion.
QString BYTE2HEX(int n)
{
    // The last two digits of the eight-digit hexadecimal form.
    return QString::number(uint32_t(n), 16).rightJustified(8, QLatin1Char('0')).right(2).toUpper();
}

QString HEXCOLOR(const rt::Value &triple)
{
    return BYTE2HEX(int(triple.at(0).toInt())) + BYTE2HEX(int(triple.at(1).toInt()))
           + BYTE2HEX(int(triple.at(2).toInt()));
}

QString GETALIGNDESC(long long code)
{
    static const std::array<const char *, 9> texts = {
        "Top - Left",    "Top - Center",    "Top - Right",
        "Middle - Left", "Middle - Center", "Middle - Right",
        "Bottom - Left", "Bottom - Center", "Bottom - Right",
    };
    if (code < 1 || code > 9)
        return {};
    // The codes run row by row: 6 reads index 5, "Middle - Right".
    return QString::fromLatin1(texts[size_t(code - 1)]);
}

QString GETRESIZETYPEDESC(long long type)
{
    static const std::array<const char *, 4> texts = {
        "Best fit - keep aspect ratio",
        "Fixed width - keep aspect ratio",
        "Fixed height - keep aspect ratio",
        "Stretch to fit",
    };
    if (type < 1 || type > 4)
        return {};
    return QString::fromLatin1(texts[size_t(type - 1)]);
}

rt::Value SWAPARRAYELEMENTS(rt::Value array, long long i, long long j)
{
    const qsizetype n = array.size();
    if (i >= 1 && j >= 1 && i <= n && j <= n) {
        const rt::Value a = array.at(i - 1);
        array.set(i - 1, array.at(j - 1));
        array.set(j - 1, a);
    }
    return array;
}

bool SAMEARRAYS(const rt::Value &a, const rt::Value &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype k = 0; k < a.size(); ++k)
        if (!a.at(k).exactlyEquals(b.at(k)))
            return false;
    return true;
}
