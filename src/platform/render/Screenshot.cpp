/*
 * Turns a bottom-up RGBA picture into a PNG, writes it to disk and finds a free file name.
 * WritePng builds on EncodePng, whose empty string stands for both an empty picture and a failed
 * encoding.
 */
#include "platform/render/Screenshot.h"

#include <stb_image_write.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/app/FileWrite.h"
#include "platform/render/Texture.h"

namespace by {

std::string EncodePng(const Texture& picture) {
    int w = picture.width(), h = picture.height();
    if (w <= 0 || h <= 0) return "";
    const size_t row = static_cast<size_t>(w) * 4;
    std::vector<unsigned char> flipped(row * h);
    // The rows are copied in reverse: with h = 3, output row 0 comes from source row 2, row 1 from
    // row 1 and row 2 from row 0.
    for (int y = 0; y < h; ++y)
        std::memcpy(&flipped[y * row], &picture.pixels()[(h - 1 - y) * row], row);
    std::string out;
    // The encoder hands its output to this callback, which adds to the string passed as context,
    // so it works however many pieces arrive.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &out, w, h, 4, flipped.data(), static_cast<int>(row)))
        return "";
    return out;
}

bool WritePng(const Texture& picture, const std::string& path, std::string* error) {
    std::string why;
    std::string png = EncodePng(picture);
    if (png.empty())
        why = "nothing to write";
    else
        why = WriteFileAtomically(path, png);
    // The caller's error is overwritten on success too, with an empty string.
    if (error) *error = why;
    return why.empty();
}

std::string NextScreenshotPath(const std::string& folder) {
    // Counting starts at 1, so a gap is filled first: with 0001 and 0003 present the result is
    // 0002. Past 9999 the number simply grows to five digits.
    for (int n = 1;; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "screenshot-%04d.png", n);
        std::filesystem::path p = std::filesystem::path(folder) / name;
        // With an error code exists does not throw; a folder that cannot be examined yields false,
        // so the name being tried is returned.
        std::error_code ec;
        if (!std::filesystem::exists(p, ec)) return p.string();
    }
}

}  // namespace by
