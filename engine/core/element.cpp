/*
 * Keeps an element's place in the tree: active state, parent, sibling order and lookup by path.
 * Changes that reach beyond the element, such as activation, reparenting, component registration
 * and destruction, are handed to its World. RefreshActive works out the cached activeInHierarchy
 * flag from parent to child and gathers the elements whose flag flipped.
 */
#include "engine/core/element.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

// Stamped here because activeInHierarchy_ starts true, so RefreshActive sees no flip for an
// element that is simply built active.
Element::Element(World* world, std::string name)
    : world_(world),
      name_(std::move(name)),
      shownAt_(world->time().realTime()),
      shownFrame_(world->time().frameCount()) {
    static uint64_t lastSerial = 0;
    serial_ = ++lastSerial;
}

Element::~Element() = default;

World& Component::world() const { return element_->world(); }

void Element::SetActive(bool active) {
    if (activeSelf_ == active) return;
    world_->SetActiveInternal(this, active);
}

// Needs the parent's flag to be current already. Each element writes its own flag before visiting
// its children, which read it, so `changed` lists parents before their descendants.
void Element::RefreshActive(std::vector<Element*>& changed) {
    bool now = activeSelf_ && (parent_ ? parent_->activeInHierarchy_ : true);
    if (now != activeInHierarchy_) {
        activeInHierarchy_ = now;
        if (now) {
            shownAt_ = world_->time().realTime();
            shownFrame_ = world_->time().frameCount();
        }
        changed.push_back(this);
    }
    for (auto& ch : children_) ch->RefreshActive(changed);
}

// The walk starts at the new parent itself, so making an element its own parent is refused too.
void Element::SetParent(Element* parent, bool /*worldPositionStays*/) {
    // Layout positions are always local: a moved element keeps its rect transform.
    for (Element* p = parent; p; p = p->parent_)
        if (p == this) {
            Log::Error("SetParent: " + Path() + " cannot become a child of its own descendant; ignored");
            return;
        }
    world_->ReparentInternal(this, parent);
}

namespace {
// A null parent selects the world's roots, so roots are ordered like children. The const is cast
// away to let SetSiblingIndex reorder the owning pointers.
std::vector<std::unique_ptr<Element>>& SiblingList(World& w, Element* parent) {
    return parent ? const_cast<std::vector<std::unique_ptr<Element>>&>(parent->children())
                  : const_cast<std::vector<std::unique_ptr<Element>>&>(w.roots());
}
}  // namespace

size_t Element::GetSiblingIndex() const {
    auto& list = SiblingList(*world_, parent_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

// The index is the final position, counted after removal: in A B C D, moving A to 2 gives B C A D.
void Element::SetSiblingIndex(size_t index) {
    auto& list = SiblingList(*world_, parent_);
    size_t from = GetSiblingIndex();
    if (from >= list.size()) return;
    index = std::min(index, list.size() - 1);
    // Ownership is taken out first; erasing a slot that still held the pointer would delete the
    // element.
    auto self = std::move(list[from]);
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(from));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
}

void Element::SetAsFirstSibling() { SetSiblingIndex(0); }
// The size is one past the end; SetSiblingIndex clamps it to the last place.
void Element::SetAsLastSibling() { SetSiblingIndex(SiblingList(*world_, parent_).size()); }

Element* Element::CreateChild(std::string name) {
    Element* e = world_->Create(std::move(name));
    e->SetParent(this);
    return e;
}

// Empty parts are skipped, so "a//b" equals "a/b" and an empty path returns this element. Inactive
// children are found too.
Element* Element::Find(std::string_view path) const {
    const Element* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Element* next = nullptr;
        // The first match is final: if only a second child "a" has "b", "a/b" gives nullptr.
        for (auto& ch : at->children_)
            if (ch->name_ == part && !ch->destroyPending_) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
    }
    return const_cast<Element*>(at);
}

std::string Element::Path() const {
    std::string path = name_;
    for (const Element* p = parent_; p; p = p->parent_) path = p->name_ + "/" + path;
    return path;
}

bool Element::IsChildOf(const Element* ancestor) const {
    for (const Element* p = parent_; p; p = p->parent_)
        if (p == ancestor) return true;
    return false;
}

void Element::AddComponent(std::unique_ptr<Component> c) {
    c->element_ = this;
    Component* raw = c.get();
    components_.push_back(std::move(c));
    world_->RegisterComponent(raw);
}

void Element::Destroy() { world_->MarkForDestroy(this); }

// The flag changes before the world is told, so isActiveAndEnabled already reflects it there.
void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    element_->world().ComponentEnabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && awoken_ && !destroyed_ && element_->activeInHierarchy() && !element_->destroyPending();
}

}  // namespace engine
