#pragma once
// Planned storage failures for tests: rules that make chosen file and store operations fail
// the way a real device does. FaultyFolder and FaultyStores consult one plan.
//
//   auto plan = std::make_shared<rt::FaultPlan>();
//   plan->add(rt::FaultOp::Write, "ravu_prim", rt::Fault::NoSpace);   // every write, forever
//   plan->add(rt::FaultOp::Close, "ravu_prim", rt::Fault::Eio, 1, 1);  // only the 2nd close
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/storage/IoError.h"

namespace rt {

enum class FaultOp {
    Open,
    Stat,
    Read,
    Write,
    Sync,
    Rename,  // matched on the target name
    Close,
    Remove,
    SyncFolder,  // name ""
    StoreOpen,
    StoreRead,
    StoreCommit,
};

enum class Fault {
    Eio,         // EIO
    NoSpace,     // ENOSPC
    Access,      // EACCES
    ShortWrite,  // a write takes only half of its bytes and reports no error
};

IoError faultError(Fault f);

class FaultPlan {
  public:
    // Operations `op` on names starting with `prefix` ("" matches all) fail with `fault`:
    // the first `skip` matching ones pass, then `times` fail (-1: all that follow).
    void add(FaultOp op, std::string prefix, Fault fault, int skip = 0, int times = -1);
    void clear();
    // Called by the faulty wrappers before each operation.
    std::optional<Fault> check(FaultOp op, const std::string& name);
    // How many operations `op` were seen (whether or not they failed).
    int seen(FaultOp op) const;

  private:
    struct Rule {
        FaultOp op;
        std::string prefix;
        Fault fault;
        int skip;
        int times;
    };
    mutable std::mutex mutex_;
    std::vector<Rule> rules_;
    std::map<FaultOp, int> seen_;
};

}  // namespace rt
