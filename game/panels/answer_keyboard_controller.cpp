/*
 * Builds the typed-answer keyboard: a row of slots per line of the answer, and a shuffled set of
 * letter buttons that holds the answer's letters plus fillers. A letter goes into the first free
 * slot, and the one that fills the last slot triggers the check, whose verdict goes to
 * guessController. Slots for letters are in answerButtonGameObjects, while
 * allAnswerButtonGameObjects also holds the gaps between words, so that these get back to the
 * pool. The index of a letter slot equals the index in the normalised answer, which has no spaces
 * or line breaks either.
 */
#include "game/panels/answer_keyboard_controller.h"

#include <algorithm>
#include <utf8proc.h>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "game/data/properties.h"
#include "game/data/simple_object_pool.h"
#include "game/panels/guess_controller.h"
#include "game/panels/keyboard_answer_button.h"
#include "game/panels/keyboard_available_button.h"

namespace trivium {

// Gives one element per code point, so indexes count characters, not bytes. An invalid byte
// becomes U+FFFD and is stepped over alone, which keeps the loop moving on damaged text.
std::u32string DecodeUtf8(const std::string& text) {
    std::u32string out;
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    auto left = static_cast<utf8proc_ssize_t>(text.size());
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &cp);
        if (used <= 0) {
            out.push_back(U'\uFFFD');
            used = 1;
        } else {
            out.push_back(static_cast<char32_t>(cp));
        }
        bytes += used;
        left -= used;
    }
    return out;
}

