// SDL_mixer's entry points, reached through one table. The desktop program opens the library the
// first time a sound device is made, so a run that never plays sound (headless) loads neither it
// nor its dozen codec libraries. A build that links SDL_mixer statically (the web) fills the table
// directly. It does not play anything itself; SdlAudioDevice does.
#pragma once
#include <SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
    decltype(&Mix_OpenAudio) OpenAudio;
    decltype(&Mix_CloseAudio) CloseAudio;
    decltype(&Mix_Init) Init;
    decltype(&Mix_Quit) Quit;
    decltype(&Mix_QuerySpec) QuerySpec;
    decltype(&Mix_AllocateChannels) AllocateChannels;
    decltype(&Mix_GroupChannels) GroupChannels;
    decltype(&Mix_GroupAvailable) GroupAvailable;
    decltype(&Mix_GroupOldest) GroupOldest;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
    decltype(&Mix_FreeChunk) FreeChunk;
    decltype(&Mix_PlayChannel) PlayChannel;
    decltype(&Mix_HaltChannel) HaltChannel;
    decltype(&Mix_Playing) Playing;
    decltype(&Mix_Volume) Volume;
    decltype(&Mix_Pause) Pause;
    decltype(&Mix_Resume) Resume;
};

// The table, loaded on the first call and kept for the run; nullptr when SDL_mixer cannot be
// loaded, with the reason in *why. Every later call gives the same answer.
const MixerLibrary* LoadMixerLibrary(std::string* why = nullptr);

}  // namespace engine
