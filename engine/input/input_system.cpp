#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"

namespace engine {
namespace {

// `shown` false: whether it was a target while shown (its element has just been hidden).
bool IsRaycastTarget(const Element* e, bool shown = true) {
    for (auto& c : e->components()) {
        // A hidden element's components no longer report active, so for it only their own enabled
        // flag can tell whether it was a target.
        if (shown ? !c->isActiveAndEnabled() : !c->enabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<const Button*>(c.get())) return true;
    }
    return false;
}

// Edges count, so a point (a zero-sized area) on a border meets the rectangle.
bool Meets(const Rect& a, const Rect& b) {
    // For example, a = {0, 0, 10, 10} and the point b = {10, 5, 0, 0} meet, since 10 <= 0 + 10
    // holds with equality.
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

// Whether what happened at `at` came at or after the burst that began at `burstStart`.
bool WithinBurst(double at, double burstStart) { return at >= burstStart - Time::kEpsilon; }

// Reverse draw order: the last child drawn is tested first, children before their parent.
Element* HitInTree(Element* e, const LayoutFrame& frame, Vec2 p) {
    if (!e->activeSelf() || e->destroyPending()) return nullptr;
    if (!frame.toCanvas.Invertible()) return nullptr;  // shrunk to nothing: out of reach, children too
    Vec2 local = frame.toCanvas.Inverse(p);
    bool inside = frame.local.Contains(local);
    // Without clipChildren, children that stick out of their parent can still be hit; with it, a
    // point outside the parent rules out the whole subtree.
    if (!e->clipChildren || inside) {
        const auto& kids = e->children();
        for (size_t i = kids.size(); i-- > 0;) {
            Element* ch = kids[i].get();
            if (!ch->activeSelf()) continue;
            LayoutFrame cf = LayoutChild(frame, ch->rect, ch->animOffset, ch->animScale);
            if (Element* hit = HitInTree(ch, cf, p)) return hit;
        }
    }
    // An element that is no target lets the point fall through to whatever is drawn behind it.
    return inside && IsRaycastTarget(e) ? e : nullptr;
}

// Walks up from the hit element, so a press on a button's label reaches the button. Disabled
// handlers are passed over and the search goes on to the parents; a null start gives null.
template <class I>
Component* FindHandler(Element* from) {
    for (Element* e = from; e; e = e->parent())
        for (auto& c : e->components())
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c.get())) return c.get();
    return nullptr;
}

// Handlers are kept between events, so whether one is still active is checked again at each call.
// The cast may fail too: Up offers IPointerUpHandler to a component found for another interface,
// and then nothing is called. An exception is logged here so that the rest of the event still
// runs.
template <class I, class F>
void Send(Component* handler, F&& f) {
    if (!handler || !handler->isActiveAndEnabled()) return;
    if (auto* h = dynamic_cast<I*>(handler)) {
        try {
            f(*h);
        } catch (const std::exception& ex) {
            Log::Error("pointer handler on " + handler->element()->Path() + " failed: " + ex.what());
        }
    }
}
// Asks the key handlers of `e`'s tree, topmost first; true when one took the key.
bool OfferKey(Element* e, const KeyEvent& key) {
    if (!e->activeSelf() || e->destroyPending()) return false;
    const auto& kids = e->children();
    for (size_t i = kids.size(); i-- > 0;)
        if (OfferKey(kids[i].get(), key)) return true;
    for (auto& c : e->components()) {
        if (!c->isActiveAndEnabled()) continue;
        auto* h = dynamic_cast<IKeyHandler*>(c.get());
        if (!h) continue;
        try {
            if (h->OnKey(key)) return true;
        } catch (const std::exception& ex) {
            Log::Error("key handler on " + e->Path() + " failed: " + ex.what());
            // A handler that failed counts as having taken the key, so neither another handler nor
            // the focus acts on it as well.
            return true;
        }
    }
    return false;
}

// What a tap presses: a button that is interactable, or a component that takes clicks or presses.
bool Pressable(const Element* e) {
    for (auto& c : e->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* b = dynamic_cast<const Button*>(c.get())) {
            if (b->interactable()) return true;
            // A button is judged by interactable() alone, whatever handler interfaces it has;
            // other components on the element may still make it pressable.
            continue;
        }
        if (dynamic_cast<const IPointerClickHandler*>(c.get())) return true;
        if (dynamic_cast<const IPointerDownHandler*>(c.get()) && dynamic_cast<const IPointerUpHandler*>(c.get()))
            return true;
    }
    return false;
}

