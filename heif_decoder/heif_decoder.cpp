// Decodes the primary picture of a HEIF file (HEIC, AVIF) into a PAM or PPM file, as its own
// process, so that a decoder that fails on a broken or hostile file takes only itself down.
//
//   tavimo-heif-decoder --describe PICTURE
//       prints the picture's colour to standard error: "colour primaries=P transfer=T", the
//       codes of ITU-T H.273, taken from its nclx profile or recognised from its ICC profile.
//   tavimo-heif-decoder [--preview SIZE] PICTURE OUTPUT
//       writes the picture turned and mirrored as the file says, in RGB made with the file's
//       own matrix and range: a PAM at the picture's own depth (8 or 16 bits) with its
//       transparency, or, with --preview, an 8-bit PPM of the smallest stored thumbnail that is
//       at least SIZE pixels on its longer side (else the picture itself).
//
// Ends with 0 on success, 1 when the picture cannot be read or written, 2 for wrong arguments.

#include "heif_decoder/icc_primaries.h"

#include <libheif/heif.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int EXIT_UNREADABLE = 1;
constexpr int EXIT_USAGE = 2;
// H.273's code for values a file does not give.
constexpr int UNSPECIFIED = 2;
constexpr int SRGB_TRANSFER = 13;

struct ContextFree
{
    void operator()(heif_context *context) const { heif_context_free(context); }
};
struct HandleFree
{
    void operator()(heif_image_handle *handle) const { heif_image_handle_release(handle); }
};
struct ImageFree
{
    void operator()(heif_image *image) const { heif_image_release(image); }
};
using Context = std::unique_ptr<heif_context, ContextFree>;
using Handle = std::unique_ptr<heif_image_handle, HandleFree>;
using Image = std::unique_ptr<heif_image, ImageFree>;

bool failed(const heif_error &error, const char *what)
{
    if (error.code == heif_error_Ok)
        return false;
    std::fprintf(stderr, "%s: %s\n", what, error.message);
    return true;
}

Handle primary_picture(const Context &context, const char *path)
{
    if (failed(heif_context_read_from_file(context.get(), path, nullptr), "cannot read"))
        return nullptr;
    heif_image_handle *handle = nullptr;
    if (failed(heif_context_get_primary_image_handle(context.get(), &handle), "no picture"))
        return nullptr;
    return Handle(handle);
}

struct Colour
{
    int primaries = UNSPECIFIED;
    int transfer = UNSPECIFIED;
};

Colour icc_colour(const heif_image_handle *handle)
{
    std::vector<unsigned char> profile(heif_image_handle_get_raw_color_profile_size(handle));
    if (profile.empty() ||
        heif_image_handle_get_raw_color_profile(handle, profile.data()).code != heif_error_Ok)
        return {};
    const int primaries = icc_primaries_code(profile.data(), profile.size());
    // Both profiles it recognises use the sRGB curve.
    return {primaries, primaries == UNSPECIFIED ? UNSPECIFIED : SRGB_TRANSFER};
}

Colour picture_colour(const heif_image_handle *handle)
{
    heif_color_profile_nclx *nclx = nullptr;
    if (heif_image_handle_get_nclx_color_profile(handle, &nclx).code == heif_error_Ok && nclx) {
        const Colour colour{nclx->color_primaries, nclx->transfer_characteristics};
        heif_nclx_color_profile_free(nclx);
        return colour;
    }
    return icc_colour(handle);
}

int describe(const char *path)
{
    const Context context(heif_context_alloc());
    const Handle handle = primary_picture(context, path);
    if (!handle)
        return EXIT_UNREADABLE;
    const Colour colour = picture_colour(handle.get());
    std::fprintf(stderr, "colour primaries=%d transfer=%d\n", colour.primaries, colour.transfer);
    // The decoded picture keeps its alpha channel: the plan puts it onto the fill.
    if (heif_image_handle_has_alpha_channel(handle.get()))
        std::fputs("transparent\n", stderr);
    return EXIT_SUCCESS;
}

// The smallest stored thumbnail with a longer side of at least `size`, else the picture.
Handle preview_picture(Handle picture, int size)
{
    std::vector<heif_item_id> ids(heif_image_handle_get_number_of_thumbnails(picture.get()));
    heif_image_handle_get_list_of_thumbnail_IDs(
        picture.get(), ids.data(), static_cast<int>(ids.size()));
    Handle best;
    for (const heif_item_id id : ids) {
        heif_image_handle *thumbnail = nullptr;
        if (heif_image_handle_get_thumbnail(picture.get(), id, &thumbnail).code != heif_error_Ok)
            continue;
        Handle candidate(thumbnail);
        const auto longer = [](const Handle &h) {
            return std::max(heif_image_handle_get_width(h.get()),
                            heif_image_handle_get_height(h.get()));
        };
        if (longer(candidate) >= size && (!best || longer(candidate) < longer(best)))
            best = std::move(candidate);
    }
    return best ? std::move(best) : std::move(picture);
}

