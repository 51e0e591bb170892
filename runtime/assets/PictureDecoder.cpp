/*
 * Turns PNG bytes into RGBA pixels, usually on worker threads. decode() reads only the header, so
 * that a bad one throws at once and the Image knows its size, then shares a Job between the Image
 * and the queue. Whoever claims a Job first decodes it, be it a worker, finish() or a reader
 * calling take(); the others wait for that one. An error during decoding is kept in the Job and
 * thrown by take() or finish().
 */
#include "runtime/assets/PictureDecoder.h"

#include <png.h>

#include <algorithm>
#include <exception>
#include <system_error>

#include "runtime/assets/AssetError.h"

namespace rt {

namespace {

// At this limit the RGBA pixels take 16384 * 16384 * 4 = 1,073,741,824 bytes, which still fits in
// 32 bits.
constexpr png_uint_32 kMaxSide = 16384;

[[noreturn]] void fail(const std::string& file, const png_image& img) {
    throw AssetError(file, "", std::string("cannot be read as a PNG: ") + img.message);
}

// Reads the header: the size, and whether libpng takes the file at all.
void begin(png_image& img, const std::vector<std::uint8_t>& png, const std::string& file) {
    img = png_image{};
    img.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&img, png.data(), png.size())) fail(file, img);
    if (img.width == 0 || img.height == 0 || img.width > kMaxSide || img.height > kMaxSide) {
        // The header was read successfully, so libpng still holds its state; when a libpng call
        // itself fails, it has already released it.
        png_image_free(&img);
        throw AssetError(file, "",
                         "cannot be read as a PNG: size " + std::to_string(img.width) + "x" +
                             std::to_string(img.height) + " out of range");
    }
}

}  // namespace

// The state only moves from Queued to Running to Done. The mutex guards state, pixels and error;
// png needs no lock while decoding, as only the thread that claimed the Job touches it.
struct PictureDecoder::Job : PendingPixels {
    enum class State { Queued, Running, Done };

    Job(std::vector<std::uint8_t> bytes, std::string f, int w, int h)
        : png(std::move(bytes)), file(std::move(f)), width(w), height(h) {}

    // True when the caller is the one to decode it.
    bool claim() {
        std::lock_guard lock(m);
        if (state != State::Queued) return false;
        state = State::Running;
        return true;
    }
    // Call only after claim() returned true. Decoding happens outside the lock, so ready() does
    // not block, and exceptions are caught because one leaving a worker thread would end the
    // program.
    void run() {
        std::vector<std::uint8_t> px;
        std::exception_ptr err;
        try {
            int w = 0, h = 0;
            px = decodeNow(png, file, w, h);
            if (w != width || h != height)
                throw AssetError(file, "", "cannot be read as a PNG: its size changed");
        } catch (...) {
            err = std::current_exception();
        }
        std::lock_guard lock(m);
        pixels = std::move(px);
        error = err;
        // Swapping with an empty vector releases the file's bytes; clear() would keep the memory.
        std::vector<std::uint8_t>().swap(png);
        state = State::Done;
        done.notify_all();
    }
    // Decodes it here unless another thread has started; then waits for that one.
    void wait() {
        if (claim()) {
            run();
            return;
        }
        std::unique_lock lock(m);
        done.wait(lock, [&] { return state == State::Done; });
    }
    std::exception_ptr failure() {
        std::lock_guard lock(m);
        return error;
    }
    bool ready() const override {
        std::lock_guard lock(m);
        return state == State::Done;
    }
    std::vector<std::uint8_t> take() override {
        wait();
        std::lock_guard lock(m);
        if (error) std::rethrow_exception(error);
        // Moves the pixels out, so they can be taken only once.
        return std::move(pixels);
    }

    mutable std::mutex m;
    std::condition_variable done;
    State state = State::Queued;
    std::vector<std::uint8_t> png;
    const std::string file;
    const int width, height;
    std::vector<std::uint8_t> pixels;
    std::exception_ptr error;
};

PictureDecoder::PictureDecoder(unsigned threads) {
    if (threads == 0) {
        const unsigned cores = std::thread::hardware_concurrency();
        // 8 cores give 4 threads and 4 cores give 3. An unknown count is reported as 0 and gives
        // 1.
        threads = std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 4u);
    }
    try {
        for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        // A machine that cannot start threads (a web page without them): every picture is
        // decoded by its first reader, which is where a queued one goes anyway.
    }
}

PictureDecoder::~PictureDecoder() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so that a worker about to sleep cannot miss it.
        quit_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
    // Pictures still queued are decoded by their first reader.
}

void PictureDecoder::work() {
    for (;;) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return quit_ || !queue_.empty(); });
            if (quit_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
        }
        // A reader may have claimed it while it was queued; the worker then drops it.
        if (job->claim()) job->run();
    }
}

std::shared_ptr<const Image> PictureDecoder::decode(std::vector<std::uint8_t> png, std::string file,
                                                    double scale, std::string name, bool awaited) {
    png_image img;
    begin(img, png, file);
    const int w = int(img.width), h = int(img.height);
    png_image_free(&img);
    auto job = std::make_shared<Job>(std::move(png), std::move(file), w, h);
    {
        std::lock_guard lock(mutex_);
        // Without threads nobody takes from the queue: the first reader decodes.
        if (!threads_.empty()) queue_.push_back(job);
        if (awaited) unfinished_.push_back(job);
    }
    wake_.notify_one();
    return std::make_shared<const Image>(w, h, job, scale, std::move(name));
}

void PictureDecoder::finish() {
    std::vector<std::shared_ptr<Job>> jobs;
    {
        std::lock_guard lock(mutex_);
        // Taking the list out lets the waiting happen without the lock, and a later call sees only
        // newer pictures.
        jobs.swap(unfinished_);
    }
    std::exception_ptr first;
    // Waits for all of them even after a failure, then reports the earliest in the order of the
    // decode() calls.
    for (auto& job : jobs) {
        job->wait();
        if (!first) first = job->failure();
    }
    if (first) std::rethrow_exception(first);
}

std::vector<std::uint8_t> PictureDecoder::decodeNow(const std::vector<std::uint8_t>& png,
                                                    const std::string& file, int& width,
                                                    int& height) {
    png_image img;
    begin(img, png, file);
    // Must be set before the buffer is sized: 100x50 as RGBA needs 20,000 bytes.
    img.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> px(PNG_IMAGE_SIZE(img));
    if (!png_image_finish_read(&img, nullptr, px.data(), 0, nullptr)) fail(file, img);
    width = int(img.width);
    height = int(img.height);
    return px;
}

}  // namespace rt
