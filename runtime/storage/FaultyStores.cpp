/*
 * Puts the plan in front of opening, reading and committing a store; opened stores are wrapped so
 * that they keep consulting it under the name they were opened with.
 */
#include "runtime/storage/FaultyStores.h"

namespace rt {

namespace {

class FaultyStore : public KeyValueStore {
  public:
    FaultyStore(std::unique_ptr<KeyValueStore> inner, std::shared_ptr<FaultPlan> plan,
                std::string name)
        : inner_(std::move(inner)), plan_(std::move(plan)), name_(std::move(name)) {}

    IoError readAll(Entries& out) override {
        // Cleared first, so a planned failure does not leave the caller's earlier entries looking
        // like a result.
        out.clear();
        if (auto f = plan_->check(FaultOp::StoreRead, name_)) return faultError(*f);
        return inner_->readAll(out);
    }
    IoError replaceAll(const Entries& entries) override {
        // Checked before the real store is touched: a planned failure, ShortWrite included,
        // commits nothing rather than a part.
        if (auto f = plan_->check(FaultOp::StoreCommit, name_)) return faultError(*f);
        return inner_->replaceAll(entries);
    }

  private:
    std::unique_ptr<KeyValueStore> inner_;
    std::shared_ptr<FaultPlan> plan_;
    std::string name_;
};

}  // namespace

IoError FaultyStores::open(const std::string& name, bool readOnly,
                           std::unique_ptr<KeyValueStore>& out) {
    out.reset();
    if (auto f = plan_->check(FaultOp::StoreOpen, name)) return faultError(*f);
    std::unique_ptr<KeyValueStore> real;
    IoError e = inner_->open(name, readOnly, real);
    if (e != IoError::None) return e;
    out = std::make_unique<FaultyStore>(std::move(real), plan_, name);
    return IoError::None;
}

}  // namespace rt
