#pragma once
// Turns a pointer click on its node into a class-wide notification. Despite the name,
// every single click raises it: there is no test of the click count or timing.

#include "platform/node.h"
#include "platform/notification.h"

class DoubleClickHandler : public engine::ComponentOf<DoubleClickHandler> {
  public:
    /// Raised with the clicked node. It always holds one empty subscriber first, so it
    /// is never empty.
    static engine::Notification<engine::Node*> onCardDoubleClick;
    /// Puts the class-wide state back to its start values.
    static void resetClassState();

    /// The pointer system's click on this node.
    void onPointerClick() override;
};
