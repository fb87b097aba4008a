// Reading files the game did not write: special files, sizes, links out of their folder and
// picture headers. Each case is made in a scratch folder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/anim/animation_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/file_access.h"
#include "engine/hosts/headless/headless_host.h"
#include "engine/hosts/headless/headless_platform.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

// A folder of its own for one test, made on construction and removed with all it holds on
// destruction. Files made by Write and links added by the test need no clean-up of their own.
struct Scratch {
    Scratch() {
        std::string pattern = (fs::temp_directory_path() / "trivium-files-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters, so it needs a writable buffer,
        // and path is taken from the pattern only afterwards. ADD_FAILURE stands here because a
        // fatal ASSERT cannot be used in a constructor.
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "no scratch folder";
        path = pattern;
    }
    ~Scratch() {
        // With an error_code remove_all reports failure instead of throwing, and an exception
        // leaving a destructor would end the program. It removes links themselves and does not
        // follow them, so /dev/zero and the other folders stay untouched.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        // The name may hold subfolders, such as "content/pictures/red.jpg"; they are made as
        // needed.
        fs::create_directories(fs::path(path + "/" + name).parent_path());
        // The stream is a temporary, closed at the end of this statement, so the bytes are in the
        // file before the caller gets its path.
        std::ofstream(path + "/" + name, std::ios::binary) << bytes;
        return path + "/" + name;
    }
    std::string path;
};

// The header of a picture of the given size and nothing after it: enough for the size reader,
// useless to a decoder.
std::string PngHeader(uint32_t w, uint32_t h) {
    // The explicit length keeps the zero bytes, at which a plain literal would end: 8 bytes of
    // signature, 4 of chunk length (13) and 4 of chunk name make 16.
    std::string b("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    // Width, then height, each as four bytes with the highest first: 320 becomes 00 00 01 40.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) b.push_back(char((v >> shift) & 0xFF));
    // Bit depth, colour type, compression, filter and interlace: with the two sizes, 4 + 4 + 5 =
    // 13 bytes, as the chunk length says. No checksum follows.
    return b + std::string("\x08\x06\0\0\0", 5);
}
// The marker sof picks the kind of frame: 0xC0 is baseline and 0xC2 progressive. Both lay out the
// sizes alike, and each side must fit in 16 bits.
std::string JpegHeader(unsigned w, unsigned h, unsigned char sof = 0xC0) {
    // SOI, an APP0 segment, then the frame header: length, precision, height, width.
    std::string b("\xFF\xD8\xFF\xE0\x00\x10JFIF\0\x01\x01\0\0\x01\0\x01\0\0", 20);
    // The frame length 0x11 counts itself: 2 + 1 for the precision + 4 for the sizes + 10 for the
    // components = 17.
    b += std::string("\xFF", 1) + char(sof) + std::string("\x00\x11\x08", 3);
    // Height comes before width in a JPEG frame, the reverse of PNG, with the high byte first: 320
    // is 01 40.
    b += char(h >> 8);
    b += char(h & 0xFF);
    b += char(w >> 8);
    b += char(w & 0xFF);
    return b + std::string("\x03\x01\x22\0\x02\x11\x01\x03\x11\x01", 10);
}

}  // namespace

TEST(ReadRegularFile, ReadsOnlyRegularFilesWithinTheLimit) {
    Scratch s;
    const std::string small = s.Write("small.json", "{}");
    const std::string exact = s.Write("exact.bin", std::string(64, 'x'));
    const std::string fifo = s.path + "/fifo.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", s.path + "/zero.jpg");
    fs::create_symlink(small, s.path + "/link.json");
    fs::create_directory(s.path + "/folder.json");

