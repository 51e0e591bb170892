#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "runtime/display/Node.h"
#include "runtime/display/Text.h"

namespace ravu {

// An outlined text is a stack of fields "txt1".."txtN" that always show the same text.
inline void setStackedText(const rt::Node& stack, std::string_view text) {
    for (const auto& child : stack.children()) {
        if (child->name().starts_with("txt")) {
            if (auto field = std::dynamic_pointer_cast<rt::Text>(child)) field->setText(text);
        }
    }
}

// A holder shows one picture at a time: the old one goes.
inline void fillHolder(rt::Node& holder, std::shared_ptr<rt::Node> picture) {
    holder.removeChildren();
    holder.addChild(std::move(picture));
}

}  // namespace ravu
