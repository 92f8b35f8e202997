#pragma once
// Scenes loaded by name. A scene is built by a function that adds its root nodes.

#include "platform/node.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class SceneManager {
  public:
    using Builder = std::function<void(SceneManager&)>;

    void registerScene(const std::string& name, Builder build) {
        builders_[name] = std::move(build);
    }
    bool hasScene(const std::string& name) const { return builders_.count(name) != 0; }
    /// Asks for a scene; it replaces the current one at the end of the frame.
    void load(const std::string& name) { pending_ = name; }
    /// Replaces the current scene now: every root not kept across scenes is destroyed,
    /// the new scene is built, woken and started.
    void loadNow(const std::string& name);
    const std::string& activeScene() const { return active_; }
    bool loadPending() const { return pending_.has_value(); }

    /// Adds a root node to the current scene (scene builders use it).
    Node* addRoot(std::shared_ptr<Node> root);
    Node* addRoot(std::string name) { return addRoot(Node::create(std::move(name))); }
    void removeRoot(const Node* root);
    std::vector<std::shared_ptr<Node>>& roots() { return roots_; }
    const std::vector<std::shared_ptr<Node>>& roots() const { return roots_; }
    /// A root by name, or a node below one by a path ("Table/Deck").
    Node* find(const std::string& path) const;

    void markForDestruction(std::shared_ptr<Node> n) { doomed_.push_back(std::move(n)); }
    /// Step 7: destroys the marked nodes, then makes a pending scene load.
    void endOfFrame();
    /// Destroys every node (at shutdown).
    void clear();

  private:
    void destroyMarked();

    std::map<std::string, Builder> builders_;
    std::vector<std::shared_ptr<Node>> roots_;
    std::vector<std::shared_ptr<Node>> doomed_;
    std::optional<std::string> pending_;
    std::string active_;
};

} // namespace engine