// Parents come before their children and earlier siblings before later ones; an inactive or dying
// element hides its whole subtree.
void CollectPressable(Element* e, std::vector<Element*>& out) {
    if (!e->activeSelf() || e->destroyPending()) return;
    if (Pressable(e)) out.push_back(e);
    for (auto& ch : e->children()) CollectPressable(ch.get(), out);
}

bool IsWithin(const Element* e, const Element* ancestor) {
    for (; e; e = e->parent())
        if (e == ancestor) return true;
    return false;
}

Vec2 CentreOf(const Element* e) { return ComputeFrame(e).CanvasRect().Center(); }

// Where `e` comes in draw order: its canvas layer, then its sibling index at every level.
std::vector<size_t> DrawPlace(const Element* e, const std::vector<Element*>& roots) {
    std::vector<size_t> place;
    const Element* a = e;
    for (; a->parent(); a = a->parent()) place.push_back(a->GetSiblingIndex());
    auto layer = std::find(roots.begin(), roots.end(), a);
    place.push_back(static_cast<size_t>(layer - roots.begin()));
    std::reverse(place.begin(), place.end());
    return place;
}

// The scroll views holding `e`, nearest first.
std::vector<ScrollView*> ScrollViewsOf(const Element* e) {
    std::vector<ScrollView*> views;
    for (const Element* a = e->parent(); a; a = a->parent())
        if (auto* v = a->Get<ScrollView>(); v && v->isActiveAndEnabled()) views.push_back(v);
    return views;
}

}  // namespace

void InputSystem::QueuePointerDown(Vec2 position, double age) {
    queue_.push_back({Kind::Down, position, {}, {}, world_.time().realTime() - std::max(age, 0.0)});
}
void InputSystem::QueuePointerMove(Vec2 position, double age) {
    queue_.push_back({Kind::Move, position, {}, {}, world_.time().realTime() - std::max(age, 0.0)});
}
void InputSystem::QueuePointerUp(Vec2 position, double age) {
    queue_.push_back({Kind::Up, position, {}, {}, world_.time().realTime() - std::max(age, 0.0)});
}
void InputSystem::SetCanvasUnitsPerPoint(float units) {
    if (units > 0 && std::isfinite(units)) canvasUnitsPerPoint_ = units;
}
void InputSystem::QueueBack() { queue_.push_back({Kind::Back, {}, {}, {}}); }
void InputSystem::QueueScroll(Vec2 position, Vec2 notches) { queue_.push_back({Kind::Scroll, position, notches, {}}); }
void InputSystem::QueueKeyDown(KeyEvent key, double age) {
    queue_.push_back({Kind::KeyDown, {}, {}, std::move(key), world_.time().realTime() - std::max(age, 0.0)});
}
void InputSystem::QueueKeyUp(const std::string& key) { queue_.push_back({Kind::KeyUp, {}, {}, KeyEvent{key, {}, false, {}}}); }

Element* InputSystem::HitTest(Vec2 position) const {
    auto roots = CanvasRootsInOrder(world_);
    // Roots are tried from last to first, so the canvas latest in the order wins where several
    // overlap.
    for (size_t i = roots.size(); i-- > 0;)
        if (Element* hit = HitInTree(roots[i], RootFrame(roots[i]), position)) return hit;
    return nullptr;
}

bool InputSystem::AcceptsPressesNow(const Element* e) const {
    if (!e) return false;
    Rect r = ComputeFrame(e).CanvasRect();
    Vec2 p = r.Center();
    return AcceptsPressesAt(e, Rect{p.x, p.y, 0, 0}, TapBurstStart(p, world_.time().realTime()));
}

double InputSystem::TapBurstStart(Vec2 p, double at) const {
    Vec2 d = p - taps_.position;
    bool near = d.x * d.x + d.y * d.y <= kFingerWidth * kFingerWidth;
    return near && at - taps_.last < kBurstSeconds - Time::kEpsilon ? taps_.start : at;
}

bool InputSystem::AcceptsPressesAt(const Element* e, const Rect& area, double burstStart) const {
    // What the first frame shows replaced nothing a tap could have been meant for.
    for (const Element* a = e; a; a = a->parent())
        if (a->shownFrame() > 0 && WithinBurst(a->shownAt(), burstStart)) return false;
    for (const Uncovered& u : uncovered_)
        if (WithinBurst(u.at, burstStart) && Meets(u.area, area)) return false;
    return true;
}

