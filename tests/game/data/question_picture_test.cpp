/*
 * Loads question pictures through GameDataManager::LoadJPG with the SDL decoder and checks the
 * result: real pixels for a good file, a valid placeholder and a logged reason for a bad one.
 * Tests that need odd files copy the content into a temporary folder and change only the copy.
 * Those files are prepared first, then a DataHost is started on the folder, and only then is a
 * picture loaded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/picture.h"
#include "engine/platform/file_access.h"
#include "engine/hosts/sdl/sdl_picture.h"
#include "game/data/game_data_manager.h"
#include "tests/game/data/data_host.h"

namespace trivium {
namespace {

using namespace testing_data;

class QuestionPictures : public ::testing::Test {
protected:
    // Runs once, before the first test of the suite; the install takes no host, so it serves the
    // hosts each test makes later.
    static void SetUpTestSuite() { engine::InstallSdlPictureDecoder(); }
};

// The picture named is a placeholder, and the log says why in `warning`.
void ExpectPlaceholderWithWarning(const std::string& name, const std::string& warning) {
    SCOPED_TRACE(name);
    // Without this, a warning left by an earlier name could satisfy the check. ASSERT below leaves
    // only this helper, so the caller's loop still goes on to its next name.
    engine::Log::Clear();
    engine::Picture picture = GameDataManager::LoadJPG(name);
    ASSERT_TRUE(engine::IsValid(picture));
    EXPECT_TRUE(picture->placeholder);
    EXPECT_TRUE(engine::Log::Contains("question picture \"" + name + "\" " + warning))
        << (engine::Log::Entries().empty() ? std::string("nothing logged") : engine::Log::Entries().back().message);
}

TEST_F(QuestionPictures, AQuestionsImageDecodesAtItsOwnSize) {
    DataHost host;
    GameDataManager* manager = host.Start();
    ASSERT_NE(manager, nullptr);
    // Index 9 depends on the order of questions in the test content. The next check guards that
    // and also fails when there is no value, so *image below has one.
    auto image = GetText(manager->questions[9].properties, "image");  // the first image question
    ASSERT_EQ(image, "pictures/red-6x4.jpg");

    engine::Picture picture = GameDataManager::LoadJPG(std::string(*image));
    ASSERT_TRUE(engine::IsValid(picture));
    EXPECT_FALSE(picture->placeholder);
    EXPECT_EQ(picture->width, 6);
    EXPECT_EQ(picture->height, 4);
    // #BA0015, give or take what JPEG does to a flat colour.
    const uint8_t* px = &picture->rgba[0];
    // JPEG is lossy, so each channel may be off by 12: red 0xBA is 186 and passes from 174 to 198.
    // Red and blue lie 165 apart, so swapped channels would still fail.
    EXPECT_NEAR(px[0], 0xBA, 12);
    EXPECT_NEAR(px[1], 0x00, 12);
    EXPECT_NEAR(px[2], 0x15, 12);
    // JPEG stores no alpha, so the decoder must fill in full opacity exactly.
    EXPECT_EQ(px[3], 0xFF);
}

TEST_F(QuestionPictures, BytesThatAreNoPictureGiveAPlaceholderAndAWarning) {
    TempFolder assets;
    std::filesystem::copy(kFixtureContent, assets.path + "/content", std::filesystem::copy_options::recursive);
    // FF D8 is how a JPEG begins, so a look at the first bytes alone would accept this file; only
    // decoding it shows the damage.
    WriteBytes(assets.path + "/content/pictures/broken.jpg", "\xFF\xD8 this is not a JPEG");
    DataHost host(assets.path);
    ASSERT_NE(host.Start(), nullptr);

    engine::Picture picture = GameDataManager::LoadJPG("pictures/broken.jpg");
    ASSERT_TRUE(engine::IsValid(picture));
    EXPECT_TRUE(picture->placeholder);
    EXPECT_TRUE(engine::Log::Contains("question picture \"pictures/broken.jpg\" cannot be decoded"));
}

TEST_F(QuestionPictures, APictureThatIsNoRegularFileOrLeadsOutsideGivesAPlaceholder) {
    TempFolder assets, outside;
    std::filesystem::copy(kFixtureContent, assets.path + "/content", std::filesystem::copy_options::recursive);
    const std::string pictures = assets.path + "/content/pictures/";
    // A real picture, so following a link to it would succeed and the test would notice. It must
    // be refused for where it lies.
    std::filesystem::copy_file(pictures + "red-6x4.jpg", outside.path + "/secret.jpg");
    std::filesystem::create_symlink(outside.path + "/secret.jpg", pictures + "secret.jpg");
    // Here the link is a folder on the way, and the last part of the name is a regular file, so
    // checking only the last part would miss it.
    std::filesystem::create_symlink(outside.path, pictures + "away");
    std::filesystem::create_symlink("/dev/zero", pictures + "zero.jpg");
    ASSERT_EQ(::mkfifo((pictures + "fifo.jpg").c_str(), 0600), 0);
    std::filesystem::copy_file(pictures + "red-6x4.jpg", pictures + "big.jpg");
    // One byte over the limit, and the start is still a valid picture, so only the size can be the
    // reason for refusing it.
    std::filesystem::resize_file(pictures + "big.jpg", engine::kMaxPictureFileBytes + 1);
    struct Case {
        std::string name;
        std::string warning;
    };
    const Case cases[] = {
        {"pictures/secret.jpg", "is not a path inside the content folder"},
        {"pictures/away/secret.jpg", "is not a path inside the content folder"},
        {"pictures/zero.jpg", "is not a path inside the content folder"},
        {"pictures/fifo.jpg", "is not a regular file"},
        {"pictures/big.jpg", "is larger than 8 MiB"},
    };
    DataHost host(assets.path);
    ASSERT_NE(host.Start(), nullptr);
    for (const Case& c : cases) ExpectPlaceholderWithWarning(c.name, c.warning);
    EXPECT_FALSE(GameDataManager::LoadJPG("pictures/red-6x4.jpg")->placeholder) << "a plain file still loads";
}

TEST_F(QuestionPictures, AMissingOrUnsafeNameGivesAPlaceholderAndAWarning) {
    struct Case {
        std::string name;
        std::string warning;
    };
    TempFolder outside;
    WriteBytes(outside.path + "/secret.jpg", "not for the game");
    // Both names with ".." lead back to an existing picture inside the content folder and are
    // refused all the same: the rule is about the name, not only where it ends.
    const Case cases[] = {
        {"pictures/missing.jpg", "is missing from the content folder"},
        {"", "is not a path inside the content folder"},
        {"../content/pictures/red-6x4.jpg", "is not a path inside the content folder"},
        {"pictures/../../content/pictures/red-6x4.jpg", "is not a path inside the content folder"},
        {outside.path + "/secret.jpg", "is not a path inside the content folder"},
        {"pictures\\red-6x4.jpg", "is not a path inside the content folder"},
    };
    DataHost host;
    ASSERT_NE(host.Start(), nullptr);
    for (const Case& c : cases) ExpectPlaceholderWithWarning(c.name, c.warning);
}

}  // namespace
}  // namespace trivium
