/*
 * Puts together the nodes that scene builders repeat: each helper adds a named child, places it
 * relative to its parent and gives it its components. Text buttons are controls with a label, and
 * controls add their own image. The helpers keep no state; addText returns the text itself, so
 * that callers can set its weight and alignment.
 */
#include "scenes/table_parts.h"

#include "art/sprite_names.h"

namespace table_parts {

using engine::Node;

Node* addImage(Node* parent, const std::string& name, const std::string& sprite, engine::Size size,
               engine::Vec3 at) {
    Node* n = parent->addChild(name);
    n->setLocalPosition(at);
    n->addComponent<engine::Image>(sprite, size);
    return n;
}

engine::Text* addText(Node* parent, const std::string& name, const std::string& text,
                      float fontSize, engine::Color color, engine::Size size, engine::Vec3 at) {
    Node* n = parent->addChild(name);
    n->setLocalPosition(at);
    return n->addComponent<engine::Text>(text, fontSize, color, size);
}

Node* addControl(Node* parent, const std::string& name, const std::string& sprite,
                 engine::Size size, engine::Vec3 at, const std::string& controlName,
                 std::function<void()> onTap) {
    Node* n = parent->addChild(name);
    n->setLocalPosition(at);
    if (!sprite.empty()) n->addComponent<engine::Image>(sprite, size);
    std::function<void(Node*)> handler;
    // Wrapped only when there is something to call: a wrapper around an empty function would throw
    // std::bad_function_call on the tap.
    if (onTap) handler = [onTap](Node*) { onTap(); };
    n->addComponent<engine::ClickBinding>(handler, size)->controlName = controlName;
    return n;
}

Node* addTextButton(Node* parent, const std::string& name, const std::string& label,
                    engine::Size size, engine::Vec3 at, const std::string& controlName,
                    std::function<void()> onTap) {
    Node* button = addControl(parent, name, sprite::kButton, size, at, controlName, onTap);
    // A child of the button with the button's own size and no offset, so it stays centred and
    // moves along.
    addText(button, "Label", label, 56, kWhite, size)->bold = true;
    return button;
}

} // namespace table_parts
