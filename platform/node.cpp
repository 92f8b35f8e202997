/*
 * Keeps the scene tree and runs component callbacks as nodes join it, switch on or off, move and
 * go. awake and onEnable wait until a node is live, which wake sets; from then on
 * activationChanged compares the old hierarchy state with the new one, so its callers read the old
 * state before they change anything. destroy switches a node off and hands it to the scene
 * manager, and tearDown runs the final callbacks. Transforms are stored relative to the parent,
 * and world values are worked out through the parent chain on each request.
 */
#include "platform/node.h"

#include "platform/engine.h"

#include <algorithm>

namespace engine {

// ---- Component ------------------------------------------------------------------

Component::Component(const Component& other) : methods_(), routines_(), namedRoutines_() {
    (void)other; // registered methods point at the original; the copy registers its own
}

// The weak pointer doesn't keep the node alive; hasOwner tells a routine whose node has gone from
// one that never had a node.
Routine Component::startRoutine(Routine r) const {
    if (auto& s = r.state()) {
        s->owner = node_ ? node_->weak_from_this() : std::weak_ptr<Node>();
        s->hasOwner = node_ != nullptr;
    }
    return r;
}

Routine Component::startRoutine(const std::string& name) {
    auto it = routines_.find(name);
    if (it == routines_.end()) {
        log("no routine named " + name);
        return {};
    }
    Routine r = startRoutine(it->second());
    if (r.state()) r.state()->name = name;
    // Finished routines are dropped at each start, so the list doesn't grow with every run.
    std::erase_if(namedRoutines_, [](const Routine& x) { return !x.running(); });
    if (r.running()) namedRoutines_.push_back(r);
    return r;
}

void Component::stopRoutine(const std::string& name) {
    for (auto& r : namedRoutines_)
        if (r.state()->name == name) r.stop();
    std::erase_if(namedRoutines_, [](const Routine& x) { return !x.running(); });
}

void Component::invoke(const std::string& name, double delay) {
    auto it = methods_.find(name);
    if (it == methods_.end()) {
        log("no method named " + name);
        return;
    }
    // The name goes along so that cancelInvoke and isInvoking can find the call by node and name.
    current().scheduler().callLater(delay, it->second,
                                    node_ ? node_->weak_from_this() : std::weak_ptr<Node>(), name);
}

void Component::cancelInvoke(const std::string& name) {
    current().scheduler().cancelCalls(node_, name);
}

bool Component::isInvoking(const std::string& name) const {
    return current().scheduler().hasPendingCall(node_, name);
}

void Component::registerMethod(const std::string& name, std::function<void()> method) {
    methods_[name] = std::move(method);
}

void Component::registerRoutine(const std::string& name, std::function<Routine()> factory) {
    routines_[name] = std::move(factory);
}

// ---- NodeRef --------------------------------------------------------------------

NodeRef::NodeRef(const Node* n) {
    if (n) node_ = const_cast<Node*>(n)->weak_from_this();
}

Node* NodeRef::get() const {
    auto s = node_.lock();
    // A node marked by destroy already reads as null here, even while other owners keep its memory
    // alive.
    return s && !s->isDestroyed() ? s.get() : nullptr;
}

// ---- Node: tree -----------------------------------------------------------------

std::shared_ptr<Node> Node::create(std::string name) {
    return std::shared_ptr<Node>(new Node(std::move(name)));
}

Node::~Node() {
    // A child kept alive elsewhere (marked for destruction, say) must not reach back.
    for (auto& child : children_)
        child->parent_ = nullptr;
}

bool Node::activeInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->active_) return false;
    return true;
}

void Node::setActive(bool active) {
    if (active_ == active) return;
    bool was = activeInHierarchy();
    active_ = active;
    treeChanged();
    activationChanged(was);
}

