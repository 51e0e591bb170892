#pragma once
// A private folder that fails where its FaultPlan says and otherwise passes every operation
// on to the real one.
#include <memory>

#include "runtime/storage/FaultPlan.h"
#include "runtime/storage/PrivateFolder.h"

namespace rt {

class FaultyFolder : public PrivateFolder {
  public:
    FaultyFolder(std::shared_ptr<PrivateFolder> inner, std::shared_ptr<FaultPlan> plan)
        : inner_(std::move(inner)), plan_(std::move(plan)) {}

    IoError open(const std::string& name, Mode mode, std::unique_ptr<File>& out) override;
    IoError stat(const std::string& name, FileInfo& info) override;
    IoError rename(const std::string& from, const std::string& to) override;
    IoError remove(const std::string& name) override;
    IoError syncFolder() override;

  private:
    std::shared_ptr<PrivateFolder> inner_;
    std::shared_ptr<FaultPlan> plan_;
};

}  // namespace rt
