/*
 * Writes the shown elements as indented text, depth first from each canvas root. Both public
 * functions share Dump and differ in whether it adds boxes and escapes line breaks.
 */
#include "engine/ui/shown_tree.h"

#include <cstdio>
#include <functional>

#include "engine/core/element.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

std::string Dump(World& world, bool places) {
    // Frames are computed from the rects that the groups set, so this must come before the visit.
    ApplyLayoutGroups(world);
    std::string out;
    std::function<void(Element*, int)> visit = [&](Element* e, int depth) {
        // Returning here drops the whole subtree, since children are visited only from a shown
        // parent.
        if (!IsShown(e)) return;
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + e->name();
        if (places) {
            Rect r = ComputeFrame(e).CanvasRect();
            char box[96];
            // Flips y to count from the top: a box at y 1100 and 120 high prints 60 on a 1280 high
            // canvas.
            std::snprintf(box, sizeof box, " [%.0f %.0f %.0f %.0f]", r.x, Canvas::kReferenceResolution.y - (r.y + r.h), r.w, r.h);
            out += box;
        }
        if (auto* t = e->Get<Text>()) {
            std::string text = t->plainText();
            // One element a line, so a reader can split on lines.
            if (places)
                for (size_t at = 0; (at = text.find('\n', at)) != std::string::npos; at += 2) text.replace(at, 1, "\\n");
            out += ": \"" + text + "\"";
        }
        out += "\n";
        for (auto& ch : e->children()) visit(ch.get(), depth + 1);
    };
    for (Element* root : CanvasRootsInOrder(world)) visit(root, 0);
    return out;
}

}  // namespace

std::string DumpShownTree(World& world) { return Dump(world, false); }
std::string DumpShownTreeWithPlaces(World& world) { return Dump(world, true); }

}  // namespace engine
