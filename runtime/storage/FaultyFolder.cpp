/*
 * Asks the plan about each folder and file operation; a planned failure mostly keeps the real one
 * from running. An opened file is wrapped with the same plan and its own name, which lets rules
 * reach its later reads, writes, syncs and closes. Closing and short writes differ: both still act
 * on the real file.
 */
#include "runtime/storage/FaultyFolder.h"

namespace rt {

namespace {

class FaultyFile : public File {
  public:
    FaultyFile(std::unique_ptr<File> inner, std::shared_ptr<FaultPlan> plan, std::string name)
        : inner_(std::move(inner)), plan_(std::move(plan)), name_(std::move(name)) {}

    IoError read(void* buf, std::size_t n, std::size_t& got) override {
        // Set here because a planned failure returns without asking the inner file.
        got = 0;
        if (auto f = plan_->check(FaultOp::Read, name_)) return faultError(*f);
        return inner_->read(buf, n, got);
    }
    IoError write(const void* buf, std::size_t n, std::size_t& put) override {
        put = 0;
        if (auto f = plan_->check(FaultOp::Write, name_)) {
            if (*f != Fault::ShortWrite) return faultError(*f);
            // Half is rounded down, so repeated short writes of 10 bytes offer 5, 2, 1, 1 and then
            // 0, if the real file takes all it is offered.
            return inner_->write(buf, n / 2, put);
        }
        return inner_->write(buf, n, put);
    }
    IoError sync() override {
        if (auto f = plan_->check(FaultOp::Sync, name_)) return faultError(*f);
        return inner_->sync();
    }
    IoError close() override {
        // The real handle is closed either way; only the report fails.
        IoError e = inner_->close();
        // A planned fault replaces the real result, even a real close error.
        if (auto f = plan_->check(FaultOp::Close, name_)) return faultError(*f);
        return e;
    }

  private:
    std::unique_ptr<File> inner_;
    std::shared_ptr<FaultPlan> plan_;
    std::string name_;
};

}  // namespace

IoError FaultyFolder::open(const std::string& name, Mode mode, std::unique_ptr<File>& out) {
    // The caller's pointer stays null on every failure below.
    out.reset();
    if (auto f = plan_->check(FaultOp::Open, name)) return faultError(*f);
    std::unique_ptr<File> real;
    IoError e = inner_->open(name, mode, real);
    if (e != IoError::None) return e;
    out = std::make_unique<FaultyFile>(std::move(real), plan_, name);
    return IoError::None;
}

IoError FaultyFolder::stat(const std::string& name, FileInfo& info) {
    info = FileInfo{};
    if (auto f = plan_->check(FaultOp::Stat, name)) return faultError(*f);
    return inner_->stat(name, info);
}

IoError FaultyFolder::rename(const std::string& from, const std::string& to) {
    if (auto f = plan_->check(FaultOp::Rename, to)) return faultError(*f);
    return inner_->rename(from, to);
}

IoError FaultyFolder::remove(const std::string& name) {
    if (auto f = plan_->check(FaultOp::Remove, name)) return faultError(*f);
    return inner_->remove(name);
}

IoError FaultyFolder::syncFolder() {
    if (auto f = plan_->check(FaultOp::SyncFolder, "")) return faultError(*f);
    return inner_->syncFolder();
}

}  // namespace rt