void Node::activationChanged(bool wasActive) {
    // Under an inactive parent the state is false before and after, so changing this node's own
    // flag runs no callbacks.
    bool now = activeInHierarchy();
    if (now == wasActive || !live_) return;
    // Below this node, only the nodes whose own flag is set change their state with it.
    std::function<void(Node&)> walk = [&](Node& n) {
        for (auto& c : n.components_) {
            if (now) {
                // awake runs once, at the first activation; later ones run onEnable alone.
                if (!c->awoken_) {
                    c->awoken_ = true;
                    c->awake();
                }
                c->onEnable();
            } else if (c->awoken_) {
                c->onDisable();
            }
        }
        // The copied list keeps the children alive and the loop valid if a callback adds or
        // removes some.
        for (auto& child : std::vector<std::shared_ptr<Node>>(n.children_))
            if (child->active_) walk(*child);
    };
    walk(*this);
}

// Same-named siblings are tried in turn: for "a/b", a second "a" is searched when the first has no
// "b".
Node* Node::find(std::string_view path) const {
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    for (auto& c : children_) {
        if (c->name_ != head) continue;
        if (slash == std::string_view::npos) return c.get();
        if (Node* deeper = c->find(path.substr(slash + 1))) return deeper;
    }
    return nullptr;
}

std::shared_ptr<Node> Node::detach() {
    // Taken before the erase, which could otherwise drop the last reference and delete this node.
    std::shared_ptr<Node> self = shared_from_this();
    if (parent_) {
        std::erase(parent_->children_, self);
        parent_ = nullptr;
    } else {
        current().scenes().removeRoot(this);
    }
    treeChanged();
    return self;
}

void Node::setParent(Node* newParent, bool keepWorld) {
    // World values and the active state depend on the parent chain, so they must be read before
    // detach.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();
    bool was = activeInHierarchy();
    auto self = detach();
    parent_ = newParent;
    if (newParent) {
        newParent->children_.push_back(self);
        treeChanged();
    } else {
        current().scenes().addRoot(self);
    }
    if (keepWorld) {
        setPosition(worldPos);
        Quat parentRot = parent_ ? parent_->rotation() : Quat{};
        setLocalRotation(parentRot.inverse() * worldRot);
        // Local scale is world scale over the parent's: 3 under a parent of 2 gives 1.5.
        scale_ = parent_ ? divided(worldScale, parent_->lossyScale()) : worldScale;
    }
    // A node joining a live parent for the first time needs its whole subtree woken; otherwise
    // only a change of active state matters.
    if (newParent && newParent->live_ && !live_) {
        wake();
    } else {
        activationChanged(was);
    }
}

// The child must have no parent yet, as it is not taken out of an earlier parent's list.
Node* Node::addChild(std::shared_ptr<Node> child) {
    child->parent_ = this;
    children_.push_back(child);
    treeChanged();
    if (live_ && !child->live_) child->wake();
    return child.get();
}

Node* Node::addChild(std::string name) {
    return addChild(create(std::move(name)));
}

void Node::setAsLastSibling() {
    auto self = shared_from_this();
    auto& siblings = parent_ ? parent_->children_ : current().scenes().roots();
    auto it = std::find(siblings.begin(), siblings.end(), self);
    if (it == siblings.end()) return;
    siblings.erase(it);
    siblings.push_back(self);
    treeChanged();
}

int Node::siblingIndex() const {
    const auto& siblings = parent_ ? parent_->children_ : current().scenes().roots();
    for (std::size_t i = 0; i < siblings.size(); ++i)
        if (siblings[i].get() == this) return static_cast<int>(i);
    return -1;
}

void Node::attach(std::unique_ptr<Component> c) {
    c->node_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    treeChanged();
    // On a node that is not live or not active, the callbacks are left to wake or
    // activationChanged.
    if (live_ && activeInHierarchy()) {
        raw->awoken_ = true;
        raw->awake();
        raw->onEnable();
    }
}

void Node::destroy() {
    if (destroyed_) return;
    bool was = activeInHierarchy();
    active_ = false;
    treeChanged();
    // onDisable runs before destroyed_ is set, so a NodeRef to this node still resolves inside it.
    activationChanged(was);
    destroyed_ = true;
    current().scenes().markForDestruction(shared_from_this());
}

// Order: this node's onDisable, then the children's whole teardown, then this node's onDestroy.
// The flag makes a second call harmless. A node that destroy has switched off is inactive here, so
// onDisable isn't repeated.
void Node::tearDown() {
    if (tornDown_) return;
    tornDown_ = true;
    if (live_ && activeInHierarchy())
        for (auto& c : components_)
            if (c->awoken_) c->onDisable();
    for (auto& child : std::vector<std::shared_ptr<Node>>(children_))
        child->tearDown();
    for (auto& c : components_)
        c->onDestroy();
    destroyed_ = true;
}

