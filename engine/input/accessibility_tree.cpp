/*
 * Walks the shown elements of the world and turns them into a flat list of named, placed nodes. A
 * build applies the layout groups, gathers what the focus can reach, numbers the shown elements in
 * tree order, then visits them to choose roles, names and places. The numbering must be complete
 * before the visits, because the test for covered elements compares numbers across roots.
 * AccessibilityTree keeps the last list to tell whether a new one differs, while lookup by id
 * searches the live elements instead.
 */
#include "engine/input/accessibility_tree.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/element.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Below this an element is fading out or not yet in: a sighted player does not read it either.
constexpr float kUnseenAlpha = 0.05f;

// Working state of a single build; its element pointers are not kept after BuildAccessibleNodes
// returns.
struct Builder {
    InputSystem& input;
    std::unordered_set<const Element*> pressable;  // what the focus can reach
    // Position in a parent-first walk over the roots: a higher number is drawn later.
    std::unordered_map<const Element*, size_t> drawIndex;
    struct Found {
        AccessibleNode node;
        // Unrounded and with y up, unlike node.place; the sort uses it.
        Vec2 centre;
    };
    std::vector<Found> found;

    // Every shown text below `e` (not `e` itself), joined; descends through everything.
    static void CollectTexts(const Element* e, std::string& out) {
        for (auto& ch : e->children()) {
            if (!IsShown(ch.get()) || AccumulatedAlpha(ch.get()) < kUnseenAlpha) continue;
            // An ignored child takes everything below it out of the name as well.
            if (auto* a = ch->Get<Accessible>(); a && a->role == AccessibleRole::Ignored) continue;
            if (auto* t = ch->Get<Text>()) Append(out, t->plainText());
            CollectTexts(ch.get(), out);
        }
    }
    // Newlines become spaces, and a blank text adds nothing, so it leaves no stray separator:
    // "Play" then "Level\n2" gives "Play Level 2".
    static void Append(std::string& out, const std::string& text) {
        std::string line = text;
        std::replace(line.begin(), line.end(), '\n', ' ');
        if (line.find_first_not_of(' ') == std::string::npos) return;
        if (!out.empty()) out += ' ';
        out += line;
    }

    // Whether something drawn after `e` (not inside it) lies over its centre.
    bool Covered(const Element* e, Vec2 centre) const {
        Element* hit = input.HitTest(centre);
        // A hit on the element itself, on something inside it or on one of its ancestors does not
        // count as cover.
        if (!hit || hit == e || hit->IsChildOf(e) || e->IsChildOf(hit)) return false;
        auto a = drawIndex.find(e), b = drawIndex.find(hit);
        return a != drawIndex.end() && b != drawIndex.end() && b->second > a->second;
    }

    // Grows `area` to enclose the shown direct children. An empty area is replaced by the first
    // child's rectangle, so its position does not stretch the result: children at x 10 and x 40,
    // each 20 wide, give x 10 and width 50.
    static Rect ShownArea(const Element* e, Rect area) {
        for (auto& ch : e->children()) {
            if (!IsShown(ch.get())) continue;
            Rect r = ComputeFrame(ch.get()).CanvasRect();
            if (area.w <= 0 || area.h <= 0) {
                area = r;
                continue;
            }
            float x0 = std::min(area.x, r.x), y0 = std::min(area.y, r.y);
            float x1 = std::max(area.x + area.w, r.x + r.w), y1 = std::max(area.y + area.h, r.y + r.h);
            area = {x0, y0, x1 - x0, y1 - y0};
        }
        return area;
    }

    // The size before insertion is the next number, so the first element gets 0. A hidden element
    // is left out with all its children.
    void Index(Element* e) {
        if (!IsShown(e)) return;
        drawIndex.emplace(e, drawIndex.size());
        for (auto& ch : e->children()) Index(ch.get());
    }

