#include "heif_decoder/icc_primaries.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

using Xyz = std::array<double, 3>;
using Colorants = std::array<Xyz, 3>; // red, green, blue

struct KnownPrimaries
{
    int code;
    Colorants colorants;
};

// The colorants the standard profiles give, adapted to D50 with the Bradford transform.
constexpr std::array<KnownPrimaries, 2> KNOWN = {{
    {1, {{{0.4361, 0.2225, 0.0139}, {0.3851, 0.7169, 0.0971}, {0.1431, 0.0606, 0.7141}}}},
    {12, {{{0.5151, 0.2412, -0.0011}, {0.2919, 0.6922, 0.0419}, {0.1571, 0.0666, 0.7841}}}},
}};

// Profiles round their colorants to 16 fractional bits and differ a little in adaptation.
constexpr double TOLERANCE = 0.003;
constexpr std::size_t HEADER_SIZE = 128;
constexpr std::size_t TAG_ENTRY_SIZE = 12;
constexpr std::size_t XYZ_TAG_SIZE = 20;
constexpr int UNKNOWN = 2;

std::uint32_t read_u32(const unsigned char *at)
{
    return (std::uint32_t(at[0]) << 24) | (std::uint32_t(at[1]) << 16) |
           (std::uint32_t(at[2]) << 8) | std::uint32_t(at[3]);
}

double read_s15_fixed16(const unsigned char *at)
{
    return static_cast<std::int32_t>(read_u32(at)) / 65536.0;
}

constexpr std::uint32_t signature(const char (&text)[5])
{
    return (std::uint32_t(text[0]) << 24) | (std::uint32_t(text[1]) << 16) |
           (std::uint32_t(text[2]) << 8) | std::uint32_t(text[3]);
}

std::optional<Xyz> xyz_tag(const unsigned char *profile, std::size_t size, std::uint32_t tag)
{
    if (size < HEADER_SIZE + 4)
        return std::nullopt;
    const std::uint32_t count = read_u32(profile + HEADER_SIZE);
    if (count > (size - HEADER_SIZE - 4) / TAG_ENTRY_SIZE)
        return std::nullopt;
    for (std::uint32_t i = 0; i < count; ++i) {
        const unsigned char *entry = profile + HEADER_SIZE + 4 + i * TAG_ENTRY_SIZE;
        const std::uint32_t offset = read_u32(entry + 4);
        if (read_u32(entry) != tag || offset > size || size - offset < XYZ_TAG_SIZE)
            continue;
        const unsigned char *data = profile + offset;
        if (read_u32(data) != signature("XYZ "))
            return std::nullopt;
        return Xyz{
            read_s15_fixed16(data + 8), read_s15_fixed16(data + 12), read_s15_fixed16(data + 16)};
    }
    return std::nullopt;
}

bool near(const Colorants &a, const Colorants &b)
{
    for (std::size_t c = 0; c < a.size(); ++c) {
        for (std::size_t i = 0; i < a[c].size(); ++i) {
            if (std::abs(a[c][i] - b[c][i]) > TOLERANCE)
                return false;
        }
    }
    return true;
}

} // namespace

int icc_primaries_code(const unsigned char *profile, std::size_t size)
{
    const auto red = xyz_tag(profile, size, signature("rXYZ"));
    const auto green = xyz_tag(profile, size, signature("gXYZ"));
    const auto blue = xyz_tag(profile, size, signature("bXYZ"));
    if (!red || !green || !blue)
        return UNKNOWN;
    const Colorants found{*red, *green, *blue};
    for (const KnownPrimaries &known : KNOWN) {
        if (near(found, known.colorants))
            return known.code;
    }
    return UNKNOWN;
}
