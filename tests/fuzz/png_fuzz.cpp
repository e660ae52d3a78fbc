// The PNG reader on any bytes: a picture within the size cap whose pixels fill it, or null.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/app/Debug.h"
#include "platform/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    by::TexturePtr t = by::Texture::FromPng(bytes, "fuzz.png", error);
    if (!t) return error.empty() ? (std::abort(), 0) : 0;
    if (t->width() < 1 || t->height() < 1 || t->width() > by::Texture::kMaxSide ||
        t->height() > by::Texture::kMaxSide)
        std::abort();
    if (t->pixels().size() != static_cast<size_t>(t->width()) * t->height() * 4) std::abort();
    return 0;
}
