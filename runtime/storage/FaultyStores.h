#pragma once
// Key/value stores that fail where their FaultPlan says (store open, read, commit).
#include <memory>

#include "runtime/storage/FaultPlan.h"
#include "runtime/storage/KeyValueStores.h"

namespace rt {

class FaultyStores : public KeyValueStores {
  public:
    FaultyStores(std::shared_ptr<KeyValueStores> inner, std::shared_ptr<FaultPlan> plan)
        : inner_(std::move(inner)), plan_(std::move(plan)) {}

    IoError open(const std::string& name, bool readOnly,
                 std::unique_ptr<KeyValueStore>& out) override;

  private:
    std::shared_ptr<KeyValueStores> inner_;
    std::shared_ptr<FaultPlan> plan_;
};

}  // namespace rt