struct Layout
{
    heif_chroma chroma;
    int channels;
    int bytes_per_sample;
};

Layout output_layout(const heif_image_handle *handle, bool preview)
{
    const bool alpha = !preview && heif_image_handle_has_alpha_channel(handle);
    const bool deep = !preview && heif_image_handle_get_luma_bits_per_pixel(handle) > 8;
    if (deep)
        return {alpha ? heif_chroma_interleaved_RRGGBBAA_BE : heif_chroma_interleaved_RRGGBB_BE,
                alpha ? 4 : 3,
                2};
    return {alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, alpha ? 4 : 3, 1};
}

std::string file_header(int width, int height, const Layout &layout, bool preview)
{
    const int maximum = layout.bytes_per_sample == 2 ? 65535 : 255;
    if (preview)
        return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    return "P7\nWIDTH " + std::to_string(width) + "\nHEIGHT " + std::to_string(height) +
           "\nDEPTH " + std::to_string(layout.channels) + "\nMAXVAL " + std::to_string(maximum) +
           "\nTUPLTYPE " + (layout.channels == 4 ? "RGB_ALPHA" : "RGB") + "\nENDHDR\n";
}

// libheif's samples of more than 8 bits fill only their low bits: they are widened to 16.
void widen_row(unsigned char *row, size_t samples, int bits)
{
    for (size_t i = 0; i < samples; ++i) {
        const unsigned value = (unsigned(row[2 * i]) << 8) | row[2 * i + 1];
        const unsigned wide = (value << (16 - bits)) | (value >> (2 * bits - 16));
        row[2 * i] = static_cast<unsigned char>(wide >> 8);
        row[2 * i + 1] = static_cast<unsigned char>(wide & 0xff);
    }
}

bool write_picture(const heif_image *image, const Layout &layout, bool preview, const char *out)
{
    const int width = heif_image_get_width(image, heif_channel_interleaved);
    const int height = heif_image_get_height(image, heif_channel_interleaved);
    const int bits = heif_image_get_bits_per_pixel_range(image, heif_channel_interleaved);
    int stride = 0;
    const uint8_t *plane = heif_image_get_plane_readonly(image, heif_channel_interleaved, &stride);
    if (!plane)
        return false;
    std::FILE *file = std::fopen(out, "wb");
    if (!file)
        return false;
    const std::string header = file_header(width, height, layout, preview);
    bool good = std::fwrite(header.data(), 1, header.size(), file) == header.size();
    const size_t row_bytes = size_t(width) * layout.channels * layout.bytes_per_sample;
    std::vector<unsigned char> row(row_bytes);
    for (int y = 0; good && y < height; ++y) {
        std::memcpy(row.data(), plane + size_t(y) * stride, row_bytes);
        if (layout.bytes_per_sample == 2 && bits > 8 && bits < 16)
            widen_row(row.data(), row_bytes / 2, bits);
        good = std::fwrite(row.data(), 1, row_bytes, file) == row_bytes;
    }
    return std::fclose(file) == 0 && good;
}

int decode(const char *path, const char *out, int preview_size)
{
    const Context context(heif_context_alloc());
    Handle handle = primary_picture(context, path);
    if (!handle)
        return EXIT_UNREADABLE;
    const bool preview = preview_size > 0;
    if (preview)
        handle = preview_picture(std::move(handle), preview_size);
    const Layout layout = output_layout(handle.get(), preview);
    heif_image *decoded = nullptr;
    if (failed(
            heif_decode_image(handle.get(), &decoded, heif_colorspace_RGB, layout.chroma, nullptr),
            "cannot decode"))
        return EXIT_UNREADABLE;
    const Image image(decoded);
    if (!write_picture(image.get(), layout, preview, out)) {
        std::fprintf(stderr, "cannot write %s: %s\n", out, std::strerror(errno));
        return EXIT_UNREADABLE;
    }
    return EXIT_SUCCESS;
}

int usage()
{
    std::fputs("usage: tavimo-heif-decoder --describe PICTURE\n"
               "       tavimo-heif-decoder [--preview SIZE] PICTURE OUTPUT\n",
               stderr);
    return EXIT_USAGE;
}

} // namespace

int main(int argc, char **argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "--describe")
        return describe(argv[2]);
    if (args.size() == 2)
        return decode(argv[1], argv[2], 0);
    if (args.size() == 4 && args[0] == "--preview") {
        const int size = std::atoi(argv[2]);
        return size > 0 ? decode(argv[3], argv[4], size) : usage();
    }
    return usage();
}
