// What a screen reader is told about an element where its own texts do not say it: a role, a name
// (an icon button's, a picture's description), whether it is announced when it appears, and
// whether its children are read as part of it. It draws nothing and changes no input; the
// accessibility tree (input/accessibility_tree.h) reads it.
#pragma once
#include <functional>
#include <string>

#include "engine/core/component.h"

namespace engine {

enum class AccessibleRole { Automatic, Button, Text, Heading, Image, Status, Ignored };

class Accessible : public Component {
public:
    Accessible() = default;
    explicit Accessible(AccessibleRole role, std::string name = {}) : role(role), name(std::move(name)) {}

    // Automatic: a button when a tap presses it, text when it has a Text, else not listed.
    // Ignored leaves the element and everything below it out (decoration, a ring drawn over others).
    AccessibleRole role = AccessibleRole::Automatic;
    // The name read out; empty: the element's shown texts, joined.
    std::string name;
    // Asked each time the tree is built, for names that follow state ("Sound on"/"Sound off");
    // wins over `name` when set.
    std::function<std::string()> nameNow;
    // Announced by the live region when it appears or its name changes (the question, a verdict).
    bool live = false;
    // The children are read only through this element's name (letter slots read as one text).
    bool coversChildren = false;

    // The name this element gives itself now: nameNow's, else `name`.
    std::string OwnName() const { return nameNow ? nameNow() : name; }
};

}  // namespace engine
