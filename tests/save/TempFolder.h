/*
 * Creates a uniquely named folder and reads and writes whole files in it as bytes, by names
 * relative to that folder. The object owns the folder: the files last exactly as long as it does.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when
// the test ends.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stdlib.h>

class TempFolder {
  public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "ravu-test-XXXXXX").string();
        // mkdtemp fills in the X characters in place, so pattern holds the real name afterwards.
        // An empty path_ stands for failure.
        path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempFolder() {
        std::error_code ec;
        // A test may have taken rights away from the folder, and removal needs them back. The
        // error code keeps both calls from throwing inside a destructor.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, while the other object still uses it.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }

    std::vector<std::uint8_t> read(const std::string& name) const {
        // A missing file gives an empty result, just like an empty one; exists() tells them apart.
        std::ifstream in(file(name), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
        std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
    }

  private:
    std::string path_;
};
