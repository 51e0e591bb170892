#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/display/Event.h"
#include "runtime/display/Geometry.h"
#include "runtime/display/Subscription.h"

namespace rt {

class Stage;

// What a renderer draws for a node; every other node is a plain container.
enum class NodeKind { Container, Picture, Rect, Text, Clip, Stage };

// Colour multipliers per channel, applied to everything the node draws (1 = unchanged).
struct Tint {
    double r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Tint&) const = default;
};

// A node of the display tree. The parent owns its children; index = drawing order (0 at the back).
class Node : public std::enable_shared_from_this<Node> {
  public:
    explicit Node(std::string name = {});
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    NodeKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Plain fields, read by the renderer and the hit test on demand.
    double x = 0, y = 0;
    double scaleX = 1, scaleY = 1;  // negative mirrors
    double rotation = 0;            // degrees, clockwise on screen
    double alpha = 1;
    bool visible = true;
    Tint tint;
    bool mouseEnabled = true;   // may this node itself be an event target
    bool mouseChildren = true;  // false: presses on children target this node instead

    // --- tree ---
    Node* parent() const { return parent_; }
    Stage* stage() const;  // the stage this node is shown on, or nullptr
    int numChildren() const { return static_cast<int>(children_.size()); }
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    std::shared_ptr<Node> childAt(int index) const;  // nullptr when out of range
    int childIndex(const Node& child) const;         // -1 when not a child
    bool contains(const Node& node) const;           // node is this or a descendant

    // Adds on top (moving it from its old parent). Throws on null or a cycle.
    template <class T>
    std::shared_ptr<T> addChild(std::shared_ptr<T> child) {
        addChildNode(child, numChildren() - (child && child->parent_ == this ? 1 : 0));
        return child;
    }
    // Adds at index 0..numChildren() (std::out_of_range otherwise).
    template <class T>
    std::shared_ptr<T> addChildAt(std::shared_ptr<T> child, int index) {
        addChildNode(child, index);
        return child;
    }
    std::shared_ptr<Node> removeChild(const Node& child);  // nullptr when not a child
    std::shared_ptr<Node> removeChildAt(int index);        // nullptr when out of range
    void removeChildren();
    void removeFromParent();
    void setChildIndex(const Node& child, int index);  // std::out_of_range on a bad index
    // Counts every node added, removed or moved among its siblings, in any tree: while it
    // stays the same, every tree holds the same nodes in the same order.
    static std::uint64_t treeChanges();
    void bringToFront(const Node& child);
    void bringToFront();  // on top of its siblings

    // --- lookup ---
    // The first direct child of that name and type, or nullptr.
    template <class T = Node>
    std::shared_ptr<T> child(std::string_view name) const {
        return std::dynamic_pointer_cast<T>(childNamed(name));
    }
    // A descendant by dotted path ("growth_gauge._in"), or nullptr when absent or of another type.
    template <class T = Node>
    std::shared_ptr<T> find(std::string_view path) const {
        return std::dynamic_pointer_cast<T>(findPath(path));
    }
    // As find, but throws std::runtime_error naming the path when absent or of another type.
    template <class T = Node>
    std::shared_ptr<T> require(std::string_view path) const {
        auto node = findPath(path);
        auto typed = std::dynamic_pointer_cast<T>(node);
        if (!typed) throwMissing(path, node != nullptr);
        return typed;
    }
    std::string path() const;  // dotted names from the top of its tree, for messages

    // --- geometry ---
    Matrix localMatrix() const;  // this node's space into its parent's
    Matrix worldMatrix() const;  // this node's space into the top of its tree (the stage)
    Point localToGlobal(Point p) const;
    Point globalToLocal(Point p) const;
    Point convertTo(Point p, const Node& other) const;  // from this node's space to other's
    // The node's own drawing in its own space (empty for containers).
    virtual std::optional<Box> contentBounds() const { return std::nullopt; }
    // Own content plus visible descendants, in the space of `space` (nullptr: the parent's).
    std::optional<Box> bounds(const Node* space = nullptr) const;
    double width() const;  // of bounds() in the parent's space
    double height() const;
    void setWidth(double w);  // scales so that width() becomes w
    void setHeight(double h);
    // Does the node's own content cover this point of its space (the hit test's question).
    virtual bool hitContent(Point local) const;

    // --- events ---
    ListenerId addEventListener(EventType type, std::function<void(PointerEvent&)> fn,
                                int priority = 0);
    bool removeEventListener(ListenerId id);
    // As addEventListener, held by the handle: dropping it removes the listener.
    Subscription listen(EventType type, std::function<void(PointerEvent&)> fn, int priority = 0);
    void removeEventListeners();
    bool hasEventListener(EventType type) const;
    // Runs this node's own listeners of e.type with e.currentTarget = this.
    void notifyListeners(PointerEvent& e);

  protected:
    Node(NodeKind kind, std::string name);

  private:
    void addChildNode(const std::shared_ptr<Node>& child, int index);
    std::shared_ptr<Node> childNamed(std::string_view name) const;
    std::shared_ptr<Node> findPath(std::string_view path) const;
    [[noreturn]] void throwMissing(std::string_view path, bool wrongType) const;

    struct Listeners;
    NodeKind kind_ = NodeKind::Container;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::unique_ptr<Listeners> listeners_;
};

}  // namespace rt