    // Lists `e` if it has a role and a name, then goes on below it. The early returns for a
    // hidden, faded, ignored or covered element drop its children too; one that merely lacks a
    // role or name still has them visited.
    void Visit(Element* e) {
        if (!IsShown(e) || AccumulatedAlpha(e) < kUnseenAlpha) return;
        const Accessible* a = e->Get<Accessible>();
        AccessibleRole role = a ? a->role : AccessibleRole::Automatic;
        if (role == AccessibleRole::Ignored) return;
        const bool reachable = pressable.count(e) > 0;
        auto* button = e->Get<Button>();
        auto* text = e->Get<Text>();
        if (role == AccessibleRole::Automatic) {
            // A button that is neither reachable nor enabled can still be listed as text if it
            // carries a Text itself.
            if (reachable || (button && button->isActiveAndEnabled())) role = AccessibleRole::Button;
            else if (text) role = AccessibleRole::Text;
        }
        bool listed = role != AccessibleRole::Automatic;
        bool readsChildren = role == AccessibleRole::Button || (a && a->coversChildren);
        if (listed) {
            Rect r = ComputeFrame(e).CanvasRect();
            // A holder laid out by its children (a row of letter slots) has no area of its own.
            if (r.w <= 0 || r.h <= 0) r = ShownArea(e, r);
            // Taken before y is flipped for the node, since the hit test and the sort work with y
            // up.
            Vec2 centre = r.Center();
            // A button the focus cannot reach is listed only where nothing lies over it (one that
            // is shown but not interactable); other nodes likewise.
            if (!reachable && Covered(e, centre)) return;
            AccessibleNode node;
            node.id = e->serial();
            node.role = role;
            // The name comes from the first source that gives one: the element's own accessible
            // name, then its text joined with its children's where those are read, then, for
            // buttons, the element's name.
            node.name = a ? a->OwnName() : std::string();
            if (node.name.empty()) {
                if (text) Append(node.name, text->plainText());
                if (readsChildren) CollectTexts(e, node.name);
            }
            if (node.name.empty() && role == AccessibleRole::Button) node.name = e->name();
            if (node.name.empty()) listed = false;
            if (listed) {
                // Canvas y runs up from the bottom edge, the node's y down from the top: with a
                // reference height of 1000, y 100 and height 50 give a top of 850.
                const float top = Canvas::kReferenceResolution.y - (r.y + r.h);
                node.place = {std::round(r.x), std::round(top), std::round(r.w), std::round(r.h)};
                node.takesPresses = reachable && input.AcceptsPressesNow(e);
                // An unreachable node is neither pressable nor held back; a reachable one is
                // exactly one of the two.
                node.heldBack = reachable && !node.takesPresses;
                node.focused = input.focused() == e;
                node.live = a && a->live;
                found.push_back({std::move(node), centre});
            }
        }
        if (readsChildren) {
            // Its texts are its name, but buttons inside it are still buttons.
            VisitButtonsOnly(e);
            return;
        }
        for (auto& ch : e->children()) Visit(ch.get());
    }

    // Passes through shown elements that the focus cannot reach without listing them, and hands
    // each reachable one to Visit, which applies the full checks and deals with what lies below
    // it.
    void VisitButtonsOnly(Element* e) {
        for (auto& ch : e->children()) {
            if (pressable.count(ch.get())) Visit(ch.get());
            else if (IsShown(ch.get())) VisitButtonsOnly(ch.get());
        }
    }
};

}  // namespace

std::vector<AccessibleNode> BuildAccessibleNodes(World& world) {
    // Comes before any frame is computed, so that places and centres reflect the groups' layout.
    ApplyLayoutGroups(world);
    Builder b{world.input(), {}, {}, {}};
    for (Element* e : b.input.Focusable()) b.pressable.insert(e);
    auto roots = CanvasRootsInOrder(world);
    for (Element* root : roots) b.Index(root);
    for (Element* root : roots) b.Visit(root);
    // Reading order as the focus moves: rows top to bottom, left to right within a row.
    std::stable_sort(b.found.begin(), b.found.end(), [](const auto& x, const auto& y) {
        if (std::fabs(x.centre.y - y.centre.y) > 8) return x.centre.y > y.centre.y;
        return x.centre.x < y.centre.x;
    });
    std::vector<AccessibleNode> out;
    out.reserve(b.found.size());
    for (auto& f : b.found) out.push_back(std::move(f.node));
    return out;
}

std::string DescribeAccessibleNodes(const std::vector<AccessibleNode>& nodes) {
    // Indexed by the role's numeric value, so the order here must match the enum's.
    static const char* const kRoles[] = {"automatic", "button", "text", "heading", "image", "status", "ignored"};
    std::string out;
    for (const AccessibleNode& n : nodes) {
        char place[80];
        std::snprintf(place, sizeof place, " [%.0f %.0f %.0f %.0f]", n.place.x, n.place.y, n.place.w, n.place.h);
        out += std::string(kRoles[static_cast<int>(n.role)]) + " \"" + n.name + "\"" + place;
        if (n.takesPresses) out += " presses";
        if (n.focused) out += " focused";
        if (n.live) out += " live";
        out += '\n';
    }
    return out;
}

// The comparison covers all fields of a node, so a button that stops being held back counts as a
// change even if nothing moved. When nothing differs the old list stays.
bool AccessibilityTree::Update() {
    auto next = BuildAccessibleNodes(world_);
    if (next == nodes_) return false;
    nodes_ = std::move(next);
    return true;
}

// Searches from the roots on each call, so an id from an outdated list gives nullptr and not a
// dangling pointer. A hidden element hides its whole subtree from the search, but alpha is not
// checked: a faded element is still found.
Element* AccessibilityTree::Find(uint64_t id) const {
    std::vector<Element*> stack = CanvasRootsInOrder(world_);
    while (!stack.empty()) {
        Element* e = stack.back();
        stack.pop_back();
        if (!IsShown(e)) continue;
        if (e->serial() == id) return e;
        for (auto& ch : e->children()) stack.push_back(ch.get());
    }
    return nullptr;
}

}  // namespace engine
