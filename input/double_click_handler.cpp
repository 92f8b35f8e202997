/*
 * Forwards a node's click to subscribers shared by the whole class; resetClassState drops them, so
 * they must be added again afterwards.
 */
#include "input/double_click_handler.h"

engine::Notification<engine::Node*> DoubleClickHandler::onCardDoubleClick;

namespace {
const bool kClassStateReady = [] {
    DoubleClickHandler::resetClassState();
    return true;
}();
} // namespace

void DoubleClickHandler::resetClassState() {
    onCardDoubleClick = {};
    onCardDoubleClick.add([](engine::Node*) {});
}

void DoubleClickHandler::onPointerClick() {
    onCardDoubleClick.raise(node());
}
