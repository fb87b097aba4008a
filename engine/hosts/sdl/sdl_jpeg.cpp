#include "engine/hosts/sdl/sdl_jpeg.h"

#ifndef __EMSCRIPTEN__

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t first
#include <cstring>
#include <memory>

#include <jpeglib.h>

#include "engine/platform/file_access.h"

namespace engine {
namespace {

enum class Stop { None, Error, Scans, Time };

struct Guard {
    jpeg_error_mgr err{};
    jpeg_progress_mgr progress{};
    std::jmp_buf jump{};
    Stop stop = Stop::None;
    char message[JMSG_LENGTH_MAX] = {};
    int maxScans = 0;
    std::chrono::steady_clock::time_point deadline;
    SDL_Surface* surface = nullptr;
};

Guard& GuardOf(j_common_ptr cinfo) {
    // `err` is the first member, so the error manager's address is the guard's.
    return *reinterpret_cast<Guard*>(cinfo->err);
}

[[noreturn]] void OnError(j_common_ptr cinfo) {
    Guard& g = GuardOf(cinfo);
    (*cinfo->err->format_message)(cinfo, g.message);
    g.stop = Stop::Error;
    std::longjmp(g.jump, 1);
}

// Warnings (extraneous bytes, a bogus progression) are libjpeg carrying on; nothing is printed.
void OnMessage(j_common_ptr, int) {}

// Called by libjpeg at every row of every scan it takes in: where a file that repeats its scans
// is stopped, long before it could hold the game.
void OnProgress(j_common_ptr cinfo) {
    Guard& g = GuardOf(cinfo);
    auto* d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->input_scan_number > g.maxScans) g.stop = Stop::Scans;
    else if (std::chrono::steady_clock::now() > g.deadline) g.stop = Stop::Time;
    if (g.stop != Stop::None) std::longjmp(g.jump, 1);
}

std::string TooLarge(long width, long height) {
    return "is " + std::to_string(width) + " x " + std::to_string(height) + " pixels, over the limit of " +
           std::to_string(kMaxPicturePixels / 1000000) + " million pixels (at most " + std::to_string(kMaxPictureSide) +
           " on a side)";
}

}  // namespace

SDL_Surface* DecodeJpegSurface(std::string_view bytes, std::string& problem) {
    if (bytes.empty() || bytes.size() > kMaxPictureFileBytes) {
        problem = "is not a JPEG file of a size that can be read";
        return nullptr;
    }
    // What the jump comes back to is made before setjmp, and what changes after it lives on the
    // heap, never in this frame's registers: locals changed after setjmp are unknown after a jump.
    auto held = std::make_unique<jpeg_decompress_struct>();
    auto owned = std::make_unique<Guard>();
    jpeg_decompress_struct& cinfo = *held;
    Guard& guard = *owned;
    cinfo.err = jpeg_std_error(&guard.err);
    guard.err.error_exit = OnError;
    guard.err.emit_message = OnMessage;
    if (setjmp(guard.jump)) {
        switch (guard.stop) {
            case Stop::Scans: problem = "takes more than " + std::to_string(guard.maxScans) + " scans to decode"; break;
            case Stop::Time: problem = "takes longer than the time a picture may take to decode"; break;
            default: problem = std::string("cannot be decoded (") + guard.message + ")"; break;
        }
        if (guard.surface) SDL_FreeSurface(guard.surface);
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    jpeg_create_decompress(&cinfo);
    // libjpeg's own working memory (the coefficients a progressive file keeps) is bounded too:
    // a 4096 x 4096 picture in full colour takes about 100 MiB of them.
    cinfo.mem->max_memory_to_use = 256L << 20;
    jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&cinfo, TRUE);
    // The size the decoder will use, as its own header reader found it, whatever markers came before.
    const long width = cinfo.image_width, height = cinfo.image_height;
    if (width <= 0 || height <= 0) {
        problem = "has an empty size in its header";
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    if (width > kMaxPictureSide || height > kMaxPictureSide || int64_t{width} * height > kMaxPicturePixels) {
        problem = TooLarge(width, height);
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    guard.maxScans = MaxJpegScans(static_cast<int>(width), static_cast<int>(height));
    guard.deadline = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(kMaxJpegDecodeSeconds));
    guard.progress.progress_monitor = OnProgress;
    cinfo.progress = &guard.progress;
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    SDL_Surface* surface = guard.surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(width), static_cast<int>(height), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        problem = std::string("cannot be given memory (") + SDL_GetError() + ")";
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_width != static_cast<JDIMENSION>(width) || cinfo.output_height != static_cast<JDIMENSION>(height) ||
        cinfo.output_components != 4) {
        problem = "decodes to a size other than its header's";
        SDL_FreeSurface(surface);
        jpeg_destroy_decompress(&cinfo);
        return nullptr;
    }
    auto* pixels = static_cast<uint8_t*>(surface->pixels);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = pixels + static_cast<size_t>(cinfo.output_scanline) * surface->pitch;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    if (cmyk) {
        // Adobe's CMYK JPEGs (the only kind in use) store the inks inverted: red is C times K.
        for (long y = 0; y < height; ++y) {
            uint8_t* p = pixels + static_cast<size_t>(y) * surface->pitch;
            for (long x = 0; x < width; ++x, p += 4) {
                const unsigned k = p[3];
                p[0] = static_cast<uint8_t>(p[0] * k / 255);
                p[1] = static_cast<uint8_t>(p[1] * k / 255);
                p[2] = static_cast<uint8_t>(p[2] * k / 255);
                p[3] = 255;
            }
        }
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return surface;
}

}  // namespace engine

#endif  // __EMSCRIPTEN__
