#pragma once

#include <cstddef>

// The H.273 colour primaries an ICC profile's colorants (its rXYZ, gXYZ and bXYZ tags, adapted
// to D50) are: 1 for sRGB and BT.709, 12 for Display P3, else 2 (not known).
int icc_primaries_code(const unsigned char *profile, std::size_t size);
