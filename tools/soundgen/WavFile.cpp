#include "tools/soundgen/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace ravu::soundgen {
namespace {

void put32(std::vector<char>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
}
void put16(std::vector<char>& b, uint16_t v) {
    b.push_back(static_cast<char>(v));
    b.push_back(static_cast<char>(v >> 8));
}
uint32_t get32(const unsigned char* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<uint32_t>(p[3]) << 24;
}
uint16_t get16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

// Clamping first keeps loud samples from wrapping round: 1.5 becomes 32767. The scale is
// symmetric, so -1 becomes -32767.
int16_t toInt16(float x) {
    return static_cast<int16_t>(std::lrint(std::clamp(x, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

bool writeWav(const Pcm& pcm, const std::string& path, std::string& error) {
    const uint32_t dataBytes = static_cast<uint32_t>(pcm.frames() * 4);
    std::vector<char> b;
    b.reserve(44 + dataBytes);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 100 frames make 400 data bytes, a size of
    // 436 and a file of 444.
    put32(b, 36 + dataBytes);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(b, 16);
    put16(b, 1);  // PCM
    put16(b, 2);
    put32(b, Pcm::kRate);
    put32(b, Pcm::kRate * 4);
    put16(b, 4);
    put16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(b, dataBytes);
    for (size_t i = 0; i < pcm.frames(); ++i) {
        put16(b, static_cast<uint16_t>(toInt16(pcm.left[i])));
        put16(b, static_cast<uint16_t>(toInt16(pcm.right[i])));
    }
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    // Flushing here brings a late write error, such as a full disk, into the result; the
    // destructor would swallow it.
    if (!f || !f.write(b.data(), static_cast<std::streamsize>(b.size())) || !f.flush()) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool readWav(const std::string& path, Pcm& pcm, std::string& error) {
    std::ifstream f(path, std::ios::binary | std::ios::ate);
    std::vector<unsigned char> b(f ? static_cast<size_t>(f.tellg()) : 0);
    f.seekg(0);
    f.read(reinterpret_cast<char*>(b.data()), static_cast<std::streamsize>(b.size()));
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 ||
        std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        error = path + " is not a WAV file";
        return false;
    }
    int channels = 0, bits = 0;
    for (size_t pos = 12; pos + 8 <= b.size();) {
        uint32_t size = get32(&b[pos + 4]);
        const unsigned char* body = &b[pos + 8];
        if (size > b.size() - pos - 8) break;
        if (!std::memcmp(&b[pos], "fmt ", 4) && size >= 16) {
            channels = get16(body + 2);
            bits = get16(body + 14);
        } else if (!std::memcmp(&b[pos], "data", 4)) {
            if (bits != 16 || (channels != 1 && channels != 2)) break;
            size_t frames = size / (2 * channels);
            pcm.resize(frames);
            for (size_t i = 0; i < frames; ++i) {
                const unsigned char* s = body + i * 2 * channels;
                pcm.left[i] = static_cast<int16_t>(get16(s)) / 32767.0f;
                pcm.right[i] = static_cast<int16_t>(get16(s + 2 * (channels - 1))) / 32767.0f;
            }
            return true;
        }
        pos += 8 + size + (size & 1);
    }
    error = path + " holds no 16-bit PCM data";
    return false;
}

}  // namespace ravu::soundgen
