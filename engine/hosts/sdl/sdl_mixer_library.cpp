/*
 * Fills one table of SDL_mixer function pointers and keeps the outcome for the whole process.
 * LoadMixerLibrary runs Open through a static initialiser; Open is compiled in one of two forms,
 * taking the addresses of linked functions or opening the shared library and looking up each
 * symbol with Find. Callers get a complete table or nullptr.
 */
#include "engine/hosts/sdl/sdl_mixer_library.h"

#include <SDL.h>

namespace engine {
namespace {

#if defined(TRIVIUM_MIXER_LINKED)

const MixerLibrary* Open(std::string*) {
    // Filled by position, so the order must match the fields of MixerLibrary. Swapping two of the
    // same type, such as Pause and Resume, would still compile.
    static const MixerLibrary linked{
        &Mix_OpenAudio,    &Mix_CloseAudio,  &Mix_Init,           &Mix_Quit,         &Mix_QuerySpec,
        &Mix_AllocateChannels, &Mix_GroupChannels, &Mix_GroupAvailable, &Mix_GroupOldest, &Mix_LoadWAV_RW,
        &Mix_FreeChunk,    &Mix_PlayChannel, &Mix_HaltChannel,    &Mix_Playing,      &Mix_Volume,
        &Mix_Pause,        &Mix_Resume};
    return &linked;
}

#else

template <typename F>
bool Find(void* object, const char* name, F& into, std::string* why) {
    // F comes from the table's field, so the cast gives the signature in the SDL_mixer header;
    // nothing checks it against the loaded library.
    into = reinterpret_cast<F>(SDL_LoadFunction(object, name));
    if (!into && why) *why = std::string("SDL_mixer has no ") + name;
    return into != nullptr;
}

const MixerLibrary* Open(std::string* why) {
    // The runtime library's name first: a player's machine has no development link.
    void* object = nullptr;
    for (const char* name : {TRIVIUM_MIXER_LIBRARY, "libSDL2_mixer.so"})
        if ((object = SDL_LoadObject(name))) break;
    if (!object) {
        if (why) *why = std::string("SDL_mixer cannot be loaded: ") + SDL_GetError();
        return nullptr;
    }
    static MixerLibrary table;
    MixerLibrary& t = table;
    // The chain stops at the first missing symbol, which is the one named in why, and the
    // half-filled table is not handed out.
    bool ok = Find(object, "Mix_OpenAudio", t.OpenAudio, why) && Find(object, "Mix_CloseAudio", t.CloseAudio, why) &&
              Find(object, "Mix_Init", t.Init, why) && Find(object, "Mix_Quit", t.Quit, why) &&
              Find(object, "Mix_QuerySpec", t.QuerySpec, why) &&
              Find(object, "Mix_AllocateChannels", t.AllocateChannels, why) &&
              Find(object, "Mix_GroupChannels", t.GroupChannels, why) &&
              Find(object, "Mix_GroupAvailable", t.GroupAvailable, why) &&
              Find(object, "Mix_GroupOldest", t.GroupOldest, why) && Find(object, "Mix_LoadWAV_RW", t.LoadWAV_RW, why) &&
              Find(object, "Mix_FreeChunk", t.FreeChunk, why) && Find(object, "Mix_PlayChannel", t.PlayChannel, why) &&
              Find(object, "Mix_HaltChannel", t.HaltChannel, why) && Find(object, "Mix_Playing", t.Playing, why) &&
              Find(object, "Mix_Volume", t.Volume, why) && Find(object, "Mix_Pause", t.Pause, why) &&
              Find(object, "Mix_Resume", t.Resume, why);
    // Kept open for the run: chunks and the mixing thread may still use it until exit.
    return ok ? &table : nullptr;
}

#endif

}  // namespace

const MixerLibrary* LoadMixerLibrary(std::string* why) {
    static std::string reason;
    // Open runs once, even with several threads calling. A failure is kept too, so later callers
    // get the same stored reason.
    static const MixerLibrary* library = Open(&reason);
    if (!library && why) *why = reason;
    return library;
}

}  // namespace engine
