// JPEGs that lie about their size or take forever to decode: refused with a warning, never decoded.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include <jpeglib.h>

#include <SDL.h>

#include "engine/core/log.h"
#include "engine/hosts/headless/headless_platform.h"
#include "engine/hosts/sdl/sdl_jpeg.h"
#include "engine/hosts/sdl/sdl_picture.h"
#include "engine/platform/file_access.h"

using namespace engine;

namespace {

// A flat JPEG made by libjpeg, baseline or progressive (libjpeg's own scan script), of one pixel
// value repeated: grey 0x80 in RGB unless told otherwise.
std::string EncodeJpeg(int width, int height, bool progressive, J_COLOR_SPACE space = JCS_RGB,
                       std::string pixel = "\x80\x80\x80") {
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(width);
    c.image_height = static_cast<JDIMENSION>(height);
    c.input_components = static_cast<int>(pixel.size());
    c.in_color_space = space;
    jpeg_set_defaults(&c);
    if (progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::string row;
    for (int x = 0; x < width; ++x) row += pixel;
    while (c.next_scanline < c.image_height) {
        JSAMPROW r = reinterpret_cast<JSAMPROW>(row.data());
        jpeg_write_scanlines(&c, &r, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    std::free(out);
    return bytes;
}

size_t Marker(const std::string& b, unsigned char marker, size_t from = 0) {
    for (size_t i = from; i + 1 < b.size(); ++i)
        if (uint8_t(b[i]) == 0xFF && uint8_t(b[i + 1]) == marker) return i;
    return std::string::npos;
}

void PutBigEndian16(std::string& b, size_t at, unsigned v) {
    b[at] = static_cast<char>(v >> 8);
    b[at + 1] = static_cast<char>(v & 0xFF);
}

// The reviewer's file in small: after the start marker a stuffed FF 00 pair, which libjpeg skips
// as stray bytes and a header walk that takes it for a marker reads a length from. Behind that
// "length" hides a whole JPEG whose frame says `width` x `height`; where the length ends, a
// frame header says 16 x 16.
std::string LyingJpeg(int width, int height) {
    std::string hidden = EncodeJpeg(16, 16, false).substr(2);  // without its start marker
    size_t sof = Marker(hidden, 0xC0);
    EXPECT_NE(sof, std::string::npos);
    PutBigEndian16(hidden, sof + 5, static_cast<unsigned>(height));
    PutBigEndian16(hidden, sof + 7, static_cast<unsigned>(width));
    std::string b = "\xFF\xD8\xFF";
    b += '\0';
    b += "  ";
    PutBigEndian16(b, 4, static_cast<unsigned>(hidden.size() + 2));
    b += hidden;
    const char shown[] = {'\xFF', '\xC0', 0, 11, 8, 0, 16, 0, 16, 1, 1, 0x11, 0, '\xFF', '\xD9'};
    b.append(shown, sizeof shown);
    return b;
}

TEST(JpegBounds, TheSizeCheckedIsTheSizeTheDecoderUses) {
    Log::SetEcho(false);
    Log::Clear();
    const std::string lying = LyingJpeg(5000, 5000);  // 25 million pixels: 100 MB decoded
    std::string problem;
    EXPECT_EQ(DecodeJpegSurface(lying, problem), nullptr);
    EXPECT_NE(problem.find("5000 x 5000 pixels, over the limit"), std::string::npos) << problem;

    // The same construction with a small hidden frame: libjpeg decodes the hidden one.
    std::string none;
    SDL_Surface* hidden = DecodeJpegSurface(LyingJpeg(40, 30), none);
    ASSERT_NE(hidden, nullptr) << none;
    EXPECT_EQ(hidden->w, 40);
    EXPECT_EQ(hidden->h, 30);
    SDL_FreeSurface(hidden);

    // The header walk every host makes first reads no size from such a file at all, so no decoder
    // (the browser's included) is handed one.
    EXPECT_EQ(ReadPictureSize(lying), std::nullopt);
    InstallSdlPictureDecoder();
    HeadlessPlatform platform("", ::testing::TempDir());
    EXPECT_EQ(platform.DecodePicture(lying), nullptr);
    EXPECT_TRUE(Log::Contains("picture not decoded: it has no readable PNG or JPEG header"));
    SetPictureDecoder(nullptr);
    Log::SetEcho(true);
}

// Decoding with libjpeg directly still reads every kind of JPEG SDL_image read: grey, colour and
// Adobe's CMYK (stored inverted), each into opaque RGBA.
TEST(JpegBounds, EveryColourSpaceComesOutAsOpaqueRgba) {
    struct Case {
        const char* what;
        J_COLOR_SPACE space;
        std::string pixel;
        uint8_t red, green, blue;
    };
    const Case cases[] = {
        {"grey", JCS_GRAYSCALE, "\x60", 0x60, 0x60, 0x60},
        {"colour", JCS_RGB, std::string("\xC8\x28\x28", 3), 0xC8, 0x28, 0x28},
        {"CMYK, inverted as Adobe writes it", JCS_CMYK, std::string("\xFF\x80\xFF\xC0", 4), 0xC0, 0x60, 0xC0},
    };
    for (const Case& c : cases) {
        std::string problem;
        SDL_Surface* s = DecodeJpegSurface(EncodeJpeg(24, 8, false, c.space, c.pixel), problem);
        ASSERT_NE(s, nullptr) << c.what << ": " << problem;
        EXPECT_EQ(s->w, 24) << c.what;
        EXPECT_EQ(s->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32)) << c.what;
        const auto* px = static_cast<const uint8_t*>(s->pixels) + s->pitch * 4 + 12 * 4;
        EXPECT_NEAR(px[0], c.red, 3) << c.what;
        EXPECT_NEAR(px[1], c.green, 3) << c.what;
        EXPECT_NEAR(px[2], c.blue, 3) << c.what;
        EXPECT_EQ(px[3], 0xFF) << c.what;
        SDL_FreeSurface(s);
    }
}

// libjpeg's progressive file with its last scan repeated: each repetition costs a pass over the
// whole picture and a few bytes of file.
std::string RepeatedLastScan(const std::string& progressive, int repeats) {
    size_t last = std::string::npos;
    for (size_t at = Marker(progressive, 0xDA); at != std::string::npos; at = Marker(progressive, 0xDA, at + 2)) last = at;
    size_t end = Marker(progressive, 0xD9, last);
    EXPECT_NE(end, std::string::npos);
    const std::string scan = progressive.substr(last, end - last);
    std::string b = progressive.substr(0, end);
    for (int i = 0; i < repeats; ++i) b += scan;
    return b + "\xFF\xD9";
}

TEST(JpegBounds, AFileThatRepeatsItsScansIsGivenUpWithAWarning) {
    Log::SetEcho(false);
    Log::Clear();
    const std::string progressive = EncodeJpeg(256, 256, true);
    InstallSdlPictureDecoder();
    HeadlessPlatform platform("", ::testing::TempDir());
    Picture normal = platform.DecodePicture(progressive);
    ASSERT_TRUE(IsValid(normal)) << "an ordinary progressive file is decoded";
    EXPECT_EQ(normal->rgba[0], 0x80);

    const std::string endless = RepeatedLastScan(progressive, 1200);
    EXPECT_EQ(ReadPictureSize(endless)->width, 256) << "inside every size bound";
    // Counted before any decoder sees it, on every host; and libjpeg stops at the same count itself.
    EXPECT_EQ(PictureSizeProblem(endless), "takes more than 1000 scans to decode (it has 1210)");
    std::string problem;
    EXPECT_EQ(DecodeJpegSurface(endless, problem), nullptr);
    EXPECT_EQ(problem, "takes more than 1000 scans to decode");
    EXPECT_EQ(platform.DecodePicture(endless), nullptr);
    EXPECT_TRUE(Log::Contains("picture not decoded: it takes more than 1000 scans to decode"));
    // The largest pictures get the fewest scans.
    EXPECT_EQ(MaxJpegScans(4096, 4096), kMaxJpegScansAtMaxSize);
    EXPECT_TRUE(PictureSizeProblem(RepeatedLastScan(EncodeJpeg(4096, 4096, true), kMaxJpegScansAtMaxSize)).has_value());

    // As a resource, decoded when asked for or ahead on a preloading thread: the placeholder, and
    // the warning says why.
    const std::string dir = ::testing::TempDir() + "endless_jpeg_assets";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir + "/resources/ui");
    for (const char* name : {"asked", "preloaded"}) std::ofstream(dir + "/resources/ui/" + name + ".jpg", std::ios::binary) << endless;
    HeadlessPlatform assets(dir, ::testing::TempDir());
    const std::string_view ahead[] = {"ui/preloaded"};
    assets.PreloadResourcePictures(ahead);
    for (const char* name : {"ui/asked", "ui/preloaded"}) {
        Log::Clear();
        EXPECT_TRUE(assets.LoadResourcePicture(name)->placeholder) << name;
        EXPECT_TRUE(Log::Contains("takes more than 1000 scans")) << name;
    }
    SetPictureDecoder(nullptr);
    Log::SetEcho(true);
}

}  // namespace
