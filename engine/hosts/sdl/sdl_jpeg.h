// JPEG decoding with libjpeg itself, bounded against hostile files: the size is read by libjpeg's
// own header reader and checked before any pixel buffer exists, libjpeg's memory is capped, and a
// file that asks for too many scans or too long a decode is given up. It does not scale (the
// caller does) and is not built for the browser, whose SDL_image decodes with its own code.
#pragma once
#include <string>
#include <string_view>

struct SDL_Surface;

namespace engine {

// The scans a picture may take are MaxJpegScans (file_access.h). Whatever the scans, no picture may take longer than this to decode.
inline constexpr double kMaxJpegDecodeSeconds = 2.0;

// The picture as an RGBA32 surface (free it with SDL_FreeSurface), or nullptr with why not in
// `problem` ("is 20000 x 20000 pixels, over the limit …", "takes more than 40 scans …").
SDL_Surface* DecodeJpegSurface(std::string_view bytes, std::string& problem);

}  // namespace engine
