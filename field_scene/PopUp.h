#pragma once
// How the field scene shows and hides its pop-ups, effects and stacked texts.
#include <memory>
#include <string_view>

namespace rt {
class Node;
class Clip;
}  // namespace rt

namespace ravu::pop {

// Made visible at (x, y).
void show(rt::Node& node, double x = 0, double y = 0);
// Hidden and moved out of sight (OUT_OF_SIGHT).
void hide(rt::Node& node);
// The same text into every stacked field ("txt1".."txtN") of an outlined text; a plain text
// node takes it directly.
void setText(rt::Node& node, std::string_view text);
// Empties a picture holder.
void clear(rt::Node& holder);
// Channel multipliers on r, g and b (0.5 pressed, 0.25 darkened, 1 normal).
void tint(rt::Node& node, double m);
// A stopped, hidden effect clip that, once played, returns to its first frame and hides
// itself when it runs off its end.
void prepareEffect(rt::Clip& clip);
void playEffect(rt::Clip& clip);

}  // namespace ravu::pop
