#include "runtime/display/Stage.h"

#include <algorithm>

#include "runtime/display/Clip.h"

namespace rt {

Stage::Stage() : Node(NodeKind::Stage, {}) {}

Stage::~Stage() = default;

// The minimum of 1 keeps screenScale() above zero, which the divisions in visibleArea() and
// screenToStage() rely on.
void Stage::setScreenSize(int pixelWidth, int pixelHeight) {
    screenW_ = std::max(pixelWidth, 1);
    screenH_ = std::max(pixelHeight, 1);
}

double Stage::screenScale() const {
    return std::min(double(screenW_) / kWidth, double(screenH_) / kHeight);
}

// On a 1000 x 960 screen the scale is min(1.5625, 1) = 1, so the stage lies at {180, 0, 640, 960}
// and visibleArea() gives {-180, 0, 1000, 960}.
Box Stage::viewport() const {
    const double s = screenScale();
    const double w = kWidth * s, h = kHeight * s;
    return {(screenW_ - w) / 2, (screenH_ - h) / 2, w, h};
}

Box Stage::visibleArea() const {
    const double s = screenScale();
    const Box v = viewport();
    return {-v.x / s, -v.y / s, screenW_ / s, screenH_ / s};
}

Point Stage::screenToStage(Point pixel) const {
    const double s = screenScale();
    const Box v = viewport();
    return {(pixel.x - v.x) / s, (pixel.y - v.y) / s};
}

Point Stage::stageToScreen(Point p) const {
    const double s = screenScale();
    const Box v = viewport();
    return {p.x * s + v.x, p.y * s + v.y};
}

ListenerId Stage::addEnterFrameListener(std::function<void()> fn, int priority) {
    return enterFrame_.add(std::move(fn), priority);
}

bool Stage::removeEnterFrameListener(ListenerId id) {
    return enterFrame_.remove(id);
}

namespace {

void collectClips(const Node& n, std::vector<Clip*>& out) {
    for (const auto& c : n.children()) {
        if (c->kind() == NodeKind::Clip) out.push_back(static_cast<Clip*>(c.get()));
        if (!c->children().empty()) collectClips(*c, out);
    }
}

}  // namespace

void Stage::frameStep() {
    ++frames_;
    Clip::beginStageFrame();
    struct End {
        ~End() { Clip::endStageFrame(); }
    } end;
    enterFrame_.call();
    // The clips are gathered first: scripts add, remove and move nodes while they run. While
    // no node anywhere was added, removed or moved since the last gathering, the stage holds
    // the same clips in the same order (each still owned by its parent), and the tree, some
    // thousands of nodes in the field, is not walked again.
    if (Node::treeChanges() != clipsGathered_) {
        clipNodes_.clear();
        collectClips(*this, clipNodes_);
        clipsGathered_ = Node::treeChanges();
    }
    std::vector<std::shared_ptr<Clip>> clips;
    clips.swap(clips_);
    clips.clear();
    for (Clip* c : clipNodes_)
        clips.push_back(std::static_pointer_cast<Clip>(c->shared_from_this()));
    for (const auto& clip : clips)
        if (clip->stage() == this) clip->advanceFrame();
    clips.clear();
    clips_.swap(clips);
}

namespace {

// Does n or anything visible under it cover the point (in n's parent's space)?
bool covers(const Node& n, Point parentPoint) {
    if (!n.visible) return false;
    const auto inv = n.localMatrix().inverse();
    // Without an inverse, as with a zero scale, the node has no area to hit.
    if (!inv) return false;
    const Point p = inv->apply(parentPoint);
    if (n.hitContent(p)) return true;
    for (const auto& c : n.children())
        if (covers(*c, p)) return true;
    return false;
}

// The target in n's subtree: top-most first; a node that is not mouse-enabled lets the point
// through to what lies below it.
Node* pick(Node& n, Point parentPoint) {
    if (!n.visible) return nullptr;
    const auto inv = n.localMatrix().inverse();
    if (!inv) return nullptr;
    const Point p = inv->apply(parentPoint);
    // The whole subtree acts as one target here, whatever its descendants' mouse flags. covers()
    // applies the inverse itself, so it needs parentPoint and not p.
    if (!n.mouseChildren) return n.mouseEnabled && covers(n, parentPoint) ? &n : nullptr;
    const auto& children = n.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Node* hit = pick(**it, p)) return hit;
    // Own content is tested last because children draw above it.
    return n.mouseEnabled && n.hitContent(p) ? &n : nullptr;
}

}  // namespace

std::shared_ptr<Node> Stage::hitTarget(Point stagePoint) const {
    const auto& children = this->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (Node* hit = pick(**it, stagePoint)) return hit->shared_from_this();
    return nullptr;
}

void Stage::dispatchPointer(EventType type, Point stagePoint) {
    // Holding the hit keeps the target alive while Leave listeners run, even if one removes it
    // from the tree.
    auto hit = hitTarget(stagePoint);
    Node& target = hit ? *hit : *this;
    lastPoint_ = stagePoint;
    leaveAllBut(&target, stagePoint);
    PointerEvent e;
    e.type = type;
    e.stageX = stagePoint.x;
    e.stageY = stagePoint.y;
    e.target = &target;
    bubble(target, e);
}

void Stage::dispatchPointerLeave() {
    leaveAllBut(nullptr, lastPoint_);
}

// Leaves the hover list and the last point alone, so a zoom sends no Leave.
void Stage::dispatchZoom(double scaleX, double scaleY, Point centre) {
    auto hit = hitTarget(centre);
    Node& target = hit ? *hit : *this;
    PointerEvent e;
    e.type = EventType::Zoom;
    e.stageX = centre.x;
    e.stageY = centre.y;
    e.target = &target;
    e.scaleX = scaleX;
    e.scaleY = scaleY;
    bubble(target, e);
}

void Stage::bubble(Node& target, PointerEvent& e) {
    // The path is fixed before any listener runs, as listeners may rebuild the tree.
    std::vector<Node*> path;
    std::vector<std::shared_ptr<Node>> keep;
    for (Node* n = &target; n; n = n->parent()) {
        path.push_back(n);
        // Keeps the raw pointers in the path valid. A node not owned by a shared pointer, as a
        // stage may be, gives an empty lock and is only listed in the path.
        if (auto s = n->weak_from_this().lock()) keep.push_back(std::move(s));
    }
    for (Node* n : path) {
        n->notifyListeners(e);
        if (e.propagationStopped) break;
    }
}

void Stage::leaveAllBut(Node* newTarget, Point stagePoint) {
    // Works on a local list, since a Leave listener may dispatch again and change hover_.
    auto old = std::move(hover_);
    hover_.clear();
    for (const auto& w : old) {
        auto n = w.lock();
        if (!n || n->stage() != this) continue;
        // An ancestor of the new target is still under the pointer: moving from A/B to A/C sends
        // Leave to B but not to A.
        if (newTarget && n->contains(*newTarget)) continue;
        PointerEvent e;
        e.type = EventType::Leave;
        e.stageX = stagePoint.x;
        e.stageY = stagePoint.y;
        e.target = n.get();
        n->notifyListeners(e);
    }
    if (!newTarget) return;
    for (Node* n = newTarget; n; n = n->parent())
        if (auto s = n->weak_from_this().lock()) hover_.push_back(s);
}

}  // namespace rt
