/*
 * Implements the display tree: owning child lists with raw back pointers to the parent, dotted
 * name lookup, coordinate transforms and listener storage. Structural changes go through a few
 * methods that keep the child list, the back pointer and a process-wide change counter in step.
 * Geometry is computed on demand from the plain fields by walking parent links, so nothing has to
 * be invalidated when a field changes. An event is delivered to one node at a time, after its
 * stage point is converted into that node's space.
 */
#include "runtime/display/Node.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <stdexcept>

#include "runtime/display/HandlerList.h"
#include "runtime/display/Stage.h"

namespace rt {

namespace {

// Nodes added, removed or moved among their siblings, in every tree.
std::atomic<std::uint64_t> changes{0};

}  // namespace

ListenerId nextListenerId() {
    // Ids start at 1, so 0 is never the first id handed out.
    static ListenerId next = 0;
    return ++next;
}

// Listeners are rare (buttons, input areas), so a node carries them only once it has one.
struct Node::Listeners {
    // Indexed by the numeric value of EventType, so kEventTypeCount must grow with that enum.
    std::array<HandlerList<PointerEvent&>, kEventTypeCount> byType;
};

Node::Node(std::string name) : Node(NodeKind::Container, std::move(name)) {}

Node::Node(NodeKind kind, std::string name) : kind_(kind), name_(std::move(name)) {}

Node::~Node() {
    // A child can outlive this node when someone else holds a shared_ptr to it; clearing the link
    // makes it the top of its own tree instead of leaving a dangling parent.
    for (auto& c : children_) c->parent_ = nullptr;
}

Stage* Node::stage() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // The cast relies on the kind alone, so only a Stage may be constructed with NodeKind::Stage.
    return n->kind_ == NodeKind::Stage ? static_cast<Stage*>(const_cast<Node*>(n)) : nullptr;
}

std::shared_ptr<Node> Node::childAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

int Node::childIndex(const Node& child) const {
    // The back pointer answers for strangers at once; only a real child costs a scan of the list.
    if (child.parent_ != this) return -1;
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &child) return static_cast<int>(i);
    return -1;
}

bool Node::contains(const Node& node) const {
    for (const Node* n = &node; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

// All checks come before the first change, so a rejected call leaves both trees as they were. The
// index counts positions with the child already taken out: with children A, B, C, moving A allows
// 0 to 2, and 2 gives B, C, A.
void Node::addChildNode(const std::shared_ptr<Node>& child, int index) {
    if (!child) throw std::invalid_argument("addChild: null node under '" + path() + "'");
    // Also catches a node added to itself, since contains() counts the node as its own descendant.
    if (child->contains(*this))
        throw std::invalid_argument("addChild: '" + child->path() + "' would contain itself");
    if (child->kind_ == NodeKind::Stage) throw std::invalid_argument("addChild: the stage");
    const int limit = numChildren() - (child->parent_ == this ? 1 : 0);
    if (index < 0 || index > limit)
        throw std::out_of_range("addChildAt: index " + std::to_string(index) + " under '" + path() +
                                "'");
    // The caller's pointer may be the old parent's own entry: hold the child across the move.
    std::shared_ptr<Node> keep = child;  // NOLINT(performance-unnecessary-copy-initialization)
    if (child->parent_) child->parent_->removeChild(*child);
    children_.insert(children_.begin() + index, keep);
    keep->parent_ = this;
    ++changes;
}

std::shared_ptr<Node> Node::removeChild(const Node& child) {
    return removeChildAt(childIndex(child));
}

std::shared_ptr<Node> Node::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    auto it = children_.begin() + index;
    std::shared_ptr<Node> c = std::move(*it);
    children_.erase(it);
    c->parent_ = nullptr;
    ++changes;
    return c;
}

// The list is emptied and the links cleared before the old children are released at the end of the
// scope, so a child's destructor already sees this node without children. The whole batch raises
// the counter once.
void Node::removeChildren() {
    auto old = std::move(children_);
    children_.clear();
    if (!old.empty()) ++changes;
    for (auto& c : old) c->parent_ = nullptr;
}

void Node::removeFromParent() {
    // The returned pointer is dropped here, so if the parent held the last reference this node is
    // destroyed by the call; nothing may touch it afterwards.
    if (parent_) parent_->removeChild(*this);
}

// The index is the final position, because the child is erased before it is inserted again: in A,
// B, C, D, moving A to 2 passes through B, C, D and ends as B, C, A, D.
void Node::setChildIndex(const Node& child, int index) {
    const int from = childIndex(child);
    if (from < 0) throw std::invalid_argument("setChildIndex: not a child of '" + path() + "'");
    if (index < 0 || index >= numChildren())
        throw std::out_of_range("setChildIndex: index " + std::to_string(index) + " under '" +
                                path() + "'");
    if (index == from) return;
    auto c = std::move(children_[static_cast<std::size_t>(from)]);
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, std::move(c));
    ++changes;
}

