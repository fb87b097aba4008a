/*
 * Plays clips through SDL_mixer on two sets of channels: a fixed pool at the bottom, shared by
 * overlapping one-shots, and above it channels lent to sources one at a time from a free list. The
 * constructor opens audio in stages, and until the last succeeds open_ stays false and playback
 * calls return early. Play and PlayOneShot store the requested volume per channel, from which the
 * audible level is recomputed whenever the master changes. Neither restarts an output stopped by
 * PauseOutputIfSilent; that takes ResumeOutput or SetPaused(false).
 */
#include "engine/hosts/sdl/sdl_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/hosts/sdl/sdl_mixer_library.h"

namespace engine {
namespace {
// Tags the pool's channels, so that a search for a free or oldest one cannot land on a channel a
// source holds.
constexpr int kOneShotGroup = 1;
constexpr int kInitialSourceChannels = 16;

Mix_Chunk* ChunkOf(const AudioClipRef& clip) { return clip ? static_cast<Mix_Chunk*>(clip->data.get()) : nullptr; }
}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no audio (") + SDL_GetError() + "); the game runs muted");
        return;
    }
    // Kept apart from open_: if a later stage fails, the destructor must still quit the subsystem
    // but not touch the mixer.
    subsystem_ = true;
    std::string why;
    mix_ = LoadMixerLibrary(&why);
    if (!mix_) {
        Log::Warning(why + "; the game runs muted");
        return;
    }
    if (mix_->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("no audio device (") + SDL_GetError() + "); the game runs muted");
        return;
    }
    open_ = true;
    mix_->Init(MIX_INIT_OGG);
    // The first channels are the one-shot pool; sources take channels after them.
    channelCount_ = mix_->AllocateChannels(kOneShotChannels + kInitialSourceChannels);
    mix_->GroupChannels(0, kOneShotChannels - 1, kOneShotGroup);
    // Pushed from the top down because channels are taken from the back: with 32 allocated, the
    // first source gets 16, the next 17.
    for (int ch = channelCount_ - 1; ch >= kOneShotChannels; --ch) freeChannels_.push_back(ch);
}

