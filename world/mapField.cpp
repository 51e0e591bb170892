#include "world/mapField.h"

#include "runtime/display/Clip.h"
#include "world/Human.h"
#include "world/StageParts.h"

namespace ravu {

mapField::mapField(StageParts& stage)
    : parentMC(stage), main(stage.main), mc(std::make_shared<rt::Node>("map")) {}
mapField::~mapField() = default;

void mapField::play_loop() {}
void mapField::field_reload() {}
void mapField::dayChange() {}
void mapField::_move(double, double) {}
void mapField::_MouseDown(double, double) {}
void mapField::_swipeHandler(double, double) {}
void mapField::_MouseUp(double, double) {}
void mapField::_MapInstanceReCreate() {}

}  // namespace ravu
