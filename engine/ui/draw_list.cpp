/*
 * Walks the tree under each canvas root depth first and appends drawing commands: an element's own
 * graphics, then its children, so children draw over their parent. Layout frame and alpha are
 * passed down the recursion, each element combining them with its own. Text commands hold plain
 * pointers to the components, so the list is usable only while those live.
 */
#include "engine/ui/draw_list.h"

#include "engine/core/element.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"

namespace engine {
namespace {
void Visit(const Element* e, const LayoutFrame& frame, float parentAlpha, std::vector<DrawCommand>& out) {
    if (!e->activeSelf() || e->destroyPending()) return;
    if (!frame.toCanvas.Invertible()) return;
    // Alphas multiply down the tree: a parent at 0.5 and a child at 0.5 with animAlpha 1 give
    // 0.25.
    float alpha = parentAlpha * e->alpha * e->animAlpha;
    Rect rect = frame.CanvasRect();
    // At zero alpha only this element's graphics are skipped; its children are still visited and
    // inherit the zero.
    if (alpha > 0) {
        for (auto& c : e->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* img = dynamic_cast<const Image*>(c.get())) {
                DrawCommand cmd;
                Color col = img->DrawColor();
                cmd.color = col.WithAlpha(col.a * alpha);
                cmd.rect = rect;
                if (cmd.color.a <= 0) continue;
                if (img->picture) {
                    cmd.kind = DrawCommand::Kind::Picture;
                    cmd.picture = img->picture;
                    cmd.imageType = img->type;
                    cmd.border = img->border;
                    // Borders follow the vertical scale: a borderScale of 2 at scale.y 1.5 gives
                    // 3.
                    cmd.borderScale = img->borderScale * frame.toCanvas.scale.y;
                    cmd.preserveAspect = img->preserveAspect;
                } else {
                    cmd.kind = DrawCommand::Kind::Fill;
                }
                out.push_back(std::move(cmd));
            } else if (auto* txt = dynamic_cast<const Text*>(c.get())) {
                if (txt->text().empty()) continue;
                DrawCommand cmd;
                cmd.kind = DrawCommand::Kind::Text;
                Color col = txt->DrawColor();
                cmd.color = col.WithAlpha(col.a * alpha);
                if (cmd.color.a <= 0) continue;
                cmd.rect = rect;
                cmd.text = txt;
                cmd.scale = frame.toCanvas.scale;
                out.push_back(std::move(cmd));
            }
        }
    }
    auto clip = [&](DrawCommand::Kind kind) {
        DrawCommand cmd;
        cmd.kind = kind;
        cmd.rect = rect;
        out.push_back(std::move(cmd));
    };
    // The element's own graphics are already in the list, so this clips only its children. Nothing
    // returns between push and pop, which keeps them paired.
    if (e->clipChildren) clip(DrawCommand::Kind::PushClip);
    for (auto& ch : e->children())
        if (ch->activeSelf()) Visit(ch.get(), LayoutChild(frame, ch->rect, ch->animOffset, ch->animScale), alpha, out);
    if (e->clipChildren) clip(DrawCommand::Kind::PopClip);
}
}  // namespace

void BuildDrawList(World& world, std::vector<DrawCommand>& out) {
    out.clear();
    // Runs before the visit, which takes each child's rect as it stands.
    ApplyLayoutGroups(world);
    for (Element* root : CanvasRootsInOrder(world)) Visit(root, RootFrame(root), 1, out);
}

}  // namespace engine