std::uint64_t Node::treeChanges() {
    return changes.load(std::memory_order_relaxed);
}

void Node::bringToFront(const Node& child) {
    setChildIndex(child, numChildren() - 1);
}

void Node::bringToFront() {
    if (parent_) parent_->bringToFront(*this);
}

std::shared_ptr<Node> Node::childNamed(std::string_view name) const {
    for (const auto& c : children_)
        if (c->name_ == name) return c;
    return nullptr;
}

// Each step takes the first child of that name and never backs up to try a later sibling with the
// same name. A name containing a dot cannot be reached, as every dot splits the path.
std::shared_ptr<Node> Node::findPath(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Node* at = this;
    std::shared_ptr<Node> found;
    while (true) {
        const auto dot = path.find('.');
        found = at->childNamed(path.substr(0, dot));
        if (!found || dot == std::string_view::npos) return found;
        path.remove_prefix(dot + 1);
        at = found.get();
    }
}

// Walks the path again to find where it broke. For "a.b.c" under "root" with a present and b
// absent, the message ends with (no 'b' in 'a').
void Node::throwMissing(std::string_view path, bool wrongType) const {
    std::string msg = wrongType ? "element of the wrong kind: '" : "missing element: '";
    msg += path;
    msg += "' under '" + this->path() + "'";
    if (!wrongType) {
        // Name the first step that is absent, so a broken layout is quick to find.
        const Node* at = this;
        std::string walked;
        while (!path.empty()) {
            const auto dot = path.find('.');
            const auto step = path.substr(0, dot);
            auto next = at->childNamed(step);
            if (!next) {
                msg += " (no '" + std::string(step) + "'" +
                       (walked.empty() ? std::string() : " in '" + walked + "'") + ")";
                break;
            }
            walked += (walked.empty() ? "" : ".") + std::string(step);
            at = next.get();
            if (dot == std::string_view::npos) break;
            path.remove_prefix(dot + 1);
        }
    }
    throw std::runtime_error(msg);
}

std::string Node::path() const {
    if (!parent_)
        return name_.empty() ? std::string(kind_ == NodeKind::Stage ? "stage" : "?") : name_;
    std::string p = parent_->path();
    return p + "." + (name_.empty() ? "?" : name_);
}

Matrix Node::localMatrix() const {
    return Matrix::fromTransform(x, y, scaleX, scaleY, rotation);
}

Matrix Node::worldMatrix() const {
    Matrix m = localMatrix();
    // The matrix on the right applies first, so each ancestor is multiplied in from the left. For
    // a node at x 5 under a top node at x 10 with scaleX 2, local x 1 becomes 6, then 22.
    for (const Node* n = parent_; n; n = n->parent_) m = n->localMatrix() * m;
    return m;
}

Point Node::localToGlobal(Point p) const {
    return worldMatrix().apply(p);
}

Point Node::globalToLocal(Point p) const {
    auto inv = worldMatrix().inverse();
    // A zero scale anywhere up the chain leaves no inverse; the origin returned then looks the
    // same as a real hit at (0, 0).
    return inv ? inv->apply(p) : Point{0, 0};
}

Point Node::convertTo(Point p, const Node& other) const {
    return other.globalToLocal(localToGlobal(p));
}

