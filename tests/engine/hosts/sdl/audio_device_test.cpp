/*
 * Plays short generated tones through SdlAudioDevice and reads back channels, volumes and log
 * entries, since nothing can be heard under test. Channels below kOneShotChannels form a shared
 * pool for one-shots, while each source holds a channel of its own above them until it is
 * released. The last test forces the device to fail to open and checks that the same calls still
 * work, muted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "engine/core/log.h"
#include "engine/hosts/sdl/sdl_audio.h"
#include "engine/hosts/sdl/sdl_mixer_library.h"
#include "tests/engine/hosts/sdl/sdl_fixture.h"

using namespace engine;

namespace {

// A mono 16-bit WAV of a tone, `seconds` long.
std::string WriteTone(const std::string& name, double seconds) {
    const int rate = 22050;
    const int samples = static_cast<int>(rate * seconds);
    std::string path = ::testing::TempDir() + name;
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 24 for the fmt chunk and 8 for
    // the data header make 36. Two seconds are 44100 samples, so 88200 data bytes and a size of
    // 88236.
    out.write("RIFF", 4), u32(36 + samples * 2), out.write("WAVE", 4);
    out.write("fmt ", 4), u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    out.write("data", 4), u32(samples * 2);
    // Goes through int16_t first because converting a negative double straight to an unsigned type
    // is undefined.
    for (int i = 0; i < samples; ++i) u16(static_cast<uint16_t>(static_cast<int16_t>(8000 * std::sin(i * 0.05))));
    return path;
}

class AudioDeviceTest : public sdl_test::SdlSuite {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        // The log is shared between tests, and one of them counts every warning in it.
        Log::Clear();
    }
    void TearDown() override { Log::SetEcho(true); }
};

TEST_F(AudioDeviceTest, SourcesOwnAChannelAndOneShotsOverlap) {
    SdlAudioDevice device;  // the session chose SDL's dummy output
    ASSERT_FALSE(device.muted()) << "the dummy audio driver should open";
    AudioClipRef clip = device.LoadClip(WriteTone("tone.wav", 2));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, "tone");
    EXPECT_NEAR(clip->length, 2, 0.05) << "length in seconds at the mixer's rate";

    int a = device.CreateSource("Canvas/A"), b = device.CreateSource("Canvas/B");
    ASSERT_NE(device.ChannelOf(a), device.ChannelOf(b));
    ASSERT_GE(device.ChannelOf(a), SdlAudioDevice::kOneShotChannels) << "sources stay off the one-shot pool";
    device.Play(a, clip, 1, true);
    device.PlayOneShot(a, clip, 1);
    EXPECT_TRUE(device.IsPlaying(a));
    EXPECT_FALSE(device.IsPlaying(b));
    int oneShotsPlaying = 0;
    for (int ch = 0; ch < SdlAudioDevice::kOneShotChannels; ++ch) oneShotsPlaying += LoadMixerLibrary()->Playing(ch);
    EXPECT_EQ(oneShotsPlaying, 1) << "the one-shot plays beside the source, on the pool";

    device.Stop(a);
    EXPECT_FALSE(device.IsPlaying(a));
    // A released source's channel is handed to the next source.
    int freed = device.ChannelOf(b);
    // The channel number had to be read before this call, as a released source reports -1.
    device.ReleaseSource(b);
    EXPECT_EQ(device.ChannelOf(b), -1);
    EXPECT_EQ(device.ChannelOf(device.CreateSource("Canvas/C")), freed);
}

TEST_F(AudioDeviceTest, MasterVolumeScalesEveryChannel) {
    SdlAudioDevice device;
    ASSERT_FALSE(device.muted());
    AudioClipRef clip = device.LoadClip(WriteTone("tone_short.wav", 0.5));
    ASSERT_NE(clip, nullptr);
    int s = device.CreateSource("Canvas/Music");
    device.Play(s, clip, 0.5f, true);
    // SDL_mixer volumes run from 0 to 128, so 0.5 gives 64; with the master also at 0.5 it is 128
    // * 0.5 * 0.5 = 32.
    EXPECT_EQ(device.ChannelVolume(device.ChannelOf(s)), 64);
    device.SetMasterVolume(0.5f);
    EXPECT_EQ(device.ChannelVolume(device.ChannelOf(s)), 32) << "master 0.5 times source 0.5";
    device.Play(s, clip, 1, true);
    EXPECT_EQ(device.ChannelVolume(device.ChannelOf(s)), 64) << "a new play keeps the master volume";
    device.SetMasterVolume(0);
    EXPECT_EQ(device.ChannelVolume(device.ChannelOf(s)), 0);
}

TEST_F(AudioDeviceTest, AnUnreadableClipIsAWarningAndNothing) {
    SdlAudioDevice device;
    ASSERT_FALSE(device.muted());
    EXPECT_EQ(device.LoadClip(::testing::TempDir() + "missing.wav"), nullptr);
    EXPECT_TRUE(Log::Contains("missing.wav"));
}

TEST_F(AudioDeviceTest, WithoutAnAudioDeviceTheGameRunsMutedWithOneWarning) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied because the setenv below may invalidate the pointer getenv returned.
    std::string saved = before ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        SdlAudioDevice device;
        EXPECT_TRUE(device.muted());
        std::string path = WriteTone("muted.wav", 0.1);
        // The file is a valid tone, so the null result comes from the muted device and not from
        // the clip.
        EXPECT_EQ(device.LoadClip(path), nullptr);
        int s = device.CreateSource("Canvas/A");
        device.Play(s, nullptr, 1, false);
        device.PlayOneShot(s, nullptr, 1);
        device.SetMasterVolume(0.3f);
        EXPECT_FALSE(device.IsPlaying(s));
    }
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    int warnings = 0;
    for (auto& e : Log::Entries()) warnings += e.level == LogLevel::Warning;
    // Also shows that loading and playing while muted add no warnings of their own.
    EXPECT_EQ(warnings, 1) << "expected exactly one warning for the missing device";
}

}  // namespace
