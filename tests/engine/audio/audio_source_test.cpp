/*
 * Checks which records the host's audio keeps when two sources play one clip, and what the shared
 * master volume does to them.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_source.h"
#include "tests/support/engine_host.h"

using namespace engine;

TEST(AudioSourceTest, PlayUsesTheSourcesOwnChannelAndOneShotsOverlap) {
    testing_support::EngineHost env;
    AudioSource *a = nullptr, *b = nullptr;
    env.StartScene([&](Element* canvas) {
        a = canvas->CreateChild("Music")->Add<AudioSource>();
        b = canvas->CreateChild("Effects")->Add<AudioSource>();
    });
    auto clip = std::make_shared<AudioClip>();
    clip->name = "click";
    clip->length = 0.5;
    a->clip = clip;
    a->Play();
    EXPECT_TRUE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying()) << "each source has its own channel";
    b->PlayOneShot(clip, 0.5f);
    AudioListener::SetVolume(0);
    // The volume in force when playback begins is what gets recorded: raising it afterwards leaves
    // this third record at 0.
    a->Play();
    AudioListener::SetVolume(3);  // clamped to 1
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1);

    const auto& rec = env.host.audio().records();
    ASSERT_EQ(rec.size(), 3u);
    EXPECT_EQ(rec[0].source, "Canvas/Music");
    EXPECT_FALSE(rec[0].oneShot);
    EXPECT_EQ(rec[1].source, "Canvas/Effects");
    EXPECT_TRUE(rec[1].oneShot);
    EXPECT_FLOAT_EQ(rec[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(rec[2].volume, 0) << "muted by the master volume";
    // One second is past the clip's length of 0.5 s, so the channel has run out.
    env.host.Advance(1);
    EXPECT_FALSE(a->isPlaying());
}
