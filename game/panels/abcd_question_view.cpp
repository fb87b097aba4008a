/*
 * Sizes and shows the parts of a question. The text helpers try font sizes downwards, measuring
 * the wrapped text at each one, and write the chosen size to the text, so the string has to be set
 * before they run. Frames are computed from the current layout, so the boxes must have their final
 * size by then. ShowImageQuestion combines the picture and text helpers and then starts the two
 * pop-in animations.
 */
#include "game/panels/abcd_question_view.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/element.h"
#include "engine/core/log.h"
#include "engine/core/picture.h"
#include "engine/core/world.h"
#include "engine/ui/accessible.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "game/data/game_data_manager.h"

namespace trivium {
namespace {

// Uses the world's measurer when there is one and an approximate one otherwise, so sizing works
// without a real text backend.
engine::Vec2 MeasureText(engine::Text& text, int size, float wrapWidth) {
    static engine::ApproximateTextMeasurer fallback;
    engine::TextMeasurer* measurer = text.world().textMeasurer();
    if (!measurer) measurer = &fallback;
    return measurer->Measure(text.text(), size, text.fontStyle, wrapWidth, text.lineSpacing);
}

}  // namespace

void PlayState(engine::Element* element, const std::string& state) {
    if (!element) {
        engine::Log::Warning("a choice panel was asked to play \"" + state +
                             "\" on an element that is not wired; wire it in the panel layout");
        return;
    }
    auto* animator = element->Get<engine::Animator>();
    if (!animator) {
        engine::Log::Warning(element->Path() + " has no Animator to play \"" + state +
                             "\"; add one in the panel layout");
        return;
    }
    animator->Play(state);
}

// If the range is odd, the steps of 2 can jump past the minimum: from 41 down to 28 they end at
// 27, which is raised to 28. A maxSize below minSize also gives minSize.
int FitFontSize(engine::Text& text, engine::Vec2 box, int maxSize, int minSize) {
    int size = std::max(maxSize, minSize);
    for (; size > minSize; size -= 2)
        if (MeasureText(text, size, box.x).y <= box.y) break;
    size = std::max(size, minSize);
    text.fontSize = size;
    return size;
}

int FitFontSizeKeepingWords(engine::Text& text, engine::Vec2 box, int maxSize, int minSize) {
    static engine::ApproximateTextMeasurer fallback;
    engine::TextMeasurer* measurer = text.world().textMeasurer();
    if (!measurer) measurer = &fallback;
    std::vector<std::string> words;
    std::string word;
    // The added space ends the last word, which would otherwise never reach the list.
    for (char c : text.text() + " ") {
        if (c == ' ' || c == '\n') {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    // Each word is measured alone with wrap width 0, because measuring at the box's width would
    // hide a word that is too wide by breaking it.
    auto fits = [&](int size) {
        for (const std::string& w : words)
            if (measurer->Measure(w, size, text.fontStyle, 0, text.lineSpacing).x > box.x) return false;
        return MeasureText(text, size, box.x).y <= box.y;
    };
    // Goes down by 1, so it can settle on sizes that FitFontSize skips.
    int size = std::max(maxSize, minSize);
    while (size > minSize && !fits(size)) --size;
    text.fontSize = size;
    return size;
}

// The text's own element is the scrolled content and its parent the view. Without a parent only
// the string is set.
void SetScrolledText(engine::Text& text, const std::string& question, int maxSize, int minSize) {
    text.SetText(question);
    engine::Element* content = text.element();
    engine::Element* view = content->parent();
    if (!view) return;
    content->rect.anchoredPosition.y = 0;
    engine::Rect viewRect = engine::ComputeFrame(view).local;
    float width = engine::ComputeFrame(content).local.w;
    // Short texts sit in the middle of the box; long ones keep the smallest size and scroll. The
    // room left above and below keeps descenders clear of the box's edge.
    auto margin = [](int size) { return size * 0.35f; };
    // The margin grows with the size: 14 units at size 40, 9.8 at 28. A text 200 high at size 28
    // needs 209.8, so it scrolls in a view of 180.
    int size = std::max(maxSize, minSize);
    for (; size > minSize; size -= 2)
        if (MeasureText(text, size, width).y + margin(size) <= viewRect.h) break;
    text.fontSize = std::max(size, minSize);
    float needed = MeasureText(text, text.fontSize, width).y + margin(text.fontSize);
    // Decided before the fade's share is added, so that the extra room cannot itself make a
    // fitting text scroll.
    bool scrolls = needed > viewRect.h;
    engine::Element* fade = view->parent() ? view->parent()->Find("ScrollFade") : nullptr;
    // Scrolled to its end, the last line clears the fade.
    if (scrolls && fade) needed += fade->rect.sizeDelta.y * 0.6f;
    content->rect.sizeDelta.y = std::max(viewRect.h, needed);
    if (fade) fade->SetActive(scrolls);
    if (auto* scroll = view->Get<engine::ScrollView>()) scroll->ScrollToTop();
}

// Loading, native size and scale must follow in this order, since the scale divides by the size
// the new picture gives the element.
void ShowFramedPicture(engine::Image& image, engine::Element* frame, float inset, const std::string& filename) {
    // Only one question picture is held at a time: free the last one before decoding the next.
    if (engine::IsValid(image.picture)) engine::DestroyPicture(image.picture);
    image.picture = GameDataManager::LoadJPG(filename);
    if (!engine::IsValid(image.picture)) image.picture = engine::MakePlaceholderPicture();
    image.SetNativeSize();
    engine::RectTransform& rt = image.element()->rect;
    rt.anchoredPosition = {0, 0};
    float scale = 1;
    if (frame) {
        engine::Rect box = engine::ComputeFrame(frame).local;
        // The floor of 1 keeps the scale positive when the inset eats up the frame. A picture of
        // 800 x 600 in a frame of 420 x 220 with inset 10 gets min(400 / 800, 200 / 600), a third,
        // and keeps its proportions.
        float w = std::max(1.f, box.w - 2 * inset), h = std::max(1.f, box.h - 2 * inset);
        scale = std::min(w / rt.sizeDelta.x, h / rt.sizeDelta.y);
    }
    rt.localScale = {scale, scale};
}

void ShowImageQuestion(const ImageQuestionView& view, const Question& question) {
    if (view.image) {
        ShowFramedPicture(*view.image, view.frame, view.inset, std::string(GetText(question.properties, "image").value_or("")));
        // What a screen reader says of the picture: the content's description, never its file name.
        engine::Element* picture = view.image->element();
        auto* spoken = picture->Get<engine::Accessible>();
        // Added once and then reused; the name is rewritten for each question, so the last
        // picture's description does not linger.
        if (!spoken) spoken = picture->Add<engine::Accessible>(engine::AccessibleRole::Image);
        spoken->name = std::string(GetText(question.properties, "pictureDescription").value_or("A picture"));
    }
    if (view.text)
        SetScrolledText(*view.text, std::string(GetText(question.properties, "question").value_or("")), view.maxSize,
                        view.minSize);
    PlayState(view.frame, "enlarge-vertical");
    PlayState(view.scrollView, "enlarge-horizontal");
}

}  // namespace trivium