void InputSystem::NoteHidden(const std::vector<Element*>& changed) {
    const double now = world_.time().realTime();
    // A hide matters only to a burst that began before it and is still going.
    const double oldest = std::min({taps_.start, keys_.start, now - kBurstSeconds});
    std::erase_if(uncovered_, [oldest](const Uncovered& u) { return u.at < oldest; });
    for (const Element* e : changed) {
        if (!IsRaycastTarget(e, false)) continue;
        // Hidden in the frame it was shown (a scene setting itself up): nothing aimed at it.
        if (e->shownFrame() == world_.time().frameCount()) continue;
        Rect area = ComputeFrame(e).CanvasRect();
        if (area.w > 0 && area.h > 0) uncovered_.push_back({area, now});
    }
}

void InputSystem::ProcessEvents() {
    backDown_ = false;
    FollowFocus();
    if (queue_.empty()) return;
    ApplyLayoutGroups(world_);
    std::vector<Event> events;
    events.swap(queue_);
    for (const Event& ev : events) {
        switch (ev.kind) {
            case Kind::Down: {
                focusVisible_ = false;  // touch players never see the focus
                focusProvisional_ = false;
                double start = TapBurstStart(ev.position, ev.at);
                taps_ = {start, ev.at, ev.position, {}};
                Down(ev.position, start, ev.at);
                break;
            }
            case Kind::Move: Move(ev.position, ev.at); break;
            case Kind::Up: Up(ev.position, ev.at); break;
            case Kind::Scroll: Scroll(ev.position, ev.notches); break;
            case Kind::Back:
                if (!backKeyCapture || !backKeyCapture()) backDown_ = true;
                break;
            case Kind::KeyDown: {
                if (!heldKeys_.insert(ev.key.key).second) break;
                bool again = ev.key.key == keys_.key && ev.at - keys_.last < kBurstSeconds - Time::kEpsilon;
                keys_ = {again ? keys_.start : ev.at, ev.at, {}, ev.key.key};
                keyBurstStart_ = keys_.start;
                Key(ev.key);
                keyBurstStart_.reset();
                break;
            }
            case Kind::KeyUp: heldKeys_.erase(ev.key.key); break;
        }
    }
}

