// The letter keyboard of the image-guess panel: one answer slot per character of the answer, line
// by line, and a shuffled letter area (the answer's letters plus fillers, a multiple of 7, at least
// 14). It judges a complete answer and reports it to its GuessController; the hints and the give-up
// work on the same slots and letters. It does not block input or decide what a verdict leads to.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/element.h"
#include "engine/core/routine.h"
#include "engine/ui/key.h"
#include "engine/ui/text.h"
#include "game/data/question.h"
#include "game/panels/keyboard_hint_pair.h"

namespace trivium {

class GuessController;
class KeyboardAnswerButton;
class KeyboardAvailableButton;
class SimpleObjectPool;

// The code points of UTF-8 text; a malformed byte reads as U+FFFD.
std::u32string DecodeUtf8(const std::string& text);
std::string EncodeUtf8(char32_t codePoint);
std::string EncodeUtf8(const std::u32string& codePoints);
// Simple one-to-one upper-casing per code point ("zürich" -> "ZÜRICH").
std::u32string ToUpper(std::u32string codePoints);
// The answer as it is typed: upper-cased, every space and line break removed.
std::u32string NormaliseAnswer(const std::string& correctAnswer);

class AnswerKeyboardController : public engine::Behaviour, public engine::IKeyHandler {
public:
    // Slot and letter button layout constants.
    static constexpr float kLineHeight = 70;
    static constexpr int kMinLetterButtons = 14;
    static constexpr int kLetterRow = 7;
    static constexpr const char* kFillerLetters = "QWERTYUIOPASDFGHJKLZXCVBNM";
    static constexpr int kRemoveUselessCost = 10;
    static constexpr int kFillInCost = 15;
    static constexpr int kMaxUselessRemoved = 3;

    SimpleObjectPool* answerButtonObjectPool = nullptr;
    SimpleObjectPool* availableButtonObjectPool = nullptr;
    engine::Element* answerButtonParent = nullptr;
    engine::Element* availableButtonParent = nullptr;
    engine::Element* GiveUpPopup = nullptr;
    engine::Element* HintPopup = nullptr;
    engine::Text* HintPopupCreditsText = nullptr;
    GuessController* guessController = nullptr;
    // Every slot of the current question, space slots included, in layout order.
    std::vector<engine::Element*> allAnswerButtonGameObjects;
    // The letter slots only; slot k stands for code point k of the normalised answer.
    std::vector<engine::Element*> answerButtonGameObjects;
    // The letter buttons, in keyboard order.
    std::vector<engine::Element*> availableButtonGameObjects;
    const Question* question = nullptr;

    // Lays out the slots and the letter area for `q`, which must outlive the keyboard's use of it.
    void Setup(const Question& q);
    void SetupAnswerButtons(const Question& q);
    void SetupAvailableButtons(const Question& q);
    void ClearAnswerButtons();
    void ClearAvailableButtons();
    // The letters of `input` without spaces and line breaks, plus random fillers up to the next
    // multiple of 7 above their count (at least 14), in random order.
    std::string GetShuffledString(const std::string& input);
    // Puts the button's letter into the first free letter slot; judges when that completes the answer.
    void FillNextAnswerButton(KeyboardAvailableButton* button);
    bool IsAnswerComplete() const;
    // Compares the typed letters with the normalised answer and reports to guessController.
    void CheckAnswer();
    // The correct wave: each letter slot "mark-correct", 0.05 s apart; ends 0.05 s after the last.
    engine::Routine Correct();
    // Every letter slot "mark-wrong" at once.
    void Wrong();
    // Every letter back in the letter area and every slot free (locked ones too).
    void ResetKeyboard();
    bool IsAnswerButtonEmpty(const KeyboardAnswerButton* button) const;
    // Whether the filled slot shows something else than its code point of `answerString`.
    bool IsAnswerButtonWrong(const KeyboardAnswerButton* button, const std::u32string& answerString) const;
    void SetGuessController(GuessController* gc) { guessController = gc; }

    // Hints and give-up (keyboard_hint_actions.cpp).
    void OnClickHint();
    void OnClickHintRemoveUseless();
    void OnClickHintFillIn();
    void OnClickHintCancel();
    void OnClickGiveUp();
    void OnClickGiveUpConfirm();
    void OnClickGiveUpCancel();
    // The back key: cancels the open hint or give-up popup, as its cancel button would, and
    // returns true; false when neither is open.
    bool CloseOpenPopup();
    // Useless letters: slots first, in slot order, then letter buttons in keyboard order.
    std::vector<Pair<engine::Element*, std::string>> GetButtonsToRemove();
    // Removes up to three of the candidates at random; empties the list it is given as it goes.
    void RemoveSomeUselessLetters(std::vector<Pair<engine::Element*, std::string>>& buttonsToRemove);
    // Locks about a quarter of the letter slots with their right letters, wrong slots first.
    void FillInSomeLetters();
    // The first interactable letter button showing `character`, or nullptr.
    KeyboardAvailableButton* GetAvailableButtonForChar(char32_t character);
    // The first slot showing `answerLetter` where it does not belong, or nullptr.
    KeyboardAnswerButton* GetWrongAnswerButtonForChar(char32_t answerLetter, const std::u32string& answerString);

    // Typing: a letter (either case) presses the first shown letter button carrying it, Backspace
    // the last filled slot that is not locked, each as a tap on it would. Other keys pass.
    bool OnKey(const engine::KeyEvent& e) override;

    // The normalised answer of the current question; empty before Setup.
    std::u32string NormalisedAnswer() const;
    // Slot or letter button at a position of its list; nullptr out of range.
    KeyboardAnswerButton* AnswerButtonAt(size_t index) const;
    KeyboardAvailableButton* AvailableButtonAt(size_t index) const;

private:
    std::string CorrectAnswerText() const;
    static void PlayOn(engine::Element* e, const char* state);
};

}  // namespace trivium
