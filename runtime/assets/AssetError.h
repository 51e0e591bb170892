#pragma once

#include <stdexcept>
#include <string>

namespace rt {

// A malformed data file or a missing required asset. The message names the file and the
// element ("layouts/HomeScene.json: element \"menu.start_btn\": unknown picture ...");
// hosts catch it at start-up, show it and exit non-zero.
class AssetError : public std::runtime_error {
  public:
    AssetError(std::string file, std::string element, const std::string& problem)
        : std::runtime_error(compose(file, element, problem)),
          file_(std::move(file)),
          element_(std::move(element)) {}

    // The asset file, relative to the asset folder ("layouts/HomeScene.json").
    const std::string& file() const { return file_; }
    // The element's path of names inside the file, empty when the problem is the file itself.
    const std::string& element() const { return element_; }

  private:
    static std::string compose(const std::string& file, const std::string& element,
                               const std::string& problem) {
        std::string m = file;
        if (!element.empty()) m += ": element \"" + element + "\"";
        return m + ": " + problem;
    }

    std::string file_;
    std::string element_;
};

}  // namespace rt