SdlAudioDevice::~SdlAudioDevice() {
    if (open_) {
        mix_->HaltChannel(-1);
        mix_->CloseAudio();
        mix_->Quit();
    }
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

AudioClipRef SdlAudioDevice::LoadClip(const std::string& path) {
    if (!open_) return nullptr;
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    // The 1 hands rw to the mixer, which closes it even when loading fails.
    Mix_Chunk* chunk = rw ? mix_->LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Log::Warning("sound " + path + " cannot be read: " + SDL_GetError());
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>();
    clip->path = path;
    clip->name = std::filesystem::path(path).stem().string();
    int freq = 0, channels = 0;
    Uint16 format = 0;
    if (mix_->QuerySpec(&freq, &format, &channels) && freq > 0 && channels > 0) {
        int bytes = SDL_AUDIO_BITSIZE(format) / 8;
        // The chunk is already converted to the output format, so its byte count is divided by the
        // output's byte rate: 176400 bytes at 44100 Hz, stereo, 16 bits is 1 second.
        if (bytes > 0) clip->length = static_cast<double>(chunk->alen) / (static_cast<double>(freq) * channels * bytes);
    }
    // A chunk freed while it plays is halted first by SDL_mixer, so clips may outlive sources.
    clip->data = std::shared_ptr<void>(chunk, [release = mix_->FreeChunk](void* c) { release(static_cast<Mix_Chunk*>(c)); });
    return clip;
}

// Doubles the channels and returns how many were added, 0 if none; growing from 32 queues 32 to
// 63, lowest taken first.
int SdlAudioDevice::GrowChannels() {
    int old = channelCount_;
    channelCount_ = mix_->AllocateChannels(old * 2);
    for (int ch = channelCount_ - 1; ch >= old; --ch) freeChannels_.push_back(ch);
    return channelCount_ - old;
}

int SdlAudioDevice::CreateSource(const std::string&) {
    // Ids are handed out even when muted and are not reused, so a stale id cannot reach another
    // source's channel.
    int id = nextSource_++;
    if (!open_) return id;
    if (freeChannels_.empty() && GrowChannels() <= 0) return id;  // plays one-shots only
    int ch = freeChannels_.back();
    freeChannels_.pop_back();
    sourceChannel_[id] = ch;
    channelVolume_[ch] = 1;
    return id;
}

void SdlAudioDevice::ReleaseSource(int source) {
    auto it = sourceChannel_.find(source);
    if (it == sourceChannel_.end()) return;
    // Halted before it is freed, or the next source to take the channel would start out with this
    // one's sound.
    mix_->HaltChannel(it->second);
    freeChannels_.push_back(it->second);
    sourceChannel_.erase(it);
}

int SdlAudioDevice::ChannelOf(int source) const {
    auto it = sourceChannel_.find(source);
    return it == sourceChannel_.end() ? -1 : it->second;
}

int SdlAudioDevice::ChannelVolume(int channel) const {
    if (!open_ || channel < 0 || channel >= channelCount_) return -1;
    // A volume of -1 only queries the mixer and changes nothing.
    return mix_->Volume(channel, -1);
}

void SdlAudioDevice::ApplyVolume(int channel) {
    // The request is stored unclamped and limited here: 0.5 under a master of 0.5 gives 0.25,
    // which is 32 of 128.
    float v = std::clamp(channelVolume_[channel], 0.f, 1.f) * master_;
    mix_->Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void SdlAudioDevice::Play(int source, const AudioClipRef& clip, float volume, bool loop) {
    Mix_Chunk* chunk = ChunkOf(clip);
    int ch = ChannelOf(source);
    if (!open_ || !chunk || ch < 0) return;
    mix_->HaltChannel(ch);
    channelVolume_[ch] = volume;
    // Set before playback starts, so the clip is not heard at the level the channel had before.
    ApplyVolume(ch);
    mix_->PlayChannel(ch, chunk, loop ? -1 : 0);
}

void SdlAudioDevice::PlayOneShot(int, const AudioClipRef& clip, float volume) {
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!open_ || !chunk) return;
    int ch = mix_->GroupAvailable(kOneShotGroup);
    if (ch < 0) {  // all busy: the oldest one-shot gives way
        ch = mix_->GroupOldest(kOneShotGroup);
        if (ch < 0) return;
        mix_->HaltChannel(ch);
    }
    channelVolume_[ch] = volume;
    ApplyVolume(ch);
    mix_->PlayChannel(ch, chunk, 0);
}

void SdlAudioDevice::Stop(int source) {
    int ch = ChannelOf(source);
    if (open_ && ch >= 0) mix_->HaltChannel(ch);
}

bool SdlAudioDevice::IsPlaying(int source) const {
    int ch = ChannelOf(source);
    return open_ && ch >= 0 && mix_->Playing(ch) != 0;
}

void SdlAudioDevice::SetMasterVolume(float volume) {
    // Stored even when muted; later plays pick it up through ApplyVolume.
    master_ = std::clamp(volume, 0.f, 1.f);
    if (!open_) return;
    // ApplyVolume looks up only keys already in the map here, so the map does not grow while it is
    // walked.
    for (auto& [ch, v] : channelVolume_) ApplyVolume(ch);
}

bool SdlAudioDevice::PauseOutputIfSilent() {
    if (!open_ || outputHeld_ || mix_->Playing(-1) > 0) return false;
    SDL_PauseAudio(1);
    outputHeld_ = true;
    return true;
}

void SdlAudioDevice::ResumeOutput() {
    if (!open_ || !outputHeld_) return;
    SDL_PauseAudio(0);
    outputHeld_ = false;
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (!open_) return;
    if (paused) {
        mix_->Pause(-1);
        // outputHeld_ is not set here, so ResumeOutput does not undo this pause unless the output
        // was already held for silence.
        SDL_PauseAudio(1);
    } else {
        SDL_PauseAudio(0);
        outputHeld_ = false;
        mix_->Resume(-1);
    }
}

}  // namespace engine