    struct Case {
        std::string path;
        ReadStatus status;
        std::string reason;
    };
    // The limit passed below is 64, so the files of 64 and 65 bytes stand on either side of it: a
    // file of exactly the limit is still read.
    const Case cases[] = {
        {small, ReadStatus::Ok, ""},
        {exact, ReadStatus::Ok, ""},
        {s.path + "/link.json", ReadStatus::Ok, ""},  // a link inside is still read
        {s.Write("big.bin", std::string(65, 'x')), ReadStatus::TooLarge, "is larger than"},
        // Neither waits: a FIFO without a writer would block an ordinary open forever, and
        // /dev/zero never ends.
        {fifo, ReadStatus::NotRegular, "is not a regular file"},
        {s.path + "/zero.jpg", ReadStatus::NotRegular, "is not a regular file"},
        {s.path + "/folder.json", ReadStatus::NotRegular, "is not a regular file"},
        {s.path + "/missing.json", ReadStatus::Missing, "is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        FileRead read = ReadRegularFile(c.path, 64);
        EXPECT_EQ(read.status, c.status);
        // An empty expected reason is found in any string, so for the Ok cases this line checks
        // nothing; the size comparison below does that work.
        EXPECT_NE(read.reason.find(c.reason), std::string::npos) << read.reason;
        if (c.status == ReadStatus::Ok) {
            EXPECT_EQ(read.bytes.size(), fs::file_size(c.path));
        }
    }
}

// /proc states a size of 0 for files that hold text: what lies past the stated size is read too,
// and still counts against the limit.
TEST(ReadRegularFile, ContentPastTheStatedSizeIsReadWithinTheLimit) {
    const std::string path = "/proc/self/cmdline";
    std::ifstream in(path, std::ios::binary);
    ASSERT_TRUE(in) << "no " << path << " on this system";
    std::ostringstream whole;
    whole << in.rdbuf();
    // The expected text comes through an ordinary stream, independent of the function under test.
    const std::string expected = whole.str();
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(fs::file_size(path), 0u) << "the case needs a file that states no size";

    FileRead read = ReadRegularFile(path, 1 << 20);
    EXPECT_EQ(read.status, ReadStatus::Ok) << read.reason;
    EXPECT_EQ(read.bytes, expected);
    // The stated size of 0 is under this limit, so the refusal can come only from counting the
    // bytes actually read.
    EXPECT_EQ(ReadRegularFile(path, expected.size() - 1).status, ReadStatus::TooLarge);
}

TEST(ReadRegularFile, AWholeReadHoldsOneBufferTheFilesSize) {
    // The content files are read whole at start-up; a second buffer twice their size would be
    // touched (and zeroed) for nothing.
    Scratch s;
    const std::string path = s.Write("large.json", std::string(1 << 20, 'x'));
    // The limit is eight times the file size, so a buffer sized by the limit would show in the
    // capacity.
    FileRead read = ReadRegularFile(path, 8 << 20);
    ASSERT_EQ(read.status, ReadStatus::Ok);
    EXPECT_EQ(read.bytes.size(), size_t{1} << 20);
    EXPECT_GE(read.bytes.capacity(), read.bytes.size() + kReadSlackBytes);
    // The buffer may exceed the file by less than 4096 bytes, so kReadSlackBytes has to stay below
    // that. A buffer that grew by doubling to 2 MiB would fail here.
    EXPECT_LT(read.bytes.capacity(), read.bytes.size() + 4096);
}

TEST(ReadRegularFile, AnUnreadableFileIsNotMissing) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    Scratch s;
    const std::string locked = s.Write("userData.dat", "progress");
    // The folder keeps its permissions, and deleting a file needs only those, so Scratch can still
    // remove this one.
    fs::permissions(locked, fs::perms::none);
    FileRead read = ReadRegularFile(locked, 64);
    EXPECT_EQ(read.status, ReadStatus::Failed);
    EXPECT_NE(read.reason.find("Permission denied"), std::string::npos) << read.reason;
}

