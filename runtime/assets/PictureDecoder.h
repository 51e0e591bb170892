#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/display/Image.h"

namespace rt {

// Decodes PNG pictures on a few threads of its own. A picture's size is read from its header
// at once, so that the game builds its screens with it straight away; the pixels follow in
// the background, and whoever reads them first (the renderer, at the first frame that shows
// the picture) waits for them, or decodes them itself when no thread has started on them yet.
// So the pictures that the first screen shows come first, whatever order they were asked in.
class PictureDecoder {
  public:
    // threads 0: one fewer than the machine's cores, at most four.
    explicit PictureDecoder(unsigned threads = 0);
    ~PictureDecoder();
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;

    // The picture of these PNG bytes; `file` names it in errors. Throws AssetError at once
    // when the bytes are not a PNG; a PNG that turns out broken throws when its pixels are read
    // (or from finish(), unless `awaited` is false: a picture that may be let go unread).
    std::shared_ptr<const Image> decode(std::vector<std::uint8_t> png, std::string file,
                                        double scale, std::string name, bool awaited = true);
    // Waits for every picture asked for so far; throws the first failure's AssetError.
    void finish();
    // False where no thread could be started: pixels are decoded by their first reader.
    bool threaded() const { return !threads_.empty(); }

    // One PNG to straight-alpha RGBA8 on the calling thread; throws AssetError naming file.
    static std::vector<std::uint8_t> decodeNow(const std::vector<std::uint8_t>& png,
                                               const std::string& file, int& width, int& height);

  private:
    struct Job;
    void work();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<Job>> queue_;
    std::vector<std::shared_ptr<Job>> unfinished_;  // asked for, not yet seen through finish()
    bool quit_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace rt
