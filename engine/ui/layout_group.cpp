/*
 * Keeps a list of the layout groups of each world and computes the child rects for vertical lists
 * and grids. A group enters its world's list in Awake and leaves it in OnDestroy; the layout pass
 * fetches the list through LayoutGroupsOf and calls Arrange. Positions are measured from the
 * parent's top edge, so they go negative downwards.
 */
#include "engine/ui/layout_group.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/element.h"
#include "engine/core/world.h"

namespace engine {
namespace {
std::map<World*, std::vector<LayoutGroup*>>& Registry() {
    static std::map<World*, std::vector<LayoutGroup*>> groups;
    return groups;
}
}  // namespace

void LayoutGroup::Awake() { Registry()[&world()].push_back(this); }

void LayoutGroup::OnDestroy() {
    auto it = Registry().find(&world());
    if (it == Registry().end()) return;
    // Erasing keeps the others in Awake order, which ApplyLayoutGroups depends on when it walks
    // the list backwards.
    std::erase(it->second, this);
    if (it->second.empty()) Registry().erase(it);
}

std::vector<LayoutGroup*> LayoutGroupsOf(World& world) {
    auto it = Registry().find(&world);
    // The caller gets a copy, so groups that register or leave during a pass do not disturb its
    // loop.
    return it == Registry().end() ? std::vector<LayoutGroup*>{} : it->second;
}

void VerticalLayoutGroup::Arrange() {
    float y = padding.top;
    for (auto& ch : element()->children()) {
        if (!ch->activeSelf() || ch->destroyPending()) continue;
        RectTransform& rt = ch->rect;
        float h = rt.sizeDelta.y;
        if (stretchWidth) {
            rt.anchorMin = {0, 1};
            rt.anchorMax = {1, 1};
            // The anchors span the full width, so a negative delta insets it: a 400 wide parent
            // with padding 20 and 30 gives a 350 wide child.
            rt.sizeDelta.x = -(padding.left + padding.right);
            // The pivot's place in the padded span, so the edges land on the padding whatever the pivot.
            rt.anchoredPosition.x = padding.left - (padding.left + padding.right) * rt.pivot.x;
        } else {
            rt.anchorMin = rt.anchorMax = {0.5f, 1};
            rt.anchoredPosition.x = (rt.pivot.x - 0.5f) * rt.sizeDelta.x + (padding.left - padding.right) * 0.5f;
        }
        // Puts the child's top edge at -y: with y 10, height 40 and pivot 0.5 the pivot lands at
        // -30.
        rt.anchoredPosition.y = -y - (1 - rt.pivot.y) * h;
        y += h + spacing;
    }
    if (fitHeight) {
        // The loop adds spacing after the last child too, so one is taken off again once something
        // was placed.
        float total = y - (y > padding.top ? spacing : 0) + padding.bottom;
        element()->rect.sizeDelta.y = total;
    }
}

void GridLayoutGroup::Arrange() {
    int cols = std::max(1, columns);
    float gridW = cols * cellSize.x + (cols - 1) * spacing.x;
    int i = 0;
    for (auto& ch : element()->children()) {
        // Skipped children do not advance i, so they leave no empty cell.
        if (!ch->activeSelf() || ch->destroyPending()) continue;
        int row = i / cols, col = i % cols;
        RectTransform& rt = ch->rect;
        rt.anchorMin = rt.anchorMax = {0.5f, 1};
        rt.sizeDelta = cellSize;
        // Measured from the centre line: three columns of 100 with spacing 10 make 320, with left
        // edges at -160, -50 and 60.
        float left = -gridW * 0.5f + col * (cellSize.x + spacing.x);
        float top = -padding.top - row * (cellSize.y + spacing.y);
        rt.anchoredPosition = {left + rt.pivot.x * cellSize.x, top - (1 - rt.pivot.y) * cellSize.y};
        ++i;
    }
    if (fitHeight) {
        // Rounds up, so a part-filled row counts: 7 children in 3 columns give 3 rows.
        int rows = (i + cols - 1) / cols;
        element()->rect.sizeDelta.y = padding.top + padding.bottom + rows * cellSize.y + (rows > 0 ? (rows - 1) * spacing.y : 0);
    }
}

}  // namespace engine
