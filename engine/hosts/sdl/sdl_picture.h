// Picture decoding with SDL_image: JPEG and PNG bytes to an engine Picture (RGBA, rows top to
// bottom). Needs no window and no SDL_Init, so data tools and tests can decode too. It does not
// cache pictures (the Platform does).
#pragma once
#include <string>
#include <string_view>

#include "engine/core/picture.h"

namespace engine {

// Decodes JPEG or PNG bytes; nullptr when they are not a picture SDL_image can read, and a
// picture without pixels that says why (MakeRefusedPicture) for a JPEG whose own header is over
// the size bounds or whose decoding takes too much work. A picture larger than `limit` is scaled
// down (bilinear) to fit it, aspect kept.
Picture DecodePictureWithSdl(std::string_view bytes, PictureSizeLimit limit = {});
// Makes DecodePictureWithSdl the decoder every Platform uses (see SetPictureDecoder).
void InstallSdlPictureDecoder();
// Writes RGBA pixels (rows top to bottom) as a PNG file; false when the file cannot be written.
bool SavePicturePng(const PictureData& picture, const std::string& path);

}  // namespace engine
