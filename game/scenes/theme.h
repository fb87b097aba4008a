// The shared look of both scenes: palette, font sizes, sprite names with their slice borders, and
// small builders for the elements every screen is made of (cards, raised buttons, labels).
// It only builds elements; the scenes wire the controllers.
#pragma once
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/element.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/text.h"

namespace trivium::theme {

// Palette. White text sits on the saturated colours; kInk is the text colour on white panels.
constexpr engine::Color kWhite = engine::Color::White();
constexpr engine::Color kInk = engine::Color::Bytes(0x00, 0x4C, 0x73);
constexpr engine::Color kPlay = engine::Color::Bytes(0xE8, 0x59, 0x0C);
constexpr engine::Color kRate = engine::Color::Bytes(0x1F, 0x8F, 0x4E);
constexpr engine::Color kMore = engine::Color::Bytes(0x6C, 0x4A, 0xB6);
constexpr engine::Color kGold = engine::Color::Bytes(0xFF, 0xB3, 0x00);
constexpr engine::Color kGlass = engine::Color(1, 1, 1, 0.24f);  // round icon buttons on the background
constexpr engine::Color kSoftWhite = engine::Color(1, 1, 1, 0.85f);
// Around the game: the window's bars beside the canvas, and the web page (index.html, the manifest).
constexpr engine::Color kBackdrop = engine::Color::Bytes(0x1C, 0x3F, 0x8C);
constexpr engine::Color kShadowText = engine::Color(0, 0.12f, 0.3f, 0.35f);

// Font sizes, in canvas units.
constexpr int kTitleSize = 104;
constexpr int kPlaySize = 64;
constexpr int kButtonSize = 40;
constexpr int kHeadingSize = 38;
constexpr int kBodySize = 30;
constexpr int kSmallSize = 22;

// The strip at the bottom of both scenes kept free for the advertising banner.
constexpr float kAdBannerHeight = 100;

// Sprites under assets/resources/ (made by tools/make_sprites.sh) and their slice borders in pixels.
inline constexpr std::string_view kBackgroundSprite = "ui/background";
inline constexpr std::string_view kButtonSprite = "ui/rounded_button";
inline constexpr engine::SliceBorder kButtonBorder{48, 52, 48, 46};
inline constexpr std::string_view kPanelSprite = "ui/rounded_panel";
inline constexpr engine::SliceBorder kPanelBorder{34, 34, 34, 34};
inline constexpr std::string_view kPillSprite = "ui/pill";
inline constexpr engine::SliceBorder kPillBorder{36, 36, 36, 36};
inline constexpr std::string_view kShadowSprite = "ui/soft_shadow";
inline constexpr engine::SliceBorder kShadowBorder{56, 56, 56, 56};
inline constexpr std::string_view kCircleSprite = "ui/circle";
inline constexpr std::string_view kLogoBubbleSprite = "ui/logo_bubble";
inline constexpr std::string_view kSoundOnIcon = "icons/sound_on";
inline constexpr std::string_view kSoundOffIcon = "icons/sound_off";
inline constexpr std::string_view kStarIcon = "icons/star";
inline constexpr std::string_view kGridIcon = "icons/grid";
inline constexpr std::string_view kBackIcon = "icons/back";
inline constexpr std::string_view kCoinIcon = "icons/coin";
// The right and wrong marks beside the colours; drawn untinted.
inline constexpr std::string_view kRightMark = "icons/mark_right";
inline constexpr std::string_view kWrongMark = "icons/mark_wrong";
inline constexpr std::string_view kFocusRingSprite = "ui/focus_ring";
inline constexpr engine::SliceBorder kFocusRingBorder{32, 32, 32, 32};

// A resource picture (a placeholder, with a warning, when it cannot be read).
engine::Picture Sprite(std::string_view path);
// Starts decoding these sprites side by side, ahead of the screen that shows them.
void PreloadSprites(std::span<const std::string_view> paths);

// Rect transforms: centred on an anchor point of the parent, or filling it.
engine::RectTransform At(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
engine::RectTransform Centered(engine::Vec2 position, engine::Vec2 size);
// The parent's area above the advertising strip.
engine::RectTransform AboveBanner();

engine::Element* Node(engine::Element* parent, std::string name, const engine::RectTransform& rect);
// A plain (not raycast) image of a picture or, with no sprite, of its colour.
engine::Image* AddImage(engine::Element* e, std::string_view sprite, engine::Color color);
engine::Image* AddSliced(engine::Element* e, std::string_view sprite, engine::SliceBorder border, float borderScale,
                         engine::Color color);
engine::Text* AddText(engine::Element* e, std::string text, int size, engine::FontStyle style, engine::Color color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
engine::Text* Label(engine::Element* parent, std::string name, std::string text, int size, engine::FontStyle style,
                    engine::Color color, const engine::RectTransform& rect,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A soft shadow under a card of `size` centred at `position` (add it before the card).
engine::Element* Shadow(engine::Element* parent, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
// A white rounded card tinted `color`.
engine::Element* Card(engine::Element* parent, std::string name, const engine::RectTransform& rect, engine::Color color);

// A raised rounded button of `color` with a white bold label and, when given, an icon on its left.
// The label element is "Label". `onClick` runs on each click.
engine::Button* RaisedButton(engine::Element* parent, std::string name, const engine::RectTransform& rect,
                             engine::Color color, std::string label, int fontSize, std::function<void()> onClick,
                             std::string_view icon = {});
// A round translucent button showing a white icon (its image element is "Icon").
engine::Button* RoundIconButton(engine::Element* parent, std::string name, const engine::RectTransform& rect,
                                std::string_view icon, std::function<void()> onClick);

// The full-screen background picture, first child of the canvas.
engine::Element* Background(engine::Element* canvas);
// The game's logo: the question bubble and the name; `size` is the name's font size.
engine::Element* Logo(engine::Element* parent, std::string name, const engine::RectTransform& rect, int size,
                      bool withTagline);
// The sound switch in the top right corner of a screen.
engine::Element* SoundSwitch(engine::Element* parent);
// The keyboard focus ring, drawn over everything else of `canvas`: add it last.
engine::Element* FocusRing(engine::Element* canvas);
// A ✓ ("RightMark") or ✗ ("WrongMark") badge on `parent`, hidden: the shape that goes with the
// right and wrong colours, for players who cannot tell them apart.
engine::Element* MarkBadge(engine::Element* parent, bool right, engine::Vec2 anchor, engine::Vec2 position, float size);

}  // namespace trivium::theme
