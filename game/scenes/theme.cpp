/*
 * Builds the pieces of a screen as elements under a given parent and keeps no state of its own.
 * Node makes a named child with a rectangle, AddImage and AddText put a graphic on it, and larger
 * builders such as RaisedButton and Logo are put together from these. Pictures come by path
 * through Sprite, which asks the current world's platform and falls back to a placeholder without
 * one. Shadows are added before what they lie under, and repeated words are marked with Unspoken.
 */
#include "game/scenes/theme.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/input/focus_ring.h"
#include "engine/platform/platform.h"
#include "engine/ui/accessible.h"
#include "game/services/multi_image_button.h"
#include "game/services/sound_button.h"

namespace trivium::theme {

engine::Picture Sprite(std::string_view path) {
    engine::World* world = engine::World::Current();
    if (!world || !world->platform()) return engine::MakePlaceholderPicture();
    return world->platform()->LoadResourcePicture(path);
}

void PreloadSprites(std::span<const std::string_view> paths) {
    engine::World* world = engine::World::Current();
    if (world && world->platform()) world->platform()->PreloadResourcePictures(paths);
}

engine::RectTransform At(engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    return engine::RectTransform::At(anchor, position, size);
}

engine::RectTransform Centered(engine::Vec2 position, engine::Vec2 size) { return At({0.5f, 0.5f}, position, size); }

engine::RectTransform AboveBanner() {
    engine::RectTransform r = engine::RectTransform::Stretch();
    // Shrinking by 100 about the centre alone would free 50 at the bottom and 50 at the top.
    // Moving up by half the strip, 50, puts the top edge back on the parent's and leaves the whole
    // 100 free below.
    r.sizeDelta = {0, -kAdBannerHeight};
    r.anchoredPosition = {0, kAdBannerHeight / 2};
    return r;
}

engine::Element* Node(engine::Element* parent, std::string name, const engine::RectTransform& rect) {
    engine::Element* e = parent->CreateChild(std::move(name));
    e->rect = rect;
    return e;
}

engine::Image* AddImage(engine::Element* e, std::string_view sprite, engine::Color color) {
    auto* image = e->Add<engine::Image>();
    if (!sprite.empty()) image->picture = Sprite(sprite);
    image->color = color;
    // Decorations must not take the pointer from the button they sit on; RaisedButton and
    // RoundIconButton set this back to true on the one image that receives clicks.
    image->raycastTarget = false;
    return image;
}

engine::Image* AddSliced(engine::Element* e, std::string_view sprite, engine::SliceBorder border, float borderScale,
                         engine::Color color) {
    engine::Image* image = AddImage(e, sprite, color);
    image->type = engine::Image::Type::Sliced;
    image->border = border;
    image->borderScale = borderScale;
    return image;
}

engine::Text* AddText(engine::Element* e, std::string text, int size, engine::FontStyle style, engine::Color color,
                      engine::TextAnchor alignment) {
    auto* t = e->Add<engine::Text>(std::move(text), size);
    t->fontStyle = style;
    t->color = color;
    t->alignment = alignment;
    return t;
}

engine::Text* Label(engine::Element* parent, std::string name, std::string text, int size, engine::FontStyle style,
                    engine::Color color, const engine::RectTransform& rect, engine::TextAnchor alignment) {
    return AddText(Node(parent, std::move(name), rect), std::move(text), size, style, color, alignment);
}

engine::Element* Shadow(engine::Element* parent, engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    // The sprite reaches 24 units past the card on each side and sits 8 lower, so a 300 by 200
    // card gets a 348 by 248 shadow, showing 16 above it and 32 below.
    engine::Element* e = Node(parent, "Shadow", At(anchor, {position.x, position.y - 8}, {size.x + 48, size.y + 48}));
    AddSliced(e, kShadowSprite, kShadowBorder, 1, kWhite);
    return e;
}

engine::Element* Card(engine::Element* parent, std::string name, const engine::RectTransform& rect, engine::Color color) {
    engine::Element* e = Node(parent, std::move(name), rect);
    AddSliced(e, kPanelSprite, kPanelBorder, 1, color);
    return e;
}

engine::Button* RaisedButton(engine::Element* parent, std::string name, const engine::RectTransform& rect,
                             engine::Color color, std::string label, int fontSize, std::function<void()> onClick,
                             std::string_view icon) {
    engine::Element* e = Node(parent, std::move(name), rect);
    float borderScale = rect.sizeDelta.y >= 140 ? 1.0f : 0.8f;
    // The body is a child so that the button's graphics (body, label, icon) share one parent and
    // light up and dim together.
    engine::Element* bodyElement = Node(e, "Body", engine::RectTransform::Stretch());
    engine::Image* body = AddSliced(bodyElement, kButtonSprite, kButtonBorder, borderScale, color);
    body->raycastTarget = true;
    // The body's parent is this element, so the tint reaches the labels and icon too. The graphics
    // are gathered once, on first use: one added after that stays out of the fade.
    auto* button = e->Add<MultiImageButton>();
    button->targetGraphic = body;
    if (onClick) button->AddListener(std::move(onClick));
    // The lip under the body takes the bottom 8 % of the sprite: centre the label on the body.
    float lift = rect.sizeDelta.y * 0.04f;
    // For a button 100 high, lift is 4 and the icon is 42 square, centred 55 from the left edge,
    // so it spans 34 to 76. The text moves 25.2 to the right to make room.
    float iconSize = rect.sizeDelta.y * 0.42f;
    float textShift = icon.empty() ? 0 : iconSize * 0.6f;
    // The shadow takes a copy of label and the real label below moves it away, so this order must
    // stay. It also puts the shadow, 3 units lower, behind the white text.
    Unspoken(Label(e, "LabelShadow", label, fontSize, engine::FontStyle::Bold, kShadowText,
          Centered({textShift, lift - 3}, {rect.sizeDelta.x - 40, rect.sizeDelta.y})));
    Label(e, "Label", std::move(label), fontSize, engine::FontStyle::Bold, kWhite,
          Centered({textShift, lift}, {rect.sizeDelta.x - 40, rect.sizeDelta.y}));
    if (!icon.empty()) {
        engine::Element* iconElement =
            Node(e, "Icon", At({0, 0.5f}, {rect.sizeDelta.y * 0.55f, lift}, {iconSize, iconSize}));
        AddImage(iconElement, icon, kWhite)->preserveAspect = true;
    }
    return button;
}

engine::Button* RoundIconButton(engine::Element* parent, std::string name, const engine::RectTransform& rect,
                                std::string_view icon, std::function<void()> onClick) {
    engine::Element* e = Node(parent, std::move(name), rect);
    engine::Image* disc = AddImage(e, kCircleSprite, kGlass);
    disc->raycastTarget = true;
    auto* button = e->Add<engine::Button>();
    button->targetGraphic = disc;
    if (onClick) button->AddListener(std::move(onClick));
    // SoundSwitch finds this child by the name Icon, so the two must agree. On its 92 unit button
    // the icon is 51.52 wide.
    engine::Element* iconElement = Node(e, "Icon", Centered({0, 0}, rect.sizeDelta * 0.56f));
    AddImage(iconElement, icon, kWhite)->preserveAspect = true;
    return button;
}

engine::Element* Background(engine::Element* canvas) {
    engine::Element* e = Node(canvas, "Background", engine::RectTransform::Stretch());
    AddImage(e, kBackgroundSprite, kWhite);
    return e;
}

engine::Element* Logo(engine::Element* parent, std::string name, const engine::RectTransform& rect, int size,
                      bool withTagline) {
    engine::Element* logo = Node(parent, std::move(name), rect);
    using engine::FontStyle;
    if (withTagline) {
        // These sizes and offsets are fixed and do not follow rect. The 170 unit bubble, centred
        // 85 below the top edge, just touches it; the rect has to be large enough for them.
        engine::Element* bubble = Node(logo, "LogoBubble", At({0.5f, 1}, {0, -85}, {170, 170}));
        AddImage(bubble, kLogoBubbleSprite, kWhite);
        Unspoken(Label(bubble, "Mark", "?", 120, FontStyle::Bold, kPlay, Centered({6, 8}, {170, 170})));
        Unspoken(Label(logo, "TitleShadow", "TRIVIUM", size, FontStyle::Bold, kShadowText, Centered({0, -36}, {680, 140})));
        Label(logo, "Title", "TRIVIUM", size, FontStyle::Bold, kWhite, Centered({0, -30}, {680, 140}));
        Label(logo, "Tagline", "THE QUIZ OF EVERYTHING", kSmallSize + 4, FontStyle::Bold, kSoftWhite,
              At({0.5f, 0}, {0, 78}, {680, 40}));
    } else {
        float h = rect.sizeDelta.y;
        engine::Element* bubble = Node(logo, "LogoBubble", At({0, 0.5f}, {h * 0.5f, 0}, {h, h}));
        AddImage(bubble, kLogoBubbleSprite, kWhite);
        Unspoken(Label(bubble, "Mark", "?", static_cast<int>(h * 0.7f), FontStyle::Bold, kPlay, Centered({h * 0.04f, h * 0.05f}, {h, h})));
        // The title takes what the bubble leaves, less a gap of 10. In a 500 by 100 rect the
        // bubble covers 0 to 100 and the title, 390 wide, runs from 110 to 500.
        engine::Vec2 titleSize{rect.sizeDelta.x - h - 10, h};
        Unspoken(Label(logo, "TitleShadow", "TRIVIUM", size, FontStyle::Bold, kShadowText,
              At({1, 0.5f}, {-titleSize.x / 2, -4}, titleSize)));
        Label(logo, "Title", "TRIVIUM", size, FontStyle::Bold, kWhite, At({1, 0.5f}, {-titleSize.x / 2, 0}, titleSize));
    }
    return logo;
}

engine::Element* SoundSwitch(engine::Element* parent) {
    // No handler is passed because it needs the SoundButton, which can only be added once the
    // button exists. The 92 unit disc, centred 68 in from the corner, leaves a margin of 22.
    engine::Button* button = RoundIconButton(parent, "SoundButton", At({1, 1}, {-68, -68}, {92, 92}), kSoundOnIcon, {});
    auto* sound = button->element()->Add<SoundButton>();
    sound->soundsOnSprite = Sprite(kSoundOnIcon);
    sound->soundsOffSprite = Sprite(kSoundOffIcon);
    sound->iconImage = button->element()->Find("Icon")->Get<engine::Image>();
    button->AddListener([sound] { sound->OnClick(); });
    button->element()->Add<engine::Accessible>()->nameNow = [] {
        return engine::AudioListener::volume() > 0 ? "Sound on" : "Sound off";
    };
    return button->element();
}

engine::Text* Unspoken(engine::Text* text) {
    text->element()->Add<engine::Accessible>(engine::AccessibleRole::Ignored);
    return text;
}

void SpokenQuestion(engine::Element* e, std::string kind) {
    auto* a = e->Add<engine::Accessible>(engine::AccessibleRole::Heading);
    a->live = true;
    // The text is read when the name is asked for, so a changed question needs no update here.
    // With kind Question and text Who? the name is "Question: Who?"; without a Text it is the kind
    // alone.
    a->nameNow = [e, kind = std::move(kind)] {
        auto* text = e->Get<engine::Text>();
        return text ? kind + ": " + text->plainText() : kind;
    };
}

void Spoken(engine::Text* text) {
    auto* a = text->element()->Add<engine::Accessible>(engine::AccessibleRole::Status);
    a->live = true;
}

engine::Element* FocusRing(engine::Element* canvas) {
    engine::Element* holder = Node(canvas, "FocusRing", engine::RectTransform::Stretch());
    engine::Element* ring = Node(holder, "Ring", Centered({0, 0}, {100, 100}));
    AddSliced(ring, kFocusRingSprite, kFocusRingBorder, 0.9f, kGold);
    holder->Add<engine::FocusRing>()->ring = ring;
    return holder;
}

engine::Element* MarkBadge(engine::Element* parent, bool right, engine::Vec2 anchor, engine::Vec2 position, float size) {
    // The names differ, so both badges can sit on one parent and still be told apart by name.
    engine::Element* badge = Node(parent, right ? "RightMark" : "WrongMark", At(anchor, position, {size, size}));
    AddImage(badge, right ? kRightMark : kWrongMark, kWhite)->preserveAspect = true;
    badge->SetActive(false);
    return badge;
}

}  // namespace trivium::theme
