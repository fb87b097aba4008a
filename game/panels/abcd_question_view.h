// Small helpers the question panels share to show a
// question: playing a state on an element, a text sized to its box, the question text in its
// scroll view, and a question picture in its frame. They never judge or report anything.
#pragma once
#include <string>

#include "engine/core/geometry.h"

namespace engine {
class Element;
class Image;
class Text;
}  // namespace engine

namespace trivium {

struct Question;

// Plays `state` on the element's Animator; logs the element's path and returns when it has none.
void PlayState(engine::Element* element, const std::string& state);

// The largest font size from `maxSize` down to `minSize` (in steps of 2) at which the text fits
// `box` (layout units) when wrapped at its width; `minSize` when none fits. Sets it on the text.
int FitFontSize(engine::Text& text, engine::Vec2 box, int maxSize, int minSize);
// The same for a name: the size also has to keep its longest word on one line, so a name shrinks
// before it would break inside a word. Sets and returns the size; minSize when nothing fits.
int FitFontSizeKeepingWords(engine::Text& text, engine::Vec2 box, int maxSize, int minSize);

// Puts `question` into the text that is the content of a scroll view: the largest size that fits
// the view (down to `minSize`), the content as tall as the view or the text, scrolled to the top.
// A "ScrollFade" element beside the view, if the box has one, is shown only while the text scrolls.
void SetScrolledText(engine::Text& text, const std::string& question, int maxSize, int minSize);

// Shows the question picture `filename` (read with GameDataManager::LoadJPG) in `image`: the old
// picture's pixels are freed first, then the image takes the new one's pixel size and is scaled
// to fit `frame` less `inset` on each side. A picture that fails to load shows as a placeholder.
void ShowFramedPicture(engine::Image& image, engine::Element* frame, float inset, const std::string& filename);

// What the three picture panels show of an image question: its picture in `frame` and its text,
// the frame and the text box popping in ("enlarge-vertical", "enlarge-horizontal"). Either of
// `image` and `text` may be missing; the panel then shows the rest.
struct ImageQuestionView {
    engine::Image* image = nullptr;
    engine::Text* text = nullptr;
    engine::Element* frame = nullptr;
    engine::Element* scrollView = nullptr;
    float inset = 0;
    int maxSize = 40, minSize = 28;
};
void ShowImageQuestion(const ImageQuestionView& view, const Question& question);

}  // namespace trivium
