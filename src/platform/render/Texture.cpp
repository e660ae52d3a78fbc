/*
 * Holds RGBA8 pictures in memory and fills them from PNG data. LoadAsset resolves a path and calls
 * LoadPNG, which reads the file and passes its bytes to FromPng; there the chunk structure, then
 * the size in the header, are checked before the pixels are decoded. Resizing, setting a pixel or
 * loading gives the texture a new version, by which users of the picture notice that it changed.
 */
#include "platform/render/Texture.h"

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>

#include "platform/app/Assets.h"
#include "platform/app/Debug.h"
#include "platform/app/FileRead.h"

namespace by {

namespace {
// One counter serves all textures, so a version handed out to one is not handed to another. It
// counts up from 1, which leaves 0 for a default-constructed texture that was never changed. Being
// atomic, it can be advanced from several threads.
std::atomic<uint64_t> g_textureClock{0};
uint8_t ToByte(float v) {
    // Adding 0.5 rounds to the nearest byte instead of cutting off: 0.5 gives 127.5 + 0.5 = 128.
    // The clamp keeps the result within 0 to 255.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

Texture::Texture(int w, int h, std::string n) : name(std::move(n)) {
    Resize(w, h);
}

void Texture::Changed() {
    version_ = ++g_textureClock;
}

void Texture::Resize(int w, int h) {
    // Negative sizes become 0, which leaves an empty picture.
    width_ = std::max(0, w);
    height_ = std::max(0, h);
    // The old contents are not kept, even when the size stays the same: every pixel becomes
    // transparent black. The cast widens the product before it can overflow an int.
    pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 0);
    Changed();
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    // Four bytes a pixel, row after row: in a picture 16 wide, pixel (3, 2) starts at byte (2 * 16
    // + 3) * 4 = 140.
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
    // Each call takes a new version, so for many pixels MutablePixels is the cheaper way in.
    Changed();
}

namespace {
uint32_t BigEndian32(const std::string& b, size_t at) {
    return static_cast<uint32_t>(static_cast<unsigned char>(b[at])) << 24 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 1])) << 16 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 2])) << 8 |
           static_cast<uint32_t>(static_cast<unsigned char>(b[at + 3]));
}
}  // namespace

std::string Texture::PngStructureProblem(const std::string& bytes) {
    // The decoder reads many formats; only PNG reaches it, and only with whole chunks, so a
    // damaged file is turned away before any of its parts is unpacked.
    static const char kSignature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 8 || bytes.compare(0, 8, kSignature, 8) != 0) return "not a PNG file";
    size_t at = 8;
    bool first = true, imageData = false;
    while (true) {
        // A chunk is a length, a type, the data and a checksum, 4 + 4 + 4 = 12 bytes besides its
        // data. The position never passes the end, so this subtraction cannot wrap.
        if (bytes.size() - at < 12) return "cut short";
        const uint32_t length = BigEndian32(bytes, at);
        const std::string type = bytes.substr(at + 4, 4);
        // Subtracting on the right avoids adding a length taken from the file to the position, a
        // sum that could overflow where size_t has 32 bits.
        if (length > bytes.size() - at - 12) return "cut short";
        if (first && (type != "IHDR" || length != 13)) return "no header first";
        if (type == "IDAT") {
            // An empty first data chunk gives the decoder nothing to copy into.
            if (length == 0 && !imageData) return "empty image data";
            imageData = true;
        }
        // The walk ends here, and bytes after the end chunk are not looked at. Checksums are not
        // compared, and other chunk types are stepped over.
        if (type == "IEND") return imageData ? "" : "no image data";
        first = false;
        // A header chunk at 8 with its 13 data bytes puts the next chunk at 8 + 12 + 13 = 33.
        at += 12 + static_cast<size_t>(length);
    }
}

std::shared_ptr<Texture> Texture::FromPng(const std::string& bytes, const std::string& name,
                                          std::string& error) {
    // An oversized file skips the walk and is refused below, where the size test comes first so
    // that the decoder is never called with it.
    if (bytes.size() <= kMaxPngBytes) {
        if (std::string problem = PngStructureProblem(bytes); !problem.empty()) {
            error = name + ": not a picture that can be read (" + problem + ")";
            return nullptr;
        }
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int size = static_cast<int>(bytes.size());
    int w = 0, h = 0, n = 0;
    // The size is checked before the pixels are unpacked: a 16384 x 16384 header alone would
    // ask for a gigabyte.
    if (bytes.size() > kMaxPngBytes || !stbi_info_from_memory(data, size, &w, &h, &n)) {
        error = name + ": not a picture that can be read";
        return nullptr;
    }
    if (w < 1 || h < 1 || w > kMaxSide || h > kMaxSide) {
        error = name + ": " + std::to_string(w) + " x " + std::to_string(h) +
                " pixels is more than " + std::to_string(kMaxSide) + " x " +
                std::to_string(kMaxSide);
        return nullptr;
    }
    // PNG rows run top to bottom; ours run bottom to top.
    stbi_set_flip_vertically_on_load_thread(1);
    // The last argument asks for four channels whatever the file holds, which makes the buffer
    // exactly w * h * 4 bytes, as the copy below expects.
    unsigned char* pixels = stbi_load_from_memory(data, size, &w, &h, &n, 4);
    if (!pixels) {
        error = name + ": not a picture that can be read";
        return nullptr;
    }
    auto tex = std::make_shared<Texture>(w, h, name);
    std::memcpy(tex->pixels_.data(), pixels, static_cast<size_t>(w) * h * 4);
    stbi_image_free(pixels);
    tex->Changed();
    return tex;
}

std::shared_ptr<Texture> Texture::LoadPNG(const std::string& path) {
    FileReadResult file = ReadRegularFile(path, kMaxPngBytes);
    if (!file.ok) {
        Debug::Log("texture load error: " + file.error);
        return nullptr;
    }
    std::string error;
    auto tex = FromPng(file.bytes, path, error);
    if (!tex) Debug::Log("texture load error: " + error);
    return tex;
}

std::shared_ptr<Texture> Texture::LoadAsset(const std::string& relative) {
    std::string p = Assets::Path(relative);
    if (p.empty()) return nullptr;
    auto t = LoadPNG(p);
    // FromPng named the texture after its full path; the relative name replaces it.
    if (t) t->name = relative;
    return t;
}

}  // namespace by
