#pragma once
// Where a scene built some of its nodes (its upright layout), kept so that a screen
// turned back upright after landscape puts each of them there again.

#include "platform/node.h"

#include <vector>

class BuiltPlaces {
  public:
    explicit BuiltPlaces(const std::vector<engine::Node*>& nodes) {
        for (engine::Node* n : nodes)
            if (n) places_.push_back({n, n->localPosition(), n->localScale()});
    }
    void restore() const {
        for (const Place& p : places_) {
            if (!p.node) continue;
            p.node->setLocalPosition(p.position);
            p.node->setLocalScale(p.scale);
        }
    }

  private:
    struct Place {
        engine::NodeRef node;
        engine::Vec3 position, scale;
    };
    std::vector<Place> places_;
};
