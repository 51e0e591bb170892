#pragma once
// Small mono 16-bit WAV files written on the fly for the mixer's tests.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace rt::test {

// Writes `frames` samples at `rate`; sampleAt(n) gives sample n. Returns the path as text.
inline std::string writeMonoWav(const std::filesystem::path& path, std::uint32_t frames,
                                std::uint32_t rate,
                                const std::function<std::int16_t(std::uint32_t)>& sampleAt) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    u32(36 + frames * 2);
    f.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    f.write("data", 4);
    u32(frames * 2);
    for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>(sampleAt(i)));
    return path.string();
}

}  // namespace rt::test
