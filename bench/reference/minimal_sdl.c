/* The floor the game's start-up is measured against: the least a program of this kind does
 * before its first frame. It starts SDL, SDL_ttf and SDL_image the way the headless game does,
 * opens the game's font, loads one PNG, draws one 720 x 1280 frame in software (the picture and
 * a line of text) and presents it. No PNG is written.
 *
 * usage: reference_minimal_sdl ASSETS   (the game's assets folder) */
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <stdio.h>
#include <stdlib.h>

static int fail(const char* what) {
    fprintf(stderr, "reference_minimal_sdl: %s: %s\n", what, SDL_GetError());
    return 1;
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: reference_minimal_sdl ASSETS\n");
        return 2;
    }
    char font_path[4096], picture_path[4096];
    snprintf(font_path, sizeof font_path, "%s/fonts/Roboto-Regular.ttf", argv[1]);
    snprintf(picture_path, sizeof picture_path, "%s/resources/ui/circle.png", argv[1]);

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("SDL_Init");
    if (TTF_Init() != 0) return fail("TTF_Init");
    IMG_Init(IMG_INIT_JPG | IMG_INIT_PNG);

    TTF_Font* font = TTF_OpenFont(font_path, 48);
    if (!font) return fail("TTF_OpenFont");
    SDL_Surface* picture = IMG_Load(picture_path);
    if (!picture) return fail("IMG_Load");

    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGB888);
    if (!frame) return fail("SDL_CreateRGBSurfaceWithFormat");
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    if (!renderer) return fail("SDL_CreateSoftwareRenderer");
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* text = TTF_RenderUTF8_Blended(font, "Trivium", white);
    SDL_Texture* label = text ? SDL_CreateTextureFromSurface(renderer, text) : NULL;
    if (!texture || !label) return fail("SDL_CreateTextureFromSurface");

    SDL_SetRenderDrawColor(renderer, 0, 40, 60, 255);
    SDL_RenderClear(renderer);
    SDL_Rect at = {260, 540, 200, 200};
    SDL_RenderCopy(renderer, texture, NULL, &at);
    SDL_Rect under = {360 - text->w / 2, 800, text->w, text->h};
    SDL_RenderCopy(renderer, label, NULL, &under);
    SDL_RenderPresent(renderer);

    SDL_DestroyTexture(label);
    SDL_FreeSurface(text);
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
    SDL_FreeSurface(picture);
    TTF_CloseFont(font);
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
    return 0;
}
