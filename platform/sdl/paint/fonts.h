#pragma once
// The labels' font, DejaVu Sans, opened with SDL_ttf at every pixel size asked for.

#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>

namespace engine::sdl {

/// The file of DejaVu Sans (or DejaVu Sans Bold), or "" when it is not installed.
std::string fontFile(bool bold);

class Fonts {
  public:
    /// Finds DejaVu Sans and DejaVu Sans Bold and starts SDL_ttf; false with a message
    /// when either is missing or SDL_ttf does not start.
    bool load(std::string& error);
    ~Fonts();
    /// The font at a pixel size, opened on first use; null if it cannot be opened.
    TTF_Font* get(int pixelSize, bool bold);

  private:
    std::string regularPath_, boldPath_;
    std::map<std::pair<int, bool>, TTF_Font*> open_;
    bool ttfStarted_ = false;
};

} // namespace engine::sdl