void InputSystem::Down(Vec2 p, double burstStart, double at) {
    if (pressed_) Up(lastPosition_, at);  // a lost up: finish the old press first
    Element* hit = HitTest(p);
    // A held-back press still owns the pointer until its up, but reaches no handler.
    if (hit && !AcceptsPressesAt(hit, Rect{p.x, p.y, 0, 0}, burstStart)) hit = nullptr;
    pressed_ = true;
    dragging_ = false;
    travel_ = 0;
    pressPosition_ = lastPosition_ = p;
    pressElement_ = hit;
    downHandler_ = FindHandler<IPointerDownHandler>(hit);
    clickHandler_ = FindHandler<IPointerClickHandler>(hit);
    dragHandler_ = FindHandler<IDragHandler>(hit);
    PointerEvent e{p, {0, 0}, p, hit, hit};
    e.time = at;
    bool taken = false;
    Send<IDragHandler>(dragHandler_, [&](IDragHandler& h) { taken = h.OnPotentialDrag(e); });
    if (taken) {
        if (downHandler_ != dragHandler_) downHandler_ = nullptr;
        clickHandler_ = nullptr;
    }
    Send<IPointerDownHandler>(downHandler_, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
}

void InputSystem::GiveUpPress(const PointerEvent& e) {
    clickHandler_ = nullptr;
    // The one that went down lets go now (a button stops looking pressed), unless it is what the
    // drag moves.
    if (downHandler_ && downHandler_ != dragHandler_) {
        Component* h = downHandler_;
        downHandler_ = nullptr;
        Send<IPointerUpHandler>(h, [&](IPointerUpHandler& u) { u.OnPointerUp(e); });
    }
}

void InputSystem::Move(Vec2 p, double at) {
    Vec2 delta = p - lastPosition_;
    lastPosition_ = p;
    if (!pressed_) {
        Element* hit = HitTest(p);
        PointerEvent e{p, delta, p, hit, nullptr};
        e.time = at;
        SetHover(FindHandler<IPointerEnterExitHandler>(hit), e);
        return;
    }
    Vec2 away = p - pressPosition_;
    travel_ = std::max(travel_, std::sqrt(away.x * away.x + away.y * away.y));
    PointerEvent e{p, delta, pressPosition_, nullptr, pressElement_};
    e.time = at;
    if (!dragging_) {
        if (travel_ <= pressSlop()) return;
        GiveUpPress(e);
        if (!dragHandler_) return;
        dragging_ = true;
        e.delta = away;  // what the slop held back
        Send<IDragHandler>(dragHandler_, [&](IDragHandler& h) { h.OnBeginDrag(e); });
    }
    Send<IDragHandler>(dragHandler_, [&](IDragHandler& h) { h.OnDrag(e); });
}

void InputSystem::Up(Vec2 p, double at) {
    if (!pressed_) return;
    if (p.x != lastPosition_.x || p.y != lastPosition_.y) Move(p, at);
    pressed_ = false;
    Element* hit = HitTest(p);
    PointerEvent e{p, {0, 0}, pressPosition_, hit, pressElement_};
    e.time = at;
    if (dragging_) Send<IDragHandler>(dragHandler_, [&](IDragHandler& h) { h.OnEndDrag(e); });
    dragging_ = false;
    Send<IPointerUpHandler>(downHandler_ ? downHandler_ : clickHandler_, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    Component* clickNow = FindHandler<IPointerClickHandler>(hit);
    if (clickNow && clickNow == clickHandler_)
        Send<IPointerClickHandler>(clickNow, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    downHandler_ = clickHandler_ = dragHandler_ = nullptr;
    pressElement_ = nullptr;
}

void InputSystem::Scroll(Vec2 p, Vec2 notches) {
    if (notches.x == 0 && notches.y == 0) return;
    Element* hit = HitTest(p);
    PointerEvent e{p, {0, 0}, p, hit, nullptr, notches};
    Send<IScrollHandler>(FindHandler<IScrollHandler>(hit), [&](IScrollHandler& h) { h.OnScroll(e); });
}

void InputSystem::SetHover(Component* handler, const PointerEvent& e) {
    // Moving between children of one handler changes nothing, so no exit and enter pair is sent.
    if (handler == hoverHandler_) return;
    Send<IPointerEnterExitHandler>(hoverHandler_, [&](IPointerEnterExitHandler& h) { h.OnPointerExit(e); });
    hoverHandler_ = handler;
    Send<IPointerEnterExitHandler>(hoverHandler_, [&](IPointerEnterExitHandler& h) { h.OnPointerEnter(e); });
}

void InputSystem::Key(const KeyEvent& key) {
    auto roots = CanvasRootsInOrder(world_);
    for (size_t i = roots.size(); i-- > 0;)
        if (OfferKey(roots[i], key)) return;
    Navigate(key);
}

std::optional<Vec2> InputSystem::ReachablePoint(Element* e) const {
    if (!e || !IsShown(e)) return std::nullopt;
    // The centre first; where something lies over it, the first uncovered point of a 3 x 3 grid.
    Rect r = ComputeFrame(e).CanvasRect();
    const float at[] = {0.5f, 1.f / 6, 5.f / 6};
    for (float fy : at)
        for (float fx : at) {
            // For a 60 by 30 rectangle at (0, 0) the points run (30, 15), (10, 15), (50, 15), then
            // the row at y = 5, then y = 25.
            Vec2 p{r.x + r.w * fx, r.y + r.h * fy};
            // A hit on a descendant counts, as its events climb to this element.
            if (IsWithin(HitTest(p), e)) return p;
        }
    return std::nullopt;
}

bool InputSystem::Reachable(Element* e) const { return ReachablePoint(e).has_value(); }

bool InputSystem::ReachableByScrolling(Element* e, std::map<const Element*, bool>* listsReached) const {
    if (!e || !e->activeInHierarchy() || e->destroyPending() || !ComputeFrame(e).toCanvas.Invertible()) return false;
    std::vector<ScrollView*> views = ScrollViewsOf(e);
    if (views.empty()) return false;
    // Wholly in view, it is out of reach because something covers it.
    const Rect r = ComputeFrame(e).CanvasRect();
    bool clipped = false;
    for (ScrollView* v : views) {
        const Rect view = ComputeFrame(v->element()).CanvasRect();
        if (r.x < view.x || r.y < view.y || r.x + r.w > view.x + view.w || r.y + r.h > view.y + view.h) clipped = true;
    }
    if (!clipped) return false;
    // Taken to be as reachable as its list: scrolling each entry in to test it would cost a long
    // list's length in hit tests per entry.
    for (ScrollView* v : views) {
        Element* list = v->element();
        auto known = listsReached ? listsReached->find(list) : decltype(listsReached->end()){};
        bool reached = listsReached && known != listsReached->end() ? known->second : Reachable(list);
        if (listsReached) (*listsReached)[list] = reached;
        if (!reached) return false;
    }
    return true;
}

bool InputSystem::BringIntoView(Element* e) {
    if (!e) return false;
    for (ScrollView* v : ScrollViewsOf(e)) v->ScrollIntoView(e, kFocusRoom);
    return Reachable(e);
}

bool InputSystem::Press(Element* target) {
    if (pressed_ || !target) return false;
    ApplyLayoutGroups(world_);
    if (!Reachable(target) && ReachableByScrolling(target)) BringIntoView(target);
    auto p = ReachablePoint(target);
    if (!p) return false;
    // A key's press belongs to the key's burst; a press from elsewhere is no player's burst.
    const double now = world_.time().realTime();
    Down(*p, keyBurstStart_ ? *keyBurstStart_ : std::numeric_limits<double>::infinity(), now);
    Up(*p, now);
    return true;
}

bool InputSystem::PressAppearing(Element* target) {
    if (!target) return false;
    // Only for the press: the pop-in goes on from where it was.
    const Vec2 scale = target->animScale;
    if (scale.x == 0 || scale.y == 0) target->animScale = {1, 1};
    // In play from the start, its pop-in shows nothing new: a letter typed twice is meant twice.
    const std::optional<double> burst = keyBurstStart_;
    keyBurstStart_ = std::numeric_limits<double>::infinity();
    bool pressed = Press(target);
    keyBurstStart_ = burst;
    target->animScale = scale;
    return pressed;
}

void InputSystem::SetSubmitsOnEnter(Element* e, bool value) {
    // Removing first prevents duplicates and moves an element registered again to the end, where
    // Navigate looks first.
    std::erase(submitsOnEnter_, e);
    if (value && e) submitsOnEnter_.push_back(e);
}

void InputSystem::SetMainButton(Element* e, bool value) {
    std::erase(mainButtons_, e);
    if (value && e) mainButtons_.push_back(e);
}

Element* InputSystem::MainButton() const {
    // The topmost: a screen shown over another is drawn after it.
    const std::vector<Element*> roots = CanvasRootsInOrder(world_);
    Element* best = nullptr;
    std::vector<size_t> bestPlace;
    for (const auto* list : {&mainButtons_, &submitsOnEnter_})
        for (Element* e : *list) {
            if (!Reachable(e) && !ReachableByScrolling(e)) continue;
            std::vector<size_t> place = DrawPlace(e, roots);
            if (!best || place > bestPlace) best = e, bestPlace = std::move(place);
        }
    return best;
}

void InputSystem::FollowFocus() {
    if (!focusVisible_) return;
    ApplyLayoutGroups(world_);
    // Scrolled away is not gone: the ring waits for it, and the next key goes on from it.
    const bool stays = focused_ && (Reachable(focused_) || ReachableByScrolling(focused_));
    if (stays && !focusProvisional_) {
        lostAt_ = CentreOf(focused_);
        return;
    }
    auto isMain = [this](const Element* e) {
        return std::find(mainButtons_.begin(), mainButtons_.end(), e) != mainButtons_.end() ||
               std::find(submitsOnEnter_.begin(), submitsOnEnter_.end(), e) != submitsOnEnter_.end();
    };
    // What lies where the focus was now is the screen that covered it (the card or backdrop under
    // the button hit there): its main button, else its first, looking ever wider around it.
    std::vector<Element*> order = Focusable();
    Element* next = nullptr;
    const Element* cover = HitTest(lostAt_);
    while (cover && Pressable(cover)) cover = cover->parent();
    for (const Element* around = cover; around && !next; around = around->parent()) {
        for (Element* e : order)
            if (IsWithin(e, around) && isMain(e)) {
                next = e;
                break;
            }
        for (Element* e : order)
            if (!next && IsWithin(e, around)) next = e;
    }
    if (!next) next = MainButton();
    if (!next && !order.empty()) next = order.front();
    // A screen still popping in may show its main button a little later: until a key moves the
    // focus, it goes there then.
    focusProvisional_ = !next || !isMain(next);
    // With nothing to take it (a cover between two screens), the ring waits hidden.
    if (next && next != focused_) {
        focused_ = next;
        BringIntoView(next);
    }
}

std::vector<Element*> InputSystem::Focusable() const {
    ApplyLayoutGroups(world_);
    std::vector<Element*> all;
    for (Element* root : CanvasRootsInOrder(world_)) CollectPressable(root, all);
    std::vector<std::pair<Vec2, Element*>> found;
    // A button scrolled away keeps its place in the order: its centre where it lies now.
    std::map<const Element*, bool> listsReached;
    for (Element* e : all)
        if (Reachable(e) || ReachableByScrolling(e, &listsReached)) found.push_back({CentreOf(e), e});
    // Rows top to bottom (y grows upwards), then left to right; centres within a few units share a row.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (std::fabs(a.first.y - b.first.y) > 8) return a.first.y > b.first.y;
        return a.first.x < b.first.x;
    });
    std::vector<Element*> out;
    for (auto& f : found) out.push_back(f.second);
    return out;
}

bool InputSystem::Navigate(const KeyEvent& key) {
    const std::string& k = key.key;
    focusProvisional_ = false;
    if (k == "enter" || k == "space") {
        if (focusVisible_ && (Reachable(focused_) || ReachableByScrolling(focused_))) return Press(focused_);
        if (k != "enter") return false;
        // The topmost screen's main button: pressed when it submits, else the focus starts there.
        ApplyLayoutGroups(world_);
        Element* main = MainButton();
        if (!main) return false;
        if (std::find(submitsOnEnter_.begin(), submitsOnEnter_.end(), main) != submitsOnEnter_.end())
            return Press(main);
        focused_ = main;
        focusVisible_ = true;
        BringIntoView(main);
        lostAt_ = CentreOf(main);
        return true;
    }
    const bool tab = k == "tab";
    Vec2 dir{0, 0};
    if (k == "up") dir = {0, 1};
    else if (k == "down") dir = {0, -1};
    else if (k == "left") dir = {-1, 0};
    else if (k == "right") dir = {1, 0};
    else if (!tab) return false;

    std::vector<Element*> order = Focusable();
    if (order.empty()) {
        focusVisible_ = false;
        return true;
    }
    auto at = std::find(order.begin(), order.end(), focused_);
    // The first key only shows where the focus is: the screen's main button, else where it was,
    // else the first button.
    if (!focusVisible_ || at == order.end()) {
        if (Element* main = MainButton()) focused_ = main;
        else if (at == order.end()) focused_ = tab && key.shift ? order.back() : order.front();
    } else if (tab) {
        size_t i = static_cast<size_t>(at - order.begin());
        size_t n = order.size();
        focused_ = order[key.shift ? (i + n - 1) % n : (i + 1) % n];
    } else {
        // The nearest button that way, a sideways step counting twice a straight one.
        Vec2 from = CentreOf(focused_);
        Element* best = nullptr;
        float bestCost = 0;
        for (Element* e : order) {
            Vec2 d = CentreOf(e) - from;
            float along = d.x * dir.x + d.y * dir.y;
            if (e == focused_ || along <= 1) continue;
            float cost = along + 2 * std::fabs(d.x * dir.y - d.y * dir.x);
            if (!best || cost < bestCost) best = e, bestCost = cost;
        }
        if (best) focused_ = best;
    }
    focusVisible_ = true;
    BringIntoView(focused_);
    lostAt_ = CentreOf(focused_);
    return true;
}

void InputSystem::Forget(const Element* e) {
    auto owned = [e](Component* c) { return c && c->element() == e; };
    if (owned(downHandler_)) downHandler_ = nullptr;
    if (owned(clickHandler_)) clickHandler_ = nullptr;
    if (owned(dragHandler_)) dragHandler_ = nullptr;
    if (owned(hoverHandler_)) hoverHandler_ = nullptr;
    if (pressElement_ == e) pressElement_ = nullptr;
    if (focused_ == e) focused_ = nullptr;
    std::erase(submitsOnEnter_, e);
    std::erase(mainButtons_, e);
}

}  // namespace engine
