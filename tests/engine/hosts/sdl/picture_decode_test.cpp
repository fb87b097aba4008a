#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/hosts/headless/headless_platform.h"
#include "engine/hosts/sdl/sdl_picture.h"

using namespace engine;

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// 4 x 2 pixels, each different, some translucent: rows must stay top to bottom, channels in order.
Picture Sample() {
    auto p = std::make_shared<PictureData>();
    p->width = 4;
    p->height = 2;
    p->rgba = {255, 0, 0, 255,   0, 255, 0, 255,   0, 0, 255, 255,   255, 255, 255, 128,
               10, 20, 30, 255,  40, 50, 60, 0,    70, 80, 90, 200,  0, 0, 0, 255};
    return p;
}

class PictureDecodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The data tools decode before anything starts SDL: so must these tests.
        ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "SDL video was left running by another test";
    }
};

TEST_F(PictureDecodeTest, PngKeepsEveryPixelAndRowOrderWithoutSdlInit) {
    std::string path = ::testing::TempDir() + "sample.png";
    Picture src = Sample();
    ASSERT_TRUE(SavePicturePng(*src, path));
    Picture p = DecodePictureWithSdl(ReadAll(path));
    ASSERT_TRUE(IsValid(p));
    EXPECT_EQ(p->width, 4);
    EXPECT_EQ(p->height, 2);
    EXPECT_EQ(p->rgba, src->rgba);
    EXPECT_NE(p->generation, 0u) << "a decoded picture needs a generation for texture caches";
}

TEST_F(PictureDecodeTest, JpegDecodesToOpaqueRgba) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    std::string path = ::testing::TempDir() + "sample.jpg";
    ASSERT_EQ(IMG_SaveJPG(s, path.c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    Picture p = DecodePictureWithSdl(ReadAll(path));
    ASSERT_TRUE(IsValid(p));
    EXPECT_EQ(p->width, 16);
    EXPECT_NEAR(p->rgba[0], 200, 6);
    EXPECT_NEAR(p->rgba[1], 40, 6);
    EXPECT_EQ(p->rgba[3], 255);
}

TEST_F(PictureDecodeTest, BytesThatAreNoPictureGiveNothing) {
    for (std::string bytes : {std::string(), std::string("not a picture at all"), std::string("\x89PNG\r\n\x1a\n broken", 16)})
        EXPECT_EQ(DecodePictureWithSdl(bytes), nullptr) << "for " << bytes.size() << " bytes";
}

TEST_F(PictureDecodeTest, InstalledDecoderServesEveryPlatform) {
    InstallSdlPictureDecoder();
    std::string dir = ::testing::TempDir() + "decoder_assets";
    std::filesystem::create_directories(dir + "/resources/ui");
    ASSERT_TRUE(SavePicturePng(*Sample(), dir + "/resources/ui/sample.png"));
    HeadlessPlatform platform(dir, ::testing::TempDir());
    Log::SetEcho(false);
    Log::Clear();
    Picture p = platform.LoadResourcePicture("ui/sample");
    Log::SetEcho(true);
    ASSERT_TRUE(IsValid(p));
    EXPECT_FALSE(p->placeholder);
    EXPECT_EQ(p->rgba, Sample()->rgba);
    SetPictureDecoder(nullptr);
}

// A resources folder with one picture of the given size, written as a PNG.
struct ResourceFolder {
    std::string dir;
    ResourceFolder(const std::string& name, int width, int height) : dir(::testing::TempDir() + name) {
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir + "/resources/ui");
        Picture p = MakeSolidPicture(width, height, 0x204080FF);
        EXPECT_TRUE(SavePicturePng(*p, dir + "/resources/ui/art.png"));
    }
};

TEST_F(PictureDecodeTest, ResourcePicturesAreDecodedOnceAndShared) {
    InstallSdlPictureDecoder();
    ResourceFolder folder("shared_assets", 8, 8);
    HeadlessPlatform platform(folder.dir, ::testing::TempDir());
    Picture first = platform.LoadResourcePicture("ui/art");
    EXPECT_EQ(platform.LoadResourcePicture("ui/art"), first);
    EXPECT_EQ(platform.LoadResourcePicture("ui/art.png"), first) << "with or without the extension";
    EXPECT_EQ(platform.resourceDecodes(), 1);
    // Asked for again by a known name, the picture is not looked for on disk again.
    std::filesystem::rename(folder.dir + "/resources/ui/art.png", folder.dir + "/resources/ui/moved.png");
    EXPECT_EQ(platform.LoadResourcePicture("ui/art"), first);
    std::filesystem::rename(folder.dir + "/resources/ui/moved.png", folder.dir + "/resources/ui/art.png");

    // One holder freeing the pixels must not leave the others a blank: the next caller decodes again.
    DestroyPicture(first);
    Picture again = platform.LoadResourcePicture("ui/art");
    ASSERT_TRUE(IsValid(again));
    EXPECT_EQ(platform.resourceDecodes(), 2);

    Log::SetEcho(false);
    Picture missing = platform.LoadResourcePicture("ui/none");
    Log::SetEcho(true);
    EXPECT_TRUE(missing->placeholder);
    SetPictureDecoder(nullptr);
}

