// Test pictures made by rule, for the tests of every folder that works on RgbImage. Header-only:
// only the test programs that link the imaging library include it.
#pragma once

#include "platform/imaging/rgbimage.h"

#include <cstdint>

namespace testimages {

// A width x height picture whose pixels rule(x, y, p) fills, p being the pixel's R, G, B bytes.
template <typename Rule>
img::RgbImage byRule(int width, int height, Rule rule)
{
    img::RgbImage image = img::RgbImage::create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            rule(x, y, image.pixel(x, y));
    return image;
}

// Every pixel tells where it came from: red x, green y (both cut to a byte), blue the given value.
inline img::RgbImage labelled(int width, int height, uint8_t blue)
{
    return byRule(width, height, [blue](int x, int y, uint8_t *p) {
        p[0] = uint8_t(x);
        p[1] = uint8_t(y);
        p[2] = blue;
    });
}

// Every byte from the next state of a linear congruential generator: state * multiplier +
// increment, shifted right by shift. The same seed gives the same picture.
inline img::RgbImage generatedNoise(int width, int height, uint32_t seed, uint32_t multiplier, uint32_t increment,
                                    int shift)
{
    img::RgbImage image = img::RgbImage::create(width, height);
    uint32_t state = seed;
    for (size_t i = 0; i < image.byteSize(); ++i) {
        state = state * multiplier + increment;
        image.data()[i] = uint8_t(state >> shift);
    }
    return image;
}

// Numerical Recipes' generator, the top byte of each state.
inline img::RgbImage noise(int width, int height, uint32_t seed)
{
    return generatedNoise(width, height, seed, 1664525u, 1013904223u, 24);
}

// The C library's classic generator, bits 16 to 23 of each state.
inline img::RgbImage randNoise(int width, int height, uint32_t seed)
{
    return generatedNoise(width, height, seed, 1103515245u, 12345u, 16);
}

} // namespace testimages
