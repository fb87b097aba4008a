// Pointer events and the handler interfaces components implement to receive them. An event goes to
// the nearest element up the tree (from the one hit) whose component handles that kind of event.
#pragma once
#include "engine/core/geometry.h"

namespace engine {

class Element;

struct PointerEvent {
    Vec2 position;       // canvas units
    Vec2 delta;          // movement since the last event, canvas units (drag)
    Vec2 pressPosition;  // where the pointer went down
    Element* hit = nullptr;         // the raycast target under the pointer
    Element* pressTarget = nullptr; // the element that got the down
    Vec2 scroll{};       // wheel turn in notches, y > 0 away from the user (scroll); may be fractional
    double time = 0;     // when it happened, on the real clock (Time::realTime): downs, drags, ups
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
// A drag begins once the pointer has moved past the press slop; its first OnDrag carries the whole
// movement since the down. From then on the press is no press: nothing under it clicks.
struct IDragHandler {
    virtual ~IDragHandler() = default;
    // At the down that may start a drag here: true takes the press for the handler alone (a moving
    // list caught by the finger), so nothing under the finger is pressed.
    virtual bool OnPotentialDrag(const PointerEvent&) { return false; }
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& e) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
};
// The mouse wheel (or a two-finger trackpad swipe) over the element; touch never sends these.
struct IScrollHandler {
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& e) = 0;
};
// Hover, for desktop mice; touch never sends these.
struct IPointerEnterExitHandler {
    virtual ~IPointerEnterExitHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& e) = 0;
    virtual void OnPointerExit(const PointerEvent& e) = 0;
};

}  // namespace engine
