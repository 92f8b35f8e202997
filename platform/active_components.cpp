/*
 * Flattens the active part of the scene tree into lists of raw pointers that own nothing. `of`
 * hands out the cached list while its tree version still matches; otherwise `collect` empties a
 * list and `add` refills it depth first. The per-kind lists are filtered out of `all` when first
 * asked for.
 */
#include "platform/active_components.h"

#include "platform/clip_player.h"
#include "platform/components.h"

namespace engine {

std::shared_ptr<ActiveList> ActiveComponents::of(const std::vector<std::shared_ptr<Node>>& roots) {
    if (list_ && list_->current()) return list_;
    // Collected anew in place when no pass still walks the old list.
    if (!list_ || list_.use_count() > 1) list_ = std::make_shared<ActiveList>();
    list_->collect(roots);
    return list_;
}

void ActiveList::collect(const std::vector<std::shared_ptr<Node>>& roots) {
    treeVersion_ = Node::treeVersion();
    all.clear();
    unstarted.clear();
    updating.clear();
    interface.clear();
    // Once reset, these are filtered again from the new `all`; if kept, they would still hold the
    // previous tree's components.
    cameras_.reset();
    clickBindings_.reset();
    clipPlayers_.reset();
    for (auto& root : roots)
        add(*root);
}

// An inactive node returns before its children are reached, so its whole subtree stays out.
void ActiveList::add(const Node& n) {
    // Nothing changes the tree meanwhile, so it is walked without copies.
    if (!n.activeSelf()) return;
    for (auto& owned : n.components()) {
        Component* c = owned.get();
        Component::FrameCallbacks has = c->frameCallbacks();
        all.push_back(c);
        if (!c->hasStarted()) unstarted.push_back(c);
        if (has.update) updating.push_back(c);
        if (has.onGui) interface.push_back(c);
    }
    for (auto& child : n.children())
        add(*child);
}

// The optional is set before the scan, so an empty result also counts as found. Comparing with the
// last entry is enough: c1 and c2 on one node, then c3 on the next, give c1 and c3.
template <class T>
const std::vector<T*>& ActiveList::firstOfEachNode(std::optional<std::vector<T*>>& found) {
    if (found) return *found;
    found.emplace();
    // A node's components lie side by side in the list.
    for (Component* c : all)
        if (auto* t = dynamic_cast<T*>(c);
            t && (found->empty() || found->back()->node() != c->node()))
            found->push_back(t);
    return *found;
}

const std::vector<Camera*>& ActiveList::cameras() {
    return firstOfEachNode(cameras_);
}

const std::vector<ClickBinding*>& ActiveList::clickBindings() {
    return firstOfEachNode(clickBindings_);
}

const std::vector<ClipPlayer*>& ActiveList::clipPlayers() {
    return firstOfEachNode(clipPlayers_);
}

} // namespace engine
