#pragma once
// The scene tree: nodes with a transform, an active flag, ordered children and
// components.

#include "platform/math.h"
#include "platform/routine.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

/// A piece of behaviour or data on a node. The callbacks run on the frame loop.
class Component {
  public:
    Component() = default;
    Component(const Component&);
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    Node* node() const { return node_; }

    virtual void awake() {}          ///< when the node is first active in a loaded scene
    virtual void onEnable() {}       ///< each time the node becomes active in the hierarchy
    virtual void start() {}          ///< once, before the first update
    virtual void update() {}         ///< every frame while active
    virtual void onGui() {}          ///< the interface pass, after the animations
    virtual void onDisable() {}      ///< each time the node stops being active
    virtual void onDestroy() {}      ///< when the node is destroyed
    virtual void onPointerClick() {} ///< a tap on the node, after its click binding
    /// The app goes to the background (the window hidden or minimized), or comes back.
    virtual void onApplicationPause(bool /*paused*/) {}
    /// The app ends: the scene is still whole.
    virtual void onApplicationQuit() {}
    // The pressed pointer (a mouse button held, a finger on the screen): it enters the
    // node it goes down on and every node it then moves onto, and exits them again; a
    // drag begins once it has moved a few pixels from where it went down, and goes to
    // the node it went down on until it goes up.
    virtual void onPointerEnter() {}
    virtual void onPointerExit() {}
    virtual void onBeginDrag() {}
    virtual void onDrag() {}
    virtual void onEndDrag() {}
    virtual std::unique_ptr<Component> clone() const = 0;
    /// Runs start unless it has run already.
    void runStart() {
        if (started_) return;
        started_ = true;
        start();
    }
    bool hasStarted() const { return started_; }

    /// Starts a routine owned by this component: it ends when the node is destroyed.
    Routine startRoutine(Routine r) const;
    /// Starts a routine registered under `name`, returns it (not running if unknown).
    Routine startRoutine(const std::string& name);
    /// Stops every routine that was started by that name.
    void stopRoutine(const std::string& name);
    /// Calls the method registered under `name` after `delay` seconds.
    void invoke(const std::string& name, double delay);
    void cancelInvoke(const std::string& name = "");
    bool isInvoking(const std::string& name) const;

  protected:
    /// Registers a method that `invoke` can call by name.
    void registerMethod(const std::string& name, std::function<void()> method);
    /// Registers a routine that `startRoutine(name)` can start.
    void registerRoutine(const std::string& name, std::function<Routine()> factory);

  private:
    friend class Node;
    Node* node_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    std::unordered_map<std::string, std::function<void()>> methods_;
    std::unordered_map<std::string, std::function<Routine()>> routines_;
    std::vector<Routine> namedRoutines_;
};

/// Gives a component its copy operation for templates.
template <class Derived> class ComponentOf : public Component {
  public:
    std::unique_ptr<Component> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

/// A handle to a node that knows when the node is gone (destroyed or marked for it).
class NodeRef {
  public:
    NodeRef() = default;
    NodeRef(const Node* n);
    Node* get() const;
    explicit operator bool() const { return get() != nullptr; }
    Node* operator->() const { return get(); }
    const std::weak_ptr<Node>& weak() const { return node_; }

  private:
    std::weak_ptr<Node> node_;
};

class Node : public std::enable_shared_from_this<Node> {
  public:
    /// A new node without a parent; it belongs to no scene until it is given a parent
    /// or added to a scene.
    static std::shared_ptr<Node> create(std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string n) { name_ = std::move(n); }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    void setActive(bool active);

    Node* parent() const { return parent_; }
    const std::vector<std::shared_ptr<Node>>& children() const { return children_; }
    /// A direct child by name, or a deeper one by a path such as "cardFace/colorTint".
    Node* find(std::string_view path) const;
    /// Makes this node a child of `parent` (nullptr: a root of the active scene),
    /// as its last child, keeping its world position, rotation and scale when asked.
    void setParent(Node* parent, bool keepWorld = true);
    /// Adds a child built elsewhere (scene set-up); returns it.
    Node* addChild(std::shared_ptr<Node> child);
    Node* addChild(std::string name);
    void setAsLastSibling();
    int siblingIndex() const;

    // Transform, local to the parent.
    Vec3 localPosition() const { return position_; }
    void setLocalPosition(Vec3 p) { position_ = p; }
    Vec3 localEulerAngles() const { return euler_; }
    void setLocalEulerAngles(Vec3 degrees);
    Quat localRotation() const { return rotation_; }
    void setLocalRotation(Quat q);
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 s) { scale_ = s; }

    // Transform in world space.
    Vec3 position() const { return parentPoint(position_); }
    void setPosition(Vec3 world);
    Quat rotation() const;
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 degrees);
    Vec3 lossyScale() const;
    /// Maps a point of this node's own frame to world space.
    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;

    template <class T, class... Args> T* addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        attach(std::move(c));
        return raw;
    }
    template <class T> T* getComponent() const {
        for (auto& c : components_)
            if (auto t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T> T* findComponent(std::string_view path) const {
        Node* n = find(path);
        return n ? n->getComponent<T>() : nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Marks the node for destruction at the end of the frame; it is inactive at once.
    void destroy();
    bool isDestroyed() const { return destroyed_; }
    /// The node and its children survive scene loads (only for roots).
    void keepAcrossScenes() { keepAcrossScenes_ = true; }
    bool keptAcrossScenes() const { return keepAcrossScenes_; }

    /// A deep copy with copies of every component, as a root of the active scene.
    Node* instantiate() const;

    /// Runs awake and onEnable for this subtree (used when a scene is set up).
    void wake();
    /// Calls `f` for this node and its descendants, depth first, in child order.
    void visit(const std::function<void(Node&)>& f);
    /// Runs onDisable and onDestroy of the subtree (at destruction time).
    void tearDown();

  private:
    friend class SceneManager;
    explicit Node(std::string name) : name_(std::move(name)) {}
    void attach(std::unique_ptr<Component> c);
    Vec3 parentPoint(Vec3 local) const;
    std::shared_ptr<Node> detach();
    void activationChanged(bool wasActive);
    std::shared_ptr<Node> deepCopy() const;

    std::string name_;
    bool active_ = true;
    bool destroyed_ = false;
    bool keepAcrossScenes_ = false;
    bool live_ = false; ///< part of a loaded scene: callbacks run
    bool tornDown_ = false;
    Node* parent_ = nullptr;
    std::vector<std::shared_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vec3 position_;
    Vec3 euler_;
    Quat rotation_;
    Vec3 scale_{1, 1, 1};
};

} // namespace engine
