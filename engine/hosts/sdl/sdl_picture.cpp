#include "engine/hosts/sdl/sdl_picture.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/hosts/sdl/sdl_jpeg.h"
#include "engine/platform/platform.h"

namespace engine {

Picture DecodePictureWithSdl(std::string_view bytes, PictureSizeLimit limit) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    SDL_Surface* rgba = nullptr;
#ifndef __EMSCRIPTEN__
    if (bytes.size() >= 2 && uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xD8) {
        // libjpeg itself, so that the size checked is the one decoded and the work is bounded.
        std::string problem;
        rgba = DecodeJpegSurface(bytes, problem);
        if (!rgba) return MakeRefusedPicture(problem);
    }
#endif
    if (!rgba) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (!rw) return nullptr;
        rgba = IMG_Load_RW(rw, 1);
        if (!rgba) return nullptr;
    }
    // RGBA32 is R, G, B, A in memory whatever the byte order, which is what PictureData holds.
    // PNGs with alpha usually come that way already: no second full-size copy then.
    if (rgba->format->format != SDL_PIXELFORMAT_RGBA32) {
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rgba);
        if (!converted) return nullptr;
        rgba = converted;
    }
    int width = rgba->w, height = rgba->h;
    FitPictureSize(width, height, limit);
    auto picture = std::make_shared<PictureData>();
    picture->width = width;
    picture->height = height;
    picture->generation = NextPictureGeneration();
    bool ok = true;
    if (width != rgba->w || height != rgba->h) {
        picture->rgba.resize(static_cast<size_t>(width) * height * 4);
        // Scaled straight into the picture's pixels, so the full size never exists twice.
        SDL_Surface* into = SDL_CreateRGBSurfaceWithFormatFrom(picture->rgba.data(), width, height, 32, width * 4,
                                                               SDL_PIXELFORMAT_RGBA32);
        ok = into && SDL_SoftStretchLinear(rgba, nullptr, into, nullptr) == 0;
        if (into) SDL_FreeSurface(into);
    } else {
        // Appended row by row: zeroing the buffer first would only be overwritten.
        SDL_LockSurface(rgba);
        const auto* src = static_cast<const uint8_t*>(rgba->pixels);
        const size_t row = static_cast<size_t>(rgba->w) * 4;
        picture->rgba.reserve(row * rgba->h);
        for (int y = 0; y < rgba->h; ++y) {
            const uint8_t* from = src + static_cast<size_t>(y) * rgba->pitch;
            picture->rgba.insert(picture->rgba.end(), from, from + row);
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return ok ? picture : nullptr;
}

void InstallSdlPictureDecoder() {
    SetPictureDecoder(&DecodePictureWithSdl);
    SetPictureThreadCleanup([] { SDL_TLSCleanup(); });
}

bool SavePicturePng(const PictureData& picture, const std::string& path) {
    if (picture.width <= 0 || picture.height <= 0 || picture.rgba.size() < static_cast<size_t>(picture.width) * picture.height * 4)
        return false;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(picture.rgba.data()), picture.width, picture.height,
                                                        32, picture.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
