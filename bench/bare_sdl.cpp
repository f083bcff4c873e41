// The floor that SDL2 sets: the game's window and renderer, opened the way the
// game opens them, with nothing of the game behind them.
//   bare-sdl                  presents one empty frame and ends there,
//                             without a teardown (start-up)
//   bare-sdl FRAMES           draws 100 sprites a frame for FRAMES frames (or
//                             until a close request) and prints the CPU time
//                             per frame (frame cost, memory, close to exit)
//   bare-sdl --picture ...    the same, over a whole-screen picture in every
//                             frame, as every screen of the game draws one
#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "bench/frame_meter.h"

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 224;
constexpr int kScale = 4;
constexpr int kSprite = 16;
constexpr int kSheetCells = 16;
constexpr int kSpritesPerSide = 10;
constexpr int kWarmUpFrames = 60;
constexpr Uint8 kSpriteAlpha = 200;

// A sheet of 16 x 16 cells in different colours, each with a transparent
// border, so that every copy blends as the game's glyphs do.
SDL_Texture* MakeSheet(SDL_Renderer* renderer) {
  constexpr int kSide = kSprite * kSheetCells;
  SDL_Surface* const surface =
      SDL_CreateRGBSurfaceWithFormat(0, kSide, kSide, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 0, 0, 0));
  for (int cell = 0; cell < kSheetCells * kSheetCells; ++cell) {
    const SDL_Rect rect{(cell % kSheetCells) * kSprite + 1, (cell / kSheetCells) * kSprite + 1,
                        kSprite - 2, kSprite - 2};
    const auto shade = static_cast<Uint8>(cell);
    SDL_FillRect(surface, &rect, SDL_MapRGBA(surface->format, shade, 255 - shade, 128, 255));
  }
  SDL_Texture* const texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

// An opaque picture of the logical screen's size in a format with alpha, as
// the game's backgrounds are.
SDL_Texture* MakePicture(SDL_Renderer* renderer) {
  SDL_Surface* const surface =
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  for (int band = 0; band < kHeight; band += kSprite) {
    const SDL_Rect rect{0, band, kWidth, kSprite};
    const auto shade = static_cast<Uint8>(band);
    SDL_FillRect(surface, &rect, SDL_MapRGBA(surface->format, shade, shade / 2, 64, 255));
  }
  SDL_Texture* const texture = SDL_CreateTextureFromSurface(renderer, surface);
  SDL_FreeSurface(surface);
  return texture;
}

void DrawPicture(SDL_Renderer* renderer, SDL_Texture* picture) {
  if (picture != nullptr) {
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
  }
}

void DrawSprites(SDL_Renderer* renderer, SDL_Texture* sheet, const int frame) {
  SDL_SetTextureAlphaMod(sheet, kSpriteAlpha);
  for (int i = 0; i < kSpritesPerSide * kSpritesPerSide; ++i) {
    const int cell = (i + frame) % (kSheetCells * kSheetCells);
    const SDL_Rect src{(cell % kSheetCells) * kSprite, (cell / kSheetCells) * kSprite, kSprite,
                       kSprite};
    const SDL_Rect dst{(i % kSpritesPerSide) * (kSprite + 4) + frame % kSprite,
                       (i / kSpritesPerSide) * (kSprite + 4), kSprite, kSprite};
    SDL_RenderCopy(renderer, sheet, &src, &dst);
  }
}

bool Quit() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) {
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool with_picture = argc > 1 && std::strcmp(argv[1], "--picture") == 0;
  const int first_number = with_picture ? 2 : 1;
  const int frames = argc > first_number ? std::atoi(argv[first_number]) : 0;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    return 1;
  }
  SDL_Window* const window =
      SDL_CreateWindow("Talmeth", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kScale * kWidth,
                       kScale * kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE);
  SDL_Renderer* const renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (window == nullptr || renderer == nullptr) {
    return 1;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_RenderSetLogicalSize(renderer, kWidth, kHeight);
  SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);

  SDL_Texture* const picture = with_picture ? MakePicture(renderer) : nullptr;
  if (frames == 0) {
    SDL_PumpEvents();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    DrawPicture(renderer, picture);
    SDL_RenderPresent(renderer);
    std::_Exit(0);
  }
  SDL_Texture* const sheet = MakeSheet(renderer);
  FrameMeter meter(kWarmUpFrames);
  for (int frame = 0; frame < frames && !Quit(); ++frame) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    DrawPicture(renderer, picture);
    DrawSprites(renderer, sheet, frame);
    SDL_RenderPresent(renderer);
    meter.Frame();
  }
  meter.Report(with_picture ? "bare-sdl --picture" : "bare-sdl");
  SDL_DestroyTexture(sheet);
  if (picture != nullptr) {
    SDL_DestroyTexture(picture);
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
