/*
 * Holds the root nodes, finds nodes by path, and puts off destruction and scene changes to the end
 * of the frame. Marked nodes gather in doomed_, and a requested scene is only a name until
 * endOfFrame passes it to loadNow. Changes to roots_ here are followed by Node::treeChanged.
 */
#include "platform/scene.h"

#include "platform/engine.h"

#include <algorithm>

namespace engine {

Node* SceneManager::addRoot(std::shared_ptr<Node> root) {
    roots_.push_back(root);
    Node::treeChanged();
    return root.get();
}

void SceneManager::removeRoot(const Node* root) {
    std::erase_if(roots_, [root](const auto& r) { return r.get() == root; });
    Node::treeChanged();
}

Node* SceneManager::find(const std::string& path) const {
    auto slash = path.find('/');
    // "Table/Deck" gives the head "Table"; without a slash the head is the whole path.
    std::string head = path.substr(0, slash);
    for (auto& r : roots_) {
        if (r->name() != head || r->isDestroyed()) continue;
        if (slash == std::string::npos) return r.get();
        if (Node* n = r->find(path.substr(slash + 1))) return n;
    }
    return nullptr;
}

void SceneManager::destroyMarked() {
    while (!doomed_.empty()) {
        // Tearing a node down may mark more, so each batch is moved out first and the loop repeats
        // until none are left.
        auto batch = std::move(doomed_);
        doomed_.clear();
        for (auto& n : batch) {
            n->tearDown();
            n->detach();
        }
    }
}

void SceneManager::endOfFrame() {
    destroyMarked();
    if (pending_) {
        std::string name = *pending_;
        // Reset before loading, so a scene requested during the load stays pending.
        pending_.reset();
        loadNow(name);
    }
}

void SceneManager::loadNow(const std::string& name) {
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        log("no scene named " + name);
        return;
    }
    destroyMarked(); // also those under a root kept across scenes
    std::vector<std::shared_ptr<Node>> old;
    std::vector<std::shared_ptr<Node>> kept;
    for (auto& r : roots_)
        (r->keptAcrossScenes() ? kept : old).push_back(r);
    for (auto& r : old)
        r->tearDown();
    roots_ = kept;
    Node::treeChanged();
    old.clear(); // the old scene's nodes are freed here
    active_ = name;

    // Kept roots come first, so those from this index on were added by the builder.
    std::size_t first = roots_.size();
    it->second(*this);
    std::vector<std::shared_ptr<Node>> fresh(roots_.begin() + static_cast<long>(first),
                                             roots_.end());
    // Every new root wakes before any component starts.
    for (auto& r : fresh)
        r->wake();
    for (auto& r : fresh)
        r->visit([](Node& n) {
            if (!n.activeInHierarchy()) return;
            for (auto& c : n.components())
                c->runStart();
        });
}

void SceneManager::clear() {
    // Iterates over a copy, in case a teardown changes roots_.
    for (auto& r : std::vector<std::shared_ptr<Node>>(roots_))
        r->tearDown();
    roots_.clear();
    Node::treeChanged();
    doomed_.clear();
}

} // namespace engine
