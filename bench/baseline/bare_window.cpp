// The least an SDL program can do to show what the game shows first: open a 540 x 960 window,
// draw one line of Hangul with the game's font and present it once. Start-up and memory of the
// game are measured against it (scripts/bench).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <SDL.h>
#include <SDL_ttf.h>

int main(int argc, char** argv) {
  bool stamp = false;
  std::string font = "/usr/share/fonts/truetype/nanum/NanumSquareRoundR.ttf";
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--first-frame-stamp") == 0) stamp = true;
    else font = argv[i];
  }
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  TTF_Font* ttf = TTF_OpenFont(font.c_str(), 48);
  SDL_Window* window = SDL_CreateWindow("낱말 블록", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960, 0);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!ttf || !renderer) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 234, 244, 250, 255);
  SDL_RenderClear(renderer);
  SDL_Surface* line = TTF_RenderUTF8_Blended(ttf, "낱말 블록", SDL_Color{60, 60, 60, 255});
  SDL_Texture* text = SDL_CreateTextureFromSurface(renderer, line);
  SDL_Rect where{(540 - line->w) / 2, 400, line->w, line->h};
  SDL_RenderCopy(renderer, text, nullptr, &where);
  SDL_RenderPresent(renderer);
  if (stamp) {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    std::printf("first frame presented at %.6f\n", std::chrono::duration<double>(now).count());
  }
  SDL_DestroyTexture(text);
  SDL_FreeSurface(line);
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  TTF_CloseFont(ttf);
  TTF_Quit();
  SDL_Quit();
  return 0;
}
