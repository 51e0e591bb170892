/*
 * Small helpers that change display nodes in place and keep no state of their own; an effect clip
 * must go through prepareEffect() once before playEffect() can count on it hiding itself again.
 */
#include "field_scene/PopUp.h"

#include "common/OutOfSight.h"
#include "runtime/display/Clip.h"
#include "runtime/display/Node.h"
#include "runtime/display/Text.h"

namespace ravu::pop {

void show(rt::Node& node, double x, double y) {
    node.x = x;
    node.y = y;
    node.visible = true;
}

void hide(rt::Node& node) {
    node.visible = false;
    node.x = OUT_OF_SIGHT;
}

void setText(rt::Node& node, std::string_view text) {
    if (auto* field = dynamic_cast<rt::Text*>(&node)) {
        field->setText(text);
        return;
    }
    // Only direct children are searched, and a "txt" child that is not a text field is skipped.
    for (const auto& child : node.children()) {
        if (child->name().starts_with("txt")) {
            if (auto* field = dynamic_cast<rt::Text*>(child.get())) field->setText(text);
        }
    }
}

void clear(rt::Node& holder) {
    holder.removeChildren();
}

void tint(rt::Node& node, double m) {
    node.tint.r = node.tint.g = node.tint.b = m;
}

void prepareEffect(rt::Clip& clip) {
    clip.gotoAndStop(1);
    clip.visible = false;
    // A plain pointer: the script sits on the very clip it refers to.
    rt::Clip* self = &clip;
    clip.addFrameScript(clip.totalFrames(), [self] {
        self->gotoAndStop(1);
        self->visible = false;
    });
}

void playEffect(rt::Clip& clip) {
    clip.visible = true;
    clip.gotoAndPlay(1);
}

}  // namespace ravu::pop
