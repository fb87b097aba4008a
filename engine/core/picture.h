// A decoded picture: size and RGBA pixels, shared by the images that show it. Renderers keep their
// own textures, keyed by the picture and its generation. Decoding lives in the platform.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct PictureData {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows top to bottom
    bool placeholder = false;   // made up for a picture that could not be read
    uint64_t generation = 0;    // changes whenever the pixels change, so cached textures refresh
    // On a decoder's answer without pixels: why the bytes were not decoded ("takes more than 40
    // scans to decode"), for the warning its caller gives.
    std::string problem;
};
using Picture = std::shared_ptr<PictureData>;

// The largest size a decoded picture may have; 0 leaves that side free.
struct PictureSizeLimit {
    int width = 0;
    int height = 0;
};
// The size `width` x `height` takes scaled down (never up) to fit `limit`, aspect kept, at least 1 x 1.
void FitPictureSize(int& width, int& height, PictureSizeLimit limit);

// A picture of the given size filled with one colour (0xRRGGBBAA).
Picture MakeSolidPicture(int width, int height, uint32_t rgba);
// A decoder's answer for bytes it would not decode: no pixels, and why.
Picture MakeRefusedPicture(std::string problem);
// The checkerboard shown where a picture could not be read.
Picture MakePlaceholderPicture();
// True for a picture that holds pixels.
bool IsValid(const Picture& picture);
// Frees the pixels; the picture stays a valid handle of size 0 for those still holding it.
void DestroyPicture(const Picture& picture);
uint64_t NextPictureGeneration();

}  // namespace engine
