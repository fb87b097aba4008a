// The list of accessible nodes a screen reader's mirror is built from: the shown, uncovered
// buttons, texts, headings, pictures and status lines, in reading order, each with its place, its
// name and whether a tap would press it now (asked of the input system, as the focus asks). It
// presses nothing and reads no platform: hosts mirror the list and press through InputSystem.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/ui/accessible.h"

namespace engine {

class World;
class Element;

struct AccessibleNode {
    uint64_t id = 0;  // the element's serial: stable while it lives, never reused
    AccessibleRole role = AccessibleRole::Text;
    std::string name;
    Rect place;  // canvas units, screen-style: origin top left, y down, rounded to whole units
    bool takesPresses = false;
    // A tap would reach it but is held back for now (a burst's later taps, see InputSystem): it
    // takes presses again within InputSystem::kBurstSeconds, with no frame needing to run.
    bool heldBack = false;
    bool focused = false;  // the keyboard focus is on it and shown
    bool live = false;
    bool operator==(const AccessibleNode&) const = default;
};

class AccessibilityTree {
public:
    explicit AccessibilityTree(World& world) : world_(world) {}

    // Builds the list from what is shown now; true when it differs from the last one built.
    bool Update();
    const std::vector<AccessibleNode>& nodes() const { return nodes_; }
    // The shown element with serial `id`, or nullptr when it is gone or hidden.
    Element* Find(uint64_t id) const;

private:
    World& world_;
    std::vector<AccessibleNode> nodes_;
};

// One build of the list, for tests and benchmarks; the tree above keeps the last one.
std::vector<AccessibleNode> BuildAccessibleNodes(World& world);
// The list as text, one node a line: `button "Play" [x y w h] presses` (for scripts and logs).
std::string DescribeAccessibleNodes(const std::vector<AccessibleNode>& nodes);

}  // namespace engine