TEST(ResolveInside, ALinkMayPointAnywhereInsideItsFolderButNotOutside) {
    Scratch assets, elsewhere;
    assets.Write("content/pictures/red.jpg", "inside");
    assets.Write("resources/ui/button.png", "inside too");
    const std::string secret = elsewhere.Write("secret.jpg", "outside");
    fs::create_symlink(secret, assets.path + "/content/pictures/secret.jpg");
    // Here the folder on the way is the link and the file at the end is an ordinary one, so
    // checking only the last part of a path would miss it.
    fs::create_symlink(elsewhere.path, assets.path + "/content/away");
    // A relative target counts from the folder that holds the link, so this leads to the red.jpg
    // beside it.
    fs::create_symlink("red.jpg", assets.path + "/content/pictures/alias.jpg");
    // A link out of content/ into resources/ leaves the folder it names, though not the assets.
    fs::create_symlink(assets.path + "/resources/ui/button.png", assets.path + "/content/pictures/button.png");

    struct Case {
        const char* relative;
        ResolveStatus status;
    };
    const Case cases[] = {
        {"pictures/red.jpg", ResolveStatus::Inside},
        {"pictures/alias.jpg", ResolveStatus::Inside},
        {"pictures/secret.jpg", ResolveStatus::Outside},
        {"away/secret.jpg", ResolveStatus::Outside},
        {"pictures/button.png", ResolveStatus::Outside},
        {"pictures/none.jpg", ResolveStatus::Missing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(ResolveInside(assets.path + "/content", c.relative).status, c.status);
    }

    HeadlessPlatform platform(assets.path, "");
    FileRead read = platform.ReadInside(platform.ContentFolder(), "pictures/secret.jpg", kMaxPictureFileBytes);
    EXPECT_EQ(read.status, ReadStatus::Outside);
    EXPECT_TRUE(read.bytes.empty());
    // The name is given without an extension and comes back as the full path. The picture that was
    // outside when reached through content is inside here, because the folder asked about is now
    // resources.
    EXPECT_EQ(platform.ResolveResource("ui/button"), assets.path + "/resources/ui/button.png");
    fs::create_symlink(secret, assets.path + "/resources/ui/secret.jpg");
    EXPECT_EQ(platform.ResolveResource("ui/secret"), std::nullopt);
}

// The folder's own place is remembered between reads; a folder name that comes to lead somewhere
// else is resolved again, so what lies inside the new folder is inside and the old one is not.
TEST(ResolveInside, AFolderNameThatNowLeadsElsewhereIsResolvedAgain) {
    Scratch first, second;
    first.Write("content/a.jpg", "first");
    second.Write("content/b.jpg", "second");
    Scratch names;
    const std::string folder = names.path + "/content";
    fs::create_symlink(first.path + "/content", folder);
    EXPECT_EQ(ResolveInside(folder, "a.jpg").status, ResolveStatus::Inside);
    // This removes the link alone; the folder it led to keeps its file. The name can then be given
    // a new target.
    fs::remove(folder);
    fs::create_symlink(second.path + "/content", folder);
    EXPECT_EQ(ResolveInside(folder, "b.jpg").status, ResolveStatus::Inside);
    // The file a.jpg still exists in the first folder, but the name no longer leads there. It
    // counts as missing, not outside.
    EXPECT_EQ(ResolveInside(folder, "a.jpg").status, ResolveStatus::Missing);
    fs::remove(folder);
    EXPECT_EQ(ResolveInside(folder, "b.jpg").status, ResolveStatus::Missing);
}

TEST(PictureSize, IsReadFromTheHeaderAndBoundsWhatMayBeDecoded) {
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::pair<int, int>> size;
        bool allowed;
    };
    // Reading a size and allowing it are separate answers: most refused entries still report their
    // size. The 9000 by 10 picture has only 90,000 pixels, far fewer than the allowed 4096 by
    // 4096, so its width alone rules it out. The cut at 24 bytes falls after the 20 opening bytes,
    // the frame marker and its length, before the sizes.
    const Case cases[] = {
        {"png", PngHeader(320, 200), std::pair{320, 200}, true},
        {"jpeg_baseline", JpegHeader(6, 4), std::pair{6, 4}, true},
        {"jpeg_progressive", JpegHeader(200, 320, 0xC2), std::pair{200, 320}, true},
        {"largest", JpegHeader(4096, 4096), std::pair{4096, 4096}, true},
        {"huge_jpeg", JpegHeader(20000, 20000), std::pair{20000, 20000}, false},
        {"too_wide", PngHeader(9000, 10), std::pair{9000, 10}, false},
        {"huge_png", PngHeader(0x7FFFFFFF, 0x7FFFFFFF), std::pair{0x7FFFFFFF, 0x7FFFFFFF}, false},
        {"empty", PngHeader(0, 10), std::pair{0, 10}, false},
        {"cut_short", JpegHeader(6, 4).substr(0, 24), std::nullopt, false},
        {"not_a_picture", "GIF89a", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto size = ReadPictureSize(c.bytes);
        // Fatal on a mismatch, because the expected size is dereferenced below whenever a size was
        // read.
        ASSERT_EQ(size.has_value(), c.size.has_value());
        if (size) {
            EXPECT_EQ(std::pair(size->width, size->height), *c.size);
        }
        EXPECT_EQ(!PictureSizeProblem(c.bytes).has_value(), c.allowed);
    }
}

TEST(PictureSize, AnOversizedPictureNeverReachesTheDecoder) {
    int decoded = 0;
    // The decoder is set for the whole process and holds a reference to the local counter, so it
    // must be reset before this test ends.
    SetPictureDecoder([&](std::string_view, PictureSizeLimit) {
        ++decoded;
        return MakePlaceholderPicture();
    });
    HeadlessPlatform platform("", "");
    EXPECT_EQ(platform.DecodePicture(JpegHeader(20000, 20000)), nullptr);
    EXPECT_EQ(decoded, 0);
    // The counterpart to the refusal above: a small header does reach the decoder, so the count of
    // 0 was not due to the stub never being called. The stub ignores the bytes, so a header
    // without a picture is enough.
    EXPECT_NE(platform.DecodePicture(JpegHeader(6, 4)), nullptr);
    EXPECT_EQ(decoded, 1);
    SetPictureDecoder(nullptr);
}

TEST(AssetLinks, ASoundOrAnimationsFileIsReadOnlyFromInsideItsFolder) {
    Scratch assets, elsewhere;
    assets.Write("sounds/click.wav", "RIFF");
    const std::string secret = elsewhere.Write("secret.wav", "RIFF");
    fs::create_symlink(secret, assets.path + "/sounds/away.wav");
    HeadlessHost host({assets.path, elsewhere.path + "/data"});
    World::SetCurrent(&host.world());
    Log::SetEcho(false);
    // The log outlives a single test. Clearing it means the message looked for below comes from
    // this one.
    Log::Clear();
    EXPECT_NE(LoadSound("click"), nullptr);
    EXPECT_EQ(LoadSound("away"), nullptr);
    EXPECT_TRUE(Log::Contains("sound \"away\" leads outside the sounds folder"));
    Log::SetEcho(true);

    const std::string fifo = assets.path + "/animations.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Nothing ever writes to the FIFO, so a loader that opened it in the ordinary way would hang
    // the test instead of failing it.
    auto error = host.world().animations().LoadFile(fifo);
    ASSERT_TRUE(error.has_value()) << "a FIFO is refused at once, not waited on";
    EXPECT_NE(error->find("is not a regular file"), std::string::npos) << *error;
}
