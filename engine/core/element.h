// A screen element: name, active flag, parent and ordered children (sibling order is draw order),
// its rect transform, alpha, and the components it owns. Elements belong to a World.
// Destroy is deferred to the end of the frame, so pointers stay valid within a frame.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/component.h"
#include "engine/core/geometry.h"
#include "engine/core/rect_transform.h"

namespace engine {

class World;

class Element {
public:
    ~Element();
    Element(const Element&) = delete;
    Element& operator=(const Element&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    World& world() const { return *world_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Shows or hides the element; components get OnEnable/OnDisable, and routines of hidden ones stop.
    void SetActive(bool active);

    Element* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    Element* GetChild(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
    const std::vector<std::unique_ptr<Element>>& children() const { return children_; }
    // Moves the element under `parent` (nullptr: a root of the world), as its last child, also when
    // the parent does not change. With worldPositionStays false the local layout is kept as it is.
    void SetParent(Element* parent, bool worldPositionStays = false);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void SetSiblingIndex(size_t index);
    size_t GetSiblingIndex() const;
    // Makes a new child element, last in sibling order.
    Element* CreateChild(std::string name);
    // The descendant at a path of names separated by '/', or nullptr.
    Element* Find(std::string_view path) const;
    // The names from the root down to this element, separated by '/'.
    std::string Path() const;
    bool IsChildOf(const Element* ancestor) const;

    RectTransform rect;
    // The element's own opacity; multiplied with its ancestors' when drawn. Never affects hit tests.
    float alpha = 1;
    // Draw and hit-test its children only inside its rectangle (scroll views).
    bool clipChildren = false;
    // The real time (Time::realTime) and frame at which the element last became shown (built, made
    // active in the hierarchy, or popped in from nothing); InputSystem's burst rule reads them.
    double shownAt() const { return shownAt_; }
    int64_t shownFrame() const { return shownFrame_; }
    // A number no other element of the run has had, for outside mirrors (the accessibility tree)
    // that must tell a new element from an old one at the same address.
    uint64_t serial() const { return serial_; }

    // Values written by the element's Animator, on top of the layout (see anim/animator.h).
    Vec2 animScale{1, 1};
    Vec2 animOffset{0, 0};
    float animAlpha = 1;
    Color animTint = Color::White();

    // Creates a component of type T on this element and returns it. It is awoken at once if the
    // element is active, or when the scene or prefab being built is finished.
    template <class T, class... Args>
    T* Add(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AddComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* Get() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) return t;
        return nullptr;
    }
    // The first T on this element or below, depth first; inactive elements are skipped unless asked.
    template <class T>
    T* GetInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (auto* t = Get<T>()) return t;
        for (auto& ch : children_)
            if (auto* t = ch->GetInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetAllInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Deferred to the end of the frame; the element and everything below it go.
    void Destroy();
    bool destroyPending() const { return destroyPending_; }

private:
    friend class World;
    Element(World* world, std::string name);
    void AddComponent(std::unique_ptr<Component> c);
    void RefreshActive(std::vector<Element*>& changed);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed_) out.push_back(t);
        for (auto& ch : children_) ch->CollectInChildren(out, includeInactive);
    }

    World* world_;
    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyPending_ = false;
    double shownAt_;
    int64_t shownFrame_;
    uint64_t serial_;
    Element* parent_ = nullptr;
    std::vector<std::unique_ptr<Element>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
