/*
 * Decides, one operation at a time, whether a planned failure is due, under a mutex that guards
 * the rules and counts together.
 */
#include "runtime/storage/FaultPlan.h"

namespace rt {

IoError faultError(Fault f) {
    switch (f) {
        case Fault::Eio:
            return IoError::Io;
        case Fault::NoSpace:
            return IoError::NoSpace;
        case Fault::Access:
            return IoError::Access;
        // Reached when the operation cannot be cut short; file writes handle this fault
        // themselves.
        case Fault::ShortWrite:
            return IoError::Io;
    }
    return IoError::Other;
}

void FaultPlan::add(FaultOp op, std::string prefix, Fault fault, int skip, int times) {
    std::lock_guard lock(mutex_);
    rules_.push_back(Rule{op, std::move(prefix), fault, skip, times});
}

void FaultPlan::clear() {
    std::lock_guard lock(mutex_);
    rules_.clear();
    seen_.clear();
}

std::optional<Fault> FaultPlan::check(FaultOp op, const std::string& name) {
    std::lock_guard lock(mutex_);
    ++seen_[op];
    std::optional<Fault> result;
    // The first due rule wins, yet later matching rules still use up their counts. With skip 1 and
    // times 1, the first call passes, the second fails and the third passes.
    for (Rule& r : rules_) {
        if (r.op != op || name.compare(0, r.prefix.size(), r.prefix) != 0) continue;
        if (r.skip > 0) {
            --r.skip;
            continue;
        }
        if (r.times == 0) continue;
        if (r.times > 0) --r.times;
        if (!result) result = r.fault;
    }
    return result;
}

int FaultPlan::seen(FaultOp op) const {
    std::lock_guard lock(mutex_);
    auto it = seen_.find(op);
    return it == seen_.end() ? 0 : it->second;
}

}  // namespace rt
