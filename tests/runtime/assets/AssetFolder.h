#pragma once
// A throw-away asset folder that a test fills with data files and plain-colour PNGs.
#include <SDL.h>
#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace rt::test {

class AssetFolder {
  public:
    // `tag` keeps the folders of different tests apart; the process id keeps runs apart.
    explicit AssetFolder(const std::string& tag)
        : dir_(std::filesystem::temp_directory_path() /
               ("ravu_" + tag + "_" + std::to_string(::getpid()))) {
        for (const char* sub : {"art", "layouts", "clips", "sound"})
            std::filesystem::create_directories(dir_ / sub);
    }
    ~AssetFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    AssetFolder(const AssetFolder&) = delete;
    AssetFolder& operator=(const AssetFolder&) = delete;

    const std::filesystem::path& dir() const { return dir_; }

    void write(const std::string& rel, const std::string& text) const {
        std::ofstream(dir_ / rel, std::ios::binary) << text;
    }
    // A w x h picture of one opaque colour; false when it could not be written.
    bool png(const std::string& rel, int w, int h) const {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        if (!s) return false;
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
        const bool ok = IMG_SavePNG(s, (dir_ / rel).string().c_str()) == 0;
        SDL_FreeSurface(s);
        return ok;
    }

  private:
    std::filesystem::path dir_;
};

}  // namespace rt::test
