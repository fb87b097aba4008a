/*
 * Builds pictures as RGBA bytes in memory, tests and empties them, and works out sizes scaled down
 * to a limit. Filling or emptying a picture takes a new number from one process-wide counter, so a
 * texture cached under the old number no longer matches. A refused picture carries only its
 * problem text and keeps generation 0.
 */
#include "engine/core/picture.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

// Counting starts at 1, which leaves 0 to data that never got pixels; the atomic keeps two threads
// from drawing the same number.
uint64_t NextPictureGeneration() {
    static std::atomic<uint64_t> next{1};
    return next++;
}

Picture MakeSolidPicture(int width, int height, uint32_t rgba) {
    auto p = std::make_shared<PictureData>();
    p->width = width;
    p->height = height;
    p->rgba.resize(static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < p->rgba.size(); i += 4) {
        p->rgba[i] = static_cast<uint8_t>(rgba >> 24);
        p->rgba[i + 1] = static_cast<uint8_t>(rgba >> 16);
        p->rgba[i + 2] = static_cast<uint8_t>(rgba >> 8);
        p->rgba[i + 3] = static_cast<uint8_t>(rgba);
    }
    p->generation = NextPictureGeneration();
    return p;
}

Picture MakeRefusedPicture(std::string problem) {
    auto p = std::make_shared<PictureData>();
    p->problem = std::move(problem);
    return p;
}

Picture MakePlaceholderPicture() {
    constexpr int kSize = 64, kCell = 8;
    auto p = MakeSolidPicture(kSize, kSize, 0xFF00FFFF);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (((x / kCell) + (y / kCell)) % 2) {
                // Only the colour bytes change, so the alpha of 0xFF from the fill stays.
                uint8_t* px = &p->rgba[(static_cast<size_t>(y) * kSize + x) * 4];
                px[0] = 0x20, px[1] = 0x20, px[2] = 0x20;
            }
    p->placeholder = true;
    return p;
}

void FitPictureSize(int& width, int& height, PictureSizeLimit limit) {
    if (width <= 0 || height <= 0) return;
    double scale = 1;
    if (limit.width > 0 && width > limit.width) scale = std::min(scale, static_cast<double>(limit.width) / width);
    if (limit.height > 0 && height > limit.height) scale = std::min(scale, static_cast<double>(limit.height) / height);
    // The tighter side decides: 200 x 100 into 50 x 50 gives min(0.25, 0.5) = 0.25, hence 50 x 25.
    if (scale >= 1) return;
    width = std::max(1, static_cast<int>(std::lround(width * scale)));
    height = std::max(1, static_cast<int>(std::lround(height * scale)));
    // Keeps rounding from leaving a side above its limit.
    if (limit.width > 0) width = std::min(width, limit.width);
    if (limit.height > 0) height = std::min(height, limit.height);
}

bool IsValid(const Picture& picture) {
    return picture && picture->width > 0 && picture->height > 0 &&
           picture->rgba.size() == static_cast<size_t>(picture->width) * picture->height * 4;
}

void DestroyPicture(const Picture& picture) {
    if (!picture) return;
    picture->rgba.clear();
    picture->rgba.shrink_to_fit();
    picture->width = picture->height = 0;
    picture->generation = NextPictureGeneration();
}

}  // namespace engine