void Node::wake() {
    std::function<void(Node&)> walk = [&](Node& n) {
        n.live_ = true;
        bool active = n.activeInHierarchy();
        // Goes by index because awake may add components and move the vector's storage. attach has
        // already woken those, so awoken_ makes the loop skip them.
        for (std::size_t i = 0; i < n.components_.size(); ++i) {
            Component* c = n.components_[i].get();
            if (!active || c->awoken_) continue;
            c->awoken_ = true;
            c->awake();
            c->onEnable();
        }
        for (auto& child : std::vector<std::shared_ptr<Node>>(n.children_))
            walk(*child);
    };
    walk(*this);
}

void Node::visit(const std::function<void(Node&)>& f) {
    // Runs before the child list is copied, so children that f adds to this node are visited too.
    f(*this);
    for (auto& child : std::vector<std::shared_ptr<Node>>(children_))
        child->visit(f);
}

// The copy starts neither live nor destroyed, and its components count as not awoken, so wake runs
// awake on them afresh. Both angles and quaternion are copied, since angles such as -540 can't be
// recovered from the quaternion.
std::shared_ptr<Node> Node::deepCopy() const {
    auto copy = create(name_);
    copy->active_ = active_;
    copy->position_ = position_;
    copy->euler_ = euler_;
    copy->rotation_ = rotation_;
    copy->scale_ = scale_;
    for (auto& c : components_) {
        auto cc = c->clone();
        cc->node_ = copy.get();
        copy->components_.push_back(std::move(cc));
    }
    for (auto& child : children_) {
        auto cc = child->deepCopy();
        cc->parent_ = copy.get();
        copy->children_.push_back(cc);
    }
    return copy;
}

Node* Node::instantiate() const {
    auto copy = deepCopy();
    // Added as a root before waking, so awake already finds the copy in the scene. Its local
    // transform now serves as its world transform.
    current().scenes().addRoot(copy);
    copy->wake();
    return copy.get();
}

// ---- Node: transform ------------------------------------------------------------

void Node::setLocalEulerAngles(Vec3 degrees) {
    euler_ = degrees;
    rotation_ = Quat::fromEuler(degrees);
}

void Node::setLocalRotation(Quat q) {
    rotation_ = q;
    euler_ = q.toEuler();
}

Vec3 Node::parentPoint(Vec3 local) const {
    return parent_ ? parent_->transformPoint(local) : local;
}

// Scales, rotates, then moves: with scale 2, 90 degrees about z and position (10, 0), the point
// (1, 0) becomes (2, 0), (0, 2) and finally (10, 2).
Vec3 Node::transformPoint(Vec3 local) const {
    return parentPoint(position_ + rotation_.rotate(scaled(scale_, local)));
}

// Undoes transformPoint in reverse, from the root down. An axis with scale 0 yields 0.
Vec3 Node::inverseTransformPoint(Vec3 world) const {
    Vec3 inParent = parent_ ? parent_->inverseTransformPoint(world) : world;
    return divided(rotation_.inverse().rotate(inParent - position_), scale_);
}

void Node::setPosition(Vec3 world) {
    position_ = parent_ ? parent_->inverseTransformPoint(world) : world;
}

Quat Node::rotation() const {
    return parent_ ? parent_->rotation() * rotation_ : rotation_;
}

Vec3 Node::eulerAngles() const {
    return rotation().toEuler();
}

void Node::setEulerAngles(Vec3 degrees) {
    if (!parent_ || parent_->rotation().isIdentity()) {
        setLocalEulerAngles(degrees); // keeps the angles as given, e.g. -540 after a spin
    } else {
        setLocalRotation(parent_->rotation().inverse() * Quat::fromEuler(degrees));
    }
}

// Multiplies scales axis by axis and ignores rotations, so it is only approximate below a rotated
// node whose parent scales unevenly.
Vec3 Node::lossyScale() const {
    return parent_ ? scaled(parent_->lossyScale(), scale_) : scale_;
}

} // namespace engine