std::string EncodeUtf8(char32_t codePoint) {
    // Four bytes are the longest UTF-8 sequence. A value that cannot be encoded is replaced by
    // U+FFFD.
    utf8proc_uint8_t buffer[4];
    utf8proc_ssize_t n = utf8proc_encode_char(static_cast<utf8proc_int32_t>(codePoint), buffer);
    if (n <= 0) n = utf8proc_encode_char(0xFFFD, buffer);
    return std::string(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
}

std::string EncodeUtf8(const std::u32string& codePoints) {
    std::string out;
    for (char32_t c : codePoints) out += EncodeUtf8(c);
    return out;
}

// Maps one code point to one code point, so the length and the positions stay the same.
std::u32string ToUpper(std::u32string codePoints) {
    for (char32_t& c : codePoints) c = static_cast<char32_t>(utf8proc_toupper(static_cast<utf8proc_int32_t>(c)));
    return codePoints;
}

// "New York" becomes "NEWYORK". Only spaces and line breaks are dropped, the same characters that
// get no letter slot; changing one side alone would shift the comparison.
std::u32string NormaliseAnswer(const std::string& correctAnswer) {
    std::u32string upper = ToUpper(DecodeUtf8(correctAnswer));
    std::erase_if(upper, [](char32_t c) { return c == U' ' || c == U'\n'; });
    return upper;
}

std::string AnswerKeyboardController::CorrectAnswerText() const {
    if (!question) return {};
    return std::string(GetText(question->answer.properties, "correctAnswer").value_or(""));
}

std::u32string AnswerKeyboardController::NormalisedAnswer() const { return NormaliseAnswer(CorrectAnswerText()); }

KeyboardAnswerButton* AnswerKeyboardController::AnswerButtonAt(size_t index) const {
    return index < answerButtonGameObjects.size() ? answerButtonGameObjects[index]->Get<KeyboardAnswerButton>() : nullptr;
}

KeyboardAvailableButton* AnswerKeyboardController::AvailableButtonAt(size_t index) const {
    return index < availableButtonGameObjects.size() ? availableButtonGameObjects[index]->Get<KeyboardAvailableButton>()
                                                     : nullptr;
}

void AnswerKeyboardController::PlayOn(engine::Element* e, const char* state) {
    if (!e) return;
    if (auto* animator = e->Get<engine::Animator>()) animator->Play(state);
}

// Only the address of the question is kept, and the check reads the answer through it later, so
// the question must outlive its use here.
void AnswerKeyboardController::Setup(const Question& q) {
    question = &q;
    SetupAnswerButtons(q);
    SetupAvailableButtons(q);
}

// Lays out each line centred, with one size for all lines. Up to 9 characters give slots of 60, 10
// to 12 give 50 and more give 40; spaces count, since a gap takes up a slot's width.
void AnswerKeyboardController::SetupAnswerButtons(const Question& q) {
    ClearAnswerButtons();
    if (!answerButtonObjectPool || !answerButtonParent) {
        engine::Log::Warning("AnswerKeyboardController on " + element()->Path() +
                             ": answerButtonObjectPool or answerButtonParent is not set; wire them in the layout");
        return;
    }
    std::u32string upper = ToUpper(DecodeUtf8(std::string(GetText(q.answer.properties, "correctAnswer").value_or(""))));
    std::vector<std::u32string> lines(1);
    for (char32_t c : upper) {
        if (c == U'\n')
            lines.emplace_back();
        else
            lines.back().push_back(c);
    }

    // The longest line decides, whatever the order of the lines: a 13-character line at the size
    // of a later 11-character one would run off the screen's edges.
    size_t longest = 0;
    for (const auto& line : lines) longest = std::max(longest, line.size());
    float size = 60;
    int font = 40;
    if (longest > 12) {
        size = 40;
        font = 30;
    } else if (longest >= 10) {
        size = 50;
        font = 36;
    }
    const float step = size + 10;

    // Starts from zero because the height grows by kLineHeight with each line; otherwise it would
    // add up over questions.
    answerButtonParent->rect.sizeDelta = {0, 0};
    for (size_t i = 0; i < lines.size(); ++i) {
        answerButtonParent->rect.sizeDelta.y += kLineHeight;
        const float y = -step * static_cast<float>(i + 1);
        const auto length = static_cast<float>(lines[i].size());
        for (size_t j = 0; j < lines[i].size(); ++j) {
            engine::Element* slot = answerButtonObjectPool->GetObject();
            if (!slot) return;
            slot->SetParent(answerButtonParent, false);
            // Listed as soon as it is taken, so that even a slot skipped below is returned by
            // ClearAnswerButtons.
            allAnswerButtonGameObjects.push_back(slot);
            auto* button = slot->Get<KeyboardAnswerButton>();
            if (!button) {
                engine::Log::Warning("AnswerKeyboardController on " + element()->Path() +
                                     ": the answer slot template has no KeyboardAnswerButton; add one to it");
                continue;
            }
            // A reused slot may have been a gap in an earlier answer.
            button->SetFillable(true);
            // Centres the line on x = 0. Four characters at a step of 70 land on -105, -35, 35 and
            // 105.
            slot->rect.anchoredPosition = {step * static_cast<float>(j) - (step * length * 0.5f - step * 0.5f), y};
            slot->rect.sizeDelta = {size, size};
            button->SetFontSize(font);
            button->ResetButton();
            // A gap stays out of answerButtonGameObjects, so filling, the completeness test and
            // the check all pass over it.
            if (lines[i][j] == U' ')
                button->SetFillable(false);
            else
                answerButtonGameObjects.push_back(slot);
        }
    }
}

std::string AnswerKeyboardController::GetShuffledString(const std::string& input) {
    std::u32string letters = DecodeUtf8(input);
    std::erase_if(letters, [](char32_t c) { return c == U'\n' || c == U' '; });
    const int n = static_cast<int>(letters.size());
    // Rounds up to the next full row strictly above n: an answer that exactly fills two rows gets
    // a third one of fillers, unless kMinLetterButtons asks for more.
    const int total = std::max(kMinLetterButtons, (n / kLetterRow + 1) * kLetterRow);

    engine::Random random = engine::Random::FromTickCount();
    const std::string_view fillers = kFillerLetters;
    // Each byte of kFillerLetters is taken as a whole code point, so the fillers must be plain
    // ASCII.
    for (int i = n; i < total; ++i)
        letters.push_back(static_cast<char32_t>(fillers[static_cast<size_t>(random.Range(0, static_cast<int>(fillers.size())))]));

    // Draws without putting back, so each letter of the answer appears as often as it is needed,
    // repeated letters included.
    std::u32string result;
    while (!letters.empty()) {
        auto k = static_cast<size_t>(random.Range(0, static_cast<int>(letters.size())));
        result.push_back(letters[k]);
        letters.erase(k, 1);
    }
    return EncodeUtf8(result);
}

void AnswerKeyboardController::SetupAvailableButtons(const Question& q) {
    ClearAvailableButtons();
    if (!availableButtonObjectPool || !availableButtonParent) {
        engine::Log::Warning("AnswerKeyboardController on " + element()->Path() +
                             ": availableButtonObjectPool or availableButtonParent is not set; wire them in the layout");
        return;
    }
    // Upper case comes before shuffling, so the buttons carry the same forms as the normalised
    // answer they are compared with.
    std::string upper = EncodeUtf8(ToUpper(DecodeUtf8(std::string(GetText(q.answer.properties, "correctAnswer").value_or("")))));
    std::u32string letters = DecodeUtf8(GetShuffledString(upper));
    engine::Random random = engine::Random::FromTickCount();
    for (size_t i = 0; i < letters.size(); ++i) {
        engine::Element* e = availableButtonObjectPool->GetObject();
        if (!e) return;
        e->SetParent(availableButtonParent, false);
        availableButtonGameObjects.push_back(e);
        auto* button = e->Get<KeyboardAvailableButton>();
        if (!button) {
            engine::Log::Warning("AnswerKeyboardController on " + element()->Path() +
                                 ": the letter button template has no KeyboardAvailableButton; add one to it");
            continue;
        }
        button->Setup(EncodeUtf8(letters[i]));
        button->answerKeyboard = this;
        // The keyboard's focus starts on the letters, not on the empty slots above them.
        world().input().SetMainButton(e, i == 0);
        const int r = random.Range(0, 60);
        // The argument is r thousandths times the index: 0 for the first button, 0.3 for index 10
        // with r = 30. As r is drawn for each button, a later one can get a smaller value than its
        // neighbour.
        button->ResetButton(static_cast<float>(r) / 1000.0f * static_cast<float>(i));
    }
}

// Works through the full list, so gaps are returned as well as letter slots.
void AnswerKeyboardController::ClearAnswerButtons() {
    while (!allAnswerButtonGameObjects.empty()) {
        engine::Element* slot = allAnswerButtonGameObjects.front();
        if (auto* button = slot->Get<KeyboardAnswerButton>()) button->ResetButton();
        if (answerButtonObjectPool) answerButtonObjectPool->ReturnObject(slot);
        allAnswerButtonGameObjects.erase(allAnswerButtonGameObjects.begin());
    }
    // Its entries are among the slots just returned; kept, they would point at pooled elements.
    answerButtonGameObjects.clear();
}

void AnswerKeyboardController::ClearAvailableButtons() {
    while (!availableButtonGameObjects.empty()) {
        if (availableButtonObjectPool) availableButtonObjectPool->ReturnObject(availableButtonGameObjects.front());
        availableButtonGameObjects.erase(availableButtonGameObjects.begin());
    }
}

// Searches from the left, so a hole made by taking a letter back is filled before the slots after
// it. With no free slot the call does nothing.
void AnswerKeyboardController::FillNextAnswerButton(KeyboardAvailableButton* button) {
    for (engine::Element* e : answerButtonGameObjects) {
        auto* slot = e->Get<KeyboardAnswerButton>();
        if (!slot || !slot->IsFillable() || !slot->text().empty()) continue;
        slot->SetAvailableButton(button);
        // Reads the slots straight after the letter is placed, so SetAvailableButton has to update
        // the slot's text at once.
        if (IsAnswerComplete()) CheckAnswer();
        return;
    }
}

// An empty list would count as complete, but the check above is only reached after a slot was
// filled.
bool AnswerKeyboardController::IsAnswerComplete() const {
    for (engine::Element* e : answerButtonGameObjects) {
        auto* slot = e->Get<KeyboardAnswerButton>();
        if (!slot || slot->text().empty()) return false;
    }
    return true;
}

// Joins the slots in answer order and compares them with the normalised answer. The verdict goes
// to guessController; this class's own Correct and Wrong only mark the slots.
void AnswerKeyboardController::CheckAnswer() {
    std::string typed;
    for (engine::Element* e : answerButtonGameObjects)
        if (auto* slot = e->Get<KeyboardAnswerButton>()) typed += slot->text();
    if (!guessController) {
        engine::Log::Warning("AnswerKeyboardController on " + element()->Path() +
                             ": no guessController to report to; the image-guess panel sets it when first shown");
        return;
    }
    if (typed == EncodeUtf8(NormalisedAnswer()))
        guessController->Correct();
    else
        guessController->Wrong();
}

// Marks the slots one by one, 0.05 s apart, so eight letters take 0.4 s. The size is read again
// after each wait, so clearing the slots meanwhile ends the loop.
engine::Routine AnswerKeyboardController::Correct() {
    for (size_t i = 0; i < answerButtonGameObjects.size(); ++i) {
        if (auto* slot = answerButtonGameObjects[i]->Get<KeyboardAnswerButton>()) slot->MarkAsCorrect();
        co_await engine::Wait(0.05);
    }
}

void AnswerKeyboardController::Wrong() {
    for (engine::Element* e : answerButtonGameObjects)
        if (auto* slot = e->Get<KeyboardAnswerButton>()) slot->MarkAsWrong();
}

// Keeps the same slots and letters in the same order, with no new shuffle and no use of the pools.
void AnswerKeyboardController::ResetKeyboard() {
    for (engine::Element* e : availableButtonGameObjects)
        if (auto* button = e->Get<KeyboardAvailableButton>()) button->ResetButton(0);
    for (engine::Element* e : answerButtonGameObjects)
        if (auto* slot = e->Get<KeyboardAnswerButton>()) slot->ResetButton();
}

bool AnswerKeyboardController::IsAnswerButtonEmpty(const KeyboardAnswerButton* button) const {
    return button->text().empty();
}

// The string must be the normalised answer, so that index k means the same letter in both. An
// empty slot counts as wrong, and so does a button that is not among the letter slots.
bool AnswerKeyboardController::IsAnswerButtonWrong(const KeyboardAnswerButton* button,
                                                   const std::u32string& answerString) const {
    auto it = std::find(answerButtonGameObjects.begin(), answerButtonGameObjects.end(), button->element());
    auto k = static_cast<size_t>(it - answerButtonGameObjects.begin());
    if (it == answerButtonGameObjects.end() || k >= answerString.size()) return true;
    return button->text() != EncodeUtf8(answerString[k]);
}

// Handles backspace, space and single characters, in that order. Everything goes through the input
// system's press calls, so a key acts like a tap on the button.
bool AnswerKeyboardController::OnKey(const engine::KeyEvent& e) {
    engine::InputSystem& input = world().input();
    if (e.key == "backspace") {
        // Counts down inside the condition, so index 0 is still visited and an empty list is
        // skipped without the unsigned index wrapping. Only the last slot that holds a letter and
        // can be pressed is emptied.
        for (size_t i = answerButtonGameObjects.size(); i-- > 0;) {
            auto* slot = answerButtonGameObjects[i]->Get<KeyboardAnswerButton>();
            if (slot && slot->GetAvailableButton() && slot->interactable()) {
                input.Press(answerButtonGameObjects[i]);
                break;
            }
        }
        return true;
    }
    std::u32string typed = ToUpper(DecodeUtf8(e.text));
    // Keys that produce no text, or more than one code point, are left to others.
    if (typed.size() != 1) return false;
    if (typed[0] == U' ') {
        // The gaps of a typed answer ("New Zealand") stand filled already; a space typed into it
        // must not press a focused button (the sound switch). Over a popup, Space is the popup's.
        for (engine::Element* b : availableButtonGameObjects)
            if (input.Reachable(b)) return true;
        return false;
    }
    const std::string letter = EncodeUtf8(typed);
    for (engine::Element* b : availableButtonGameObjects) {
        auto* button = b->Get<KeyboardAvailableButton>();
        // In play while it pops in, so a letter typed then lands on it; covered, the next one may do.
        if (button && button->interactable() && button->letter() == letter && input.PressAppearing(b)) break;
    }
    // A character that matches no button is used up as well, so it does not reach another handler.
    return true;
}

}  // namespace trivium
