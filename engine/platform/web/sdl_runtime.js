// SDL2 built from source calls two helpers of emscripten's runtime from its audio code (the SDL
// port that emscripten downloads adds them itself); depending on them here links them in.
mergeInto(LibraryManager.library, {
  trivium_sdl_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  trivium_sdl_runtime: function () {},
});