namespace {

void unite(std::optional<Box>& into, const Box& b) {
    // An unset box means nothing has been drawn yet; starting from a zero box instead would drag
    // the origin into every result.
    if (!into) {
        into = b;
        return;
    }
    const double x0 = std::min(into->x, b.x), y0 = std::min(into->y, b.y);
    const double x1 = std::max(into->right(), b.right()), y1 = std::max(into->bottom(), b.bottom());
    into = Box{x0, y0, x1 - x0, y1 - y0};
}

// Bounds of n's content and visible descendants after transform m (n's space into the target's).
void gatherBounds(const Node& n, const Matrix& m, std::optional<Box>& into) {
    // Every content box is mapped straight into the target space by the accumulated matrix;
    // bounding the bounds level by level would inflate them under rotation. A hidden child drops
    // its whole subtree, but the starting node's own visible flag is not consulted.
    if (auto own = n.contentBounds()) unite(into, m.applyBounds(*own));
    for (const auto& c : n.children())
        if (c->visible) gatherBounds(*c, m * c->localMatrix(), into);
}

}  // namespace

// Without a space the local matrix suffices, for the node itself the identity does, and any other
// space is reached through the top of the tree, so both nodes must share one. Empty means nothing
// to draw or a space that cannot be inverted.
std::optional<Box> Node::bounds(const Node* space) const {
    Matrix m;
    if (!space) {
        m = localMatrix();
    } else if (space != this) {
        auto inv = space->worldMatrix().inverse();
        if (!inv) return std::nullopt;
        m = *inv * worldMatrix();
    }
    std::optional<Box> b;
    gatherBounds(*this, m, b);
    return b;
}

double Node::width() const {
    auto b = bounds();
    return b ? b->w : 0;
}

double Node::height() const {
    auto b = bounds();
    return b ? b->h : 0;
}

void Node::setWidth(double w) {
    const double now = width();
    // Multiplying keeps the sign of a mirrored node: at width 50 and scaleX -0.5, asking for 100
    // gives -1. A node of zero width is left alone, which avoids the division by zero.
    if (now > 0) scaleX *= w / now;
}

void Node::setHeight(double h) {
    const double now = height();
    if (now > 0) scaleY *= h / now;
}

bool Node::hitContent(Point local) const {
    auto b = contentBounds();
    return b && b->contains(local);
}

ListenerId Node::addEventListener(EventType type, std::function<void(PointerEvent&)> fn,
                                  int priority) {
    if (!listeners_) listeners_ = std::make_unique<Listeners>();
    return listeners_->byType[static_cast<std::size_t>(type)].add(std::move(fn), priority);
}

Subscription Node::listen(EventType type, std::function<void(PointerEvent&)> fn, int priority) {
    if (!listeners_) listeners_ = std::make_unique<Listeners>();
    return listeners_->byType[static_cast<std::size_t>(type)].subscribe(std::move(fn), priority);
}

bool Node::removeEventListener(ListenerId id) {
    if (!listeners_) return false;
    // Ids are unique across all lists, so the event type is not needed to find the right one.
    for (auto& l : listeners_->byType)
        if (l.remove(id)) return true;
    return false;
}

void Node::removeEventListeners() {
    if (!listeners_) return;
    // The lists are cleared but kept, because a listener may call this while its own list is still
    // running.
    for (auto& l : listeners_->byType) l.clear();
}

bool Node::hasEventListener(EventType type) const {
    return listeners_ && !listeners_->byType[static_cast<std::size_t>(type)].empty();
}

void Node::notifyListeners(PointerEvent& e) {
    if (!listeners_) return;
    e.currentTarget = this;
    const Point local = globalToLocal({e.stageX, e.stageY});
    e.localX = local.x;
    e.localY = local.y;
    // The stop test runs after each handler, so stopImmediatePropagation() silences the rest of
    // this node's listeners. stopPropagation() alone does not; acting on that flag is left to
    // whoever walks up the ancestors.
    listeners_->byType[static_cast<std::size_t>(e.type)].callUntil(
        [&e] { return e.immediateStopped; }, e);
}

}  // namespace rt
