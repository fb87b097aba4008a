// Checks that each web library works in a browser: draws accented text with
// SDL_ttf, a PNG and a JPEG decoded by SDL_image, loads a WAV with SDL_mixer,
// parses JSON with simdjson and upper-cases with utf8proc.
// Prints one "ok"/"FAIL" line per check and "smoke: passed" or "smoke: failed".
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten.h>
#include <simdjson.h>
#include <utf8proc.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Runs every library check once in main, then keeps drawing what the checks produced. The checks
// leave their textures in these globals, because the frame callback takes no arguments and reads
// the renderer, text lines and pictures from here. The renderer has to exist before any texture is
// made, and the text is rendered last since earlier checks add their results to it. The failure
// count decides the closing line.
SDL_Renderer* renderer = nullptr;
std::vector<SDL_Texture*> lines;
SDL_Texture* png = nullptr;
SDL_Texture* jpg = nullptr;
int failures = 0;

// SDL's error text is only meaningful right after a failure.
void check(bool ok, const std::string& what) {
    // SDL_image, SDL_ttf and SDL_mixer report through SDL's own error string, so this one call
    // serves them as well.
    std::printf("%s %s%s%s\n", ok ? "ok" : "FAIL", what.c_str(), ok ? "" : ": ", ok ? "" : SDL_GetError());
    if (!ok) ++failures;
}

// Decodes one code point at a time, maps it and encodes it again. For example, "é" is read as two
// bytes (C3 A9), becomes U+00C9 and is written as C3 89.
std::string upper(const std::string& text) {
    std::string out;
    utf8proc_ssize_t at = 0;
    while (at < static_cast<utf8proc_ssize_t>(text.size())) {
        utf8proc_int32_t cp = 0;
        const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
        utf8proc_ssize_t n = utf8proc_iterate(bytes + at, text.size() - at, &cp);
        // Invalid UTF-8 gives a negative length; stopping here also keeps the loop from running
        // without advancing.
        if (n <= 0) return "";
        // Four bytes hold the longest UTF-8 encoding of a code point.
        utf8proc_uint8_t buf[4];
        out.append(reinterpret_cast<char*>(buf), utf8proc_encode_char(utf8proc_toupper(cp), buf));
        // Advances by the bytes read, not written, as the two cases of a letter can differ in
        // length.
        at += n;
    }
    return out;
}

void frame() {
    SDL_SetRenderDrawColor(renderer, 32, 48, 64, 255);
    SDL_RenderClear(renderer);
    int y = 12;
    for (SDL_Texture* t : lines) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        SDL_Rect r{12, y, w, h};
        SDL_RenderCopy(renderer, t, nullptr, &r);
        y += h + 4;
    }
    if (png) {
        SDL_Rect r{12, y + 8, 160, 160};
        SDL_RenderCopy(renderer, png, nullptr, &r);
    }
    if (jpg) {
        // Keeps the 4:3 shape of the 400x300 picture: 160 * 4 / 3 is about 213.
        SDL_Rect r{200, y + 8, 213, 160};
        SDL_RenderCopy(renderer, jpg, nullptr, &r);
    }
    SDL_RenderPresent(renderer);
}

}  // namespace

int main(int, char**) {
    check(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_AUDIO) == 0, "SDL_Init");
    SDL_Window* window = SDL_CreateWindow("smoke", 0, 0, 640, 400, 0);
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    check(renderer != nullptr, "accelerated renderer");
    if (!renderer) return 1;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    std::printf("renderer: %s\n", info.name);

    check(TTF_Init() == 0, "TTF_Init");
    TTF_Font* font = TTF_OpenFont("/assets/Roboto-Regular.ttf", 26);
    check(font != nullptr, "Roboto opens");

    std::vector<std::string> texts{"Roboto: Ça déjà vu, naïve Ærø, ñandú, Größe"};

    int flags = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // IMG_Init returns a mask of the formats that are ready, so both bits must be present; a
    // non-zero result could mean just one.
    check((flags & (IMG_INIT_PNG | IMG_INIT_JPG)) == (IMG_INIT_PNG | IMG_INIT_JPG), "IMG_Init PNG and JPEG");
    SDL_Surface* png_surface = IMG_Load("/assets/logo.png");
    SDL_Surface* jpg_surface = IMG_Load("/assets/flag.jpg");
    check(png_surface && png_surface->w > 0, "PNG decodes");
    check(jpg_surface && jpg_surface->w == 400 && jpg_surface->h == 300, "JPEG decodes at 400x300");
    if (png_surface) {
        // The game saves screenshots as PNG.
        check(IMG_SavePNG(png_surface, "/resaved.png") == 0, "IMG_SavePNG");
        SDL_Surface* again = IMG_Load("/resaved.png");
        check(again && again->w == png_surface->w && again->h == png_surface->h, "saved PNG reads back");
        SDL_FreeSurface(again);
        png = SDL_CreateTextureFromSurface(renderer, png_surface);
    }
    if (jpg_surface) jpg = SDL_CreateTextureFromSurface(renderer, jpg_surface);

    check(Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0, "Mix_OpenAudio");
    // Despite its name, Mix_LoadWAV also decodes Ogg. It converts to the opened device's format,
    // so the audio must be open first, and alen counts decoded bytes.
    Mix_Chunk* wav = Mix_LoadWAV("/assets/correct.ogg");
    check(wav != nullptr && wav->alen > 0, "Ogg Vorbis loads");
    if (wav) texts.push_back("SDL_mixer: correct.ogg, " + std::to_string(wav->alen) + " bytes decoded");

    simdjson::dom::parser parser;
    simdjson::dom::element doc;
    auto error = parser.parse(simdjson::padded_string(std::string(R"({"title":"Événement","n":42})"))).get(doc);
    std::string_view title;
    int64_t n = 0;
    // Each get returns an error code that is zero on success, so n is compared only after it has
    // been filled.
    bool simd_ok = !error && !doc["title"].get(title) && !doc["n"].get(n) && n == 42;
    check(simd_ok, std::string("simdjson parses (") + simdjson::get_active_implementation()->name() + ")");
    if (simd_ok) {
        texts.push_back("simdjson " + std::string(simdjson::get_active_implementation()->name()) + ": " +
                        std::string(title) + " = " + std::to_string(n));
    }


    std::string up = upper("éléphant ça");
    check(up == "ÉLÉPHANT ÇA", "utf8proc upper-cases");
    texts.push_back("utf8proc: " + up);

    if (font) {
        for (const std::string& t : texts) {
            SDL_Surface* s = TTF_RenderUTF8_Blended(font, t.c_str(), SDL_Color{255, 255, 255, 255});
            check(s != nullptr, "text renders: " + t);
            if (!s) continue;
            lines.push_back(SDL_CreateTextureFromSurface(renderer, s));
            SDL_FreeSurface(s);
        }
    }

    std::printf("smoke: %s\n", failures == 0 ? "passed" : "failed");
    // A rate of 0 follows the browser's animation frames, and the final 1 keeps control from
    // returning to main, so the return below isn't reached.
    emscripten_set_main_loop(frame, 0, 1);
    return 0;
}