// Pictures decoded ahead on other threads are the ones LoadResourcePicture then gives, decoded
// once; what cannot be preloaded (missing, not a picture) still gets its placeholder and warning.
TEST_F(PictureDecodeTest, PreloadedResourcePicturesAreTheOnesLoadedLater) {
    static std::atomic<int> decodes{0};
    decodes = 0;
    SetPictureDecoder([](std::string_view bytes, PictureSizeLimit limit) {
        ++decodes;
        return DecodePictureWithSdl(bytes, limit);
    });
    ResourceFolder folder("preloaded_assets", 8, 8);
    for (const char* name : {"two", "three"}) std::filesystem::copy_file(folder.dir + "/resources/ui/art.png", folder.dir + "/resources/ui/" + name + ".png");
    std::ofstream(folder.dir + "/resources/ui/broken.png") << "not a picture";
    HeadlessPlatform platform(folder.dir, ::testing::TempDir());
    Picture early = platform.LoadResourcePicture("ui/art");
    const std::string_view names[] = {"ui/art", "ui/two", "ui/three.png", "ui/two", "ui/none", "ui/broken"};
    platform.PreloadResourcePictures(names);
    platform.PreloadResourcePictures(names);  // asked twice, decoded once
    for (const char* name : {"ui/two", "ui/three"}) {
        Picture p = platform.LoadResourcePicture(name);
        ASSERT_TRUE(IsValid(p)) << name;
        EXPECT_EQ(p->width, 8);
        EXPECT_EQ(p->rgba[0], 0x20) << name;
        EXPECT_EQ(platform.LoadResourcePicture(std::string(name) + ".png"), p) << name;
    }
    EXPECT_EQ(platform.LoadResourcePicture("ui/art"), early) << "a picture already decoded was decoded again";
    EXPECT_EQ(platform.resourceDecodes(), 3);
    EXPECT_EQ(decodes, 3) << "a picture asked for twice was decoded twice";
    Log::SetEcho(false);
    Log::Clear();
    EXPECT_TRUE(platform.LoadResourcePicture("ui/none")->placeholder);
    EXPECT_TRUE(platform.LoadResourcePicture("ui/broken")->placeholder);
    Log::SetEcho(true);
    for (const char* name : {"ui/none", "ui/broken"}) {
        bool said = false;
        for (const auto& e : Log::Entries()) said |= e.message.find(name) != std::string::npos;
        EXPECT_TRUE(said) << name << " has no warning";
    }
    SetPictureDecoder(nullptr);
}

// A picture whose header is sound and whose data is not passes the size check and fails inside
// SDL_image on a preloading thread, which fills SDL's per-thread error buffer there. The thread
// must free it before it ends (the sanitizer build reports the buffer as a leak otherwise).
TEST_F(PictureDecodeTest, APictureThatFailsOnAPreloadThreadFreesSdlsThreadState) {
    InstallSdlPictureDecoder();
    ResourceFolder folder("failing_preload_assets", 64, 64);
    std::string cut = ReadAll(folder.dir + "/resources/ui/art.png");
    cut.resize(48);  // the signature and IHDR whole, the pixels gone
    std::ofstream(folder.dir + "/resources/ui/cut.png", std::ios::binary) << cut;
    {
        HeadlessPlatform platform(folder.dir, ::testing::TempDir());
        const std::string_view names[] = {"ui/cut"};
        platform.PreloadResourcePictures(names);
        Log::SetEcho(false);
        EXPECT_TRUE(platform.LoadResourcePicture("ui/cut")->placeholder);
        Log::SetEcho(true);
    }  // its threads are joined here; what they left is the leak checker's at exit
    SetPictureDecoder(nullptr);
}

TEST_F(PictureDecodeTest, ResourcePicturesAreDecodedAtMostAtTheirLimit) {
    struct Case {
        int width, height;
        PictureSizeLimit limit;
        int wantWidth, wantHeight;
    };
    const Case cases[] = {
        {1080, 1920, {720, 1280}, 720, 1280},  // the advertisement's artwork on the canvas
        {1440, 200, {720, 1280}, 720, 100},    // a wide banner: the width decides
        {96, 96, {720, 1280}, 96, 96},         // smaller: never scaled up
        {300, 100, {}, 300, 100},              // no limit
    };
    InstallSdlPictureDecoder();
    for (const Case& c : cases) {
        ResourceFolder folder("limit_assets", c.width, c.height);
        HeadlessPlatform platform(folder.dir, ::testing::TempDir());
        Picture p = platform.LoadResourcePicture("ui/art", c.limit);
        ASSERT_TRUE(IsValid(p));
        EXPECT_EQ(p->width, c.wantWidth) << c.width << "x" << c.height;
        EXPECT_EQ(p->height, c.wantHeight) << c.width << "x" << c.height;
        // A flat colour stays that colour through the scaling.
        EXPECT_EQ(std::vector<uint8_t>(p->rgba.begin(), p->rgba.begin() + 4), (std::vector<uint8_t>{0x20, 0x40, 0x80, 0xFF}));
        EXPECT_EQ(std::vector<uint8_t>(p->rgba.end() - 4, p->rgba.end()), (std::vector<uint8_t>{0x20, 0x40, 0x80, 0xFF}));
    }
    SetPictureDecoder(nullptr);
}

}  // namespace
