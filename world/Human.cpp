#include "world/Human.h"

#include "runtime/display/Clip.h"
#include "world/mapField.h"

namespace ravu {

Human::Human(mapField& map, int no, int stageNo, int actionLv)
    : parentMC(map), main(map.main), myNo(no), myStageNo(stageNo), Action_Lv(actionLv) {}
Human::~Human() = default;

}  // namespace ravu
