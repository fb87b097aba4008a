#include "engine/ui/shown_tree.h"

#include <functional>

#include "engine/core/element.h"
#include "engine/core/world.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace engine {

std::string DumpShownTree(World& world) {
    ApplyLayoutGroups(world);
    std::string out;
    std::function<void(Element*, int)> visit = [&](Element* e, int depth) {
        if (!IsShown(e)) return;
        out += std::string(static_cast<size_t>(depth) * 2, ' ') + e->name();
        if (auto* t = e->Get<Text>()) out += ": \"" + t->plainText() + "\"";
        out += "\n";
        for (auto& ch : e->children()) visit(ch.get(), depth + 1);
    };
    for (Element* root : CanvasRootsInOrder(world)) visit(root, 0);
    return out;
}

}  // namespace engine
