#pragma once
// The components of the active part of the scene, collected from the tree once and kept
// while the tree stays the same: a frame at rest reaches them without walking the tree.

#include "platform/node.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Camera;
class ClickBinding;
class ClipPlayer;

/// The components of the active nodes in tree order (the nodes depth first in child
/// order, each node's components in their order), as one version of the tree held them.
class ActiveList {
  public:
    std::vector<Component*> all;
    std::vector<Component*> unstarted;
    std::vector<Component*> updating;  ///< those with an update of their own
    std::vector<Component*> interface; ///< those with an interface pass of their own

    /// Nothing in the tree has changed since it was collected.
    bool current() const { return treeVersion_ == Node::treeVersion(); }

    // The first component of each kind on each node that has one, found on first asking.
    const std::vector<Camera*>& cameras();
    const std::vector<ClickBinding*>& clickBindings();
    const std::vector<ClipPlayer*>& clipPlayers();

  private:
    friend class ActiveComponents;
    void collect(const std::vector<std::shared_ptr<Node>>& roots);
    void add(const Node& n);
    template <class T>
    const std::vector<T*>& firstOfEachNode(std::optional<std::vector<T*>>& found);

    std::uint64_t treeVersion_ = 0;
    std::optional<std::vector<Camera*>> cameras_;
    std::optional<std::vector<ClickBinding*>> clickBindings_;
    std::optional<std::vector<ClipPlayer*>> clipPlayers_;
};

class ActiveComponents {
  public:
    /// The list for the scene under `roots` as it is now, collected again only when the
    /// tree has changed. A pass holds on to the list it walks, so a callback that changes
    /// the tree leaves that list whole.
    std::shared_ptr<ActiveList> of(const std::vector<std::shared_ptr<Node>>& roots);

  private:
    std::shared_ptr<ActiveList> list_;
};

} // namespace engine
