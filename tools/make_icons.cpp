// Draws the web app's icons (192 and 512 px) from the game's own art: the menu's sky, the logo's
// speech bubble and its question mark in Roboto Bold, as the main menu shows them. The icon keeps
// its art inside the middle 80 %, so it also serves where launchers crop it to a circle.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <string>

namespace {

bool MakeIcon(const std::string& assets, int size, const std::string& out) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!r) return false;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    SDL_Texture* sky = IMG_LoadTexture(r, (assets + "/resources/ui/background.png").c_str());
    SDL_Texture* bubble = IMG_LoadTexture(r, (assets + "/resources/ui/logo_bubble.png").c_str());
    TTF_Font* font = TTF_OpenFont((assets + "/fonts/Roboto-Bold.ttf").c_str(), size * 46 / 100);
    if (!sky || !bubble || !font) return false;
    // The upper middle of the sky, where it is lightest, scaled to fill the square.
    SDL_Rect skyPart{0, 60, 360, 360};
    SDL_RenderCopy(r, sky, &skyPart, nullptr);
    int b = size * 64 / 100;
    SDL_Rect bubbleAt{(size - b) / 2 + size / 40, (size - b) / 2, b, b};
    SDL_RenderCopy(r, bubble, nullptr, &bubbleAt);
    SDL_Surface* mark = TTF_RenderUTF8_Blended(font, "?", SDL_Color{0xE8, 0x59, 0x0C, 0xFF});
    SDL_Texture* markTex = SDL_CreateTextureFromSurface(r, mark);
    SDL_Rect markAt{bubbleAt.x + (b - mark->w) / 2 + b / 30, bubbleAt.y + (b - mark->h) / 2 + b / 30, mark->w, mark->h};
    SDL_RenderCopy(r, markTex, nullptr, &markAt);
    SDL_RenderPresent(r);
    bool ok = IMG_SavePNG(target, out.c_str()) == 0;
    SDL_FreeSurface(mark);
    TTF_CloseFont(font);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_icons ASSETS OUT_DIR\n");
        return 2;
    }
    if (SDL_Init(0) != 0 || TTF_Init() != 0) return 1;
    for (int size : {192, 512}) {
        std::string out = std::string(argv[2]) + "/icon-" + std::to_string(size) + ".png";
        if (!MakeIcon(argv[1], size, out)) {
            std::fprintf(stderr, "make_icons: %s: %s\n", out.c_str(), SDL_GetError());
            return 1;
        }
    }
    return 0;
}
