#include "game/scenes/game_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/round/game_controller.h"
#include "game/round/gameplay_mixed_round_controller.h"
#include "game/round/round_status_bar.h"
#include "game/scenes/choice_panels_layout.h"
#include "game/scenes/keyboard_panels_layout.h"
#include "game/scenes/round_layout.h"
#include "game/scenes/theme.h"

namespace trivium {
namespace {

namespace th = theme;

// An answer panel's element: the area above the advertising strip, hidden until routed to. Its
// panel controller (a Controller) and layout are added here by the panel's builder.
engine::Element* AnswerPanel(engine::Element* canvas, const char* name) {
    engine::Element* panel = th::Node(canvas, name, th::AboveBanner());
    panel->SetActive(false);
    return panel;
}

// The round's status strip left of the sound switch, at its height; drawn under the round's covers.
void StatusBar(engine::Element* canvas, GameController* game) {
    constexpr engine::Vec2 kSize{336, 60};
    engine::Element* bar = th::Node(canvas, "RoundStatusBar", th::At({1, 1}, {-130 - kSize.x / 2, -68}, kSize));
    auto* status = bar->Add<RoundStatusBar>();
    status->gameController = game;
    engine::Element* content = th::Node(bar, "Content", engine::RectTransform::Stretch());
    // Slices scaled so the round ends meet in the middle: a thin middle row drew a seam across it.
    th::AddSliced(content, th::kPillSprite, th::kPillBorder, kSize.y / (2 * th::kPillBorder.top),
                  engine::Color(0.02f, 0.12f, 0.3f, 0.35f));
    status->Content = content;
    // Three cells: the question number, the points with a star, the credits with a coin.
    const float cell = kSize.x / 3;
    auto cellX = [&](int i) { return -kSize.x / 2 + cell * (static_cast<float>(i) + 0.5f); };
    status->QuestionText = th::Label(content, "QuestionNumberText", "", RoundStatusBar::kFontSize, engine::FontStyle::Bold, th::kWhite,
                                     th::Centered({cellX(0), 0}, {cell, kSize.y}));
    th::AddImage(th::Node(content, "ScoreIcon", th::Centered({cellX(1) - 30, 1}, {32, 32})), th::kStarIcon, th::kGold)
        ->preserveAspect = true;
    status->ScoreText = th::Label(content, "ScoreText", "", RoundStatusBar::kFontSize, engine::FontStyle::Bold, th::kWhite,
                                  th::Centered({cellX(1) + 18, 0}, {cell - 46, kSize.y}), engine::TextAnchor::MiddleLeft);
    th::AddImage(th::Node(content, "CreditsIcon", th::Centered({cellX(2) - 34, 1}, {30, 30})), th::kCoinIcon, th::kGold)
        ->preserveAspect = true;
    status->CreditsText = th::Label(content, "CreditsText", "", RoundStatusBar::kFontSize, engine::FontStyle::Bold, th::kWhite,
                                    th::Centered({cellX(2) + 16, 0}, {cell - 42, kSize.y}), engine::TextAnchor::MiddleLeft);
    content->SetActive(false);
}

}  // namespace

void BuildGameScene(engine::World& world) {
    engine::Element* canvas = world.Create("Canvas");
    canvas->Add<engine::Canvas>();
    th::Background(canvas);

    auto* game = th::Node(canvas, "GameController", engine::RectTransform::Stretch())->Add<GameController>();
    game->ShowQuestionSound = engine::LoadSound("show_question");
    game->CorrectSound = engine::LoadSound("correct");
    game->WrongSound = engine::LoadSound("wrong");
    game->WinSound = engine::LoadSound("win");

    game->TextABCD = AnswerPanel(canvas, "TextABCD");
    game->TextTrueFalse = AnswerPanel(canvas, "TextTrueFalse");
    game->ImageGuess = AnswerPanel(canvas, "ImageGuess");
    game->ImageABCD = AnswerPanel(canvas, "ImageABCD");
    game->ImageTrueFalse = AnswerPanel(canvas, "ImageTrueFalse");
    game->PickEarliest = AnswerPanel(canvas, "PickEarliest");
    game->ArrangeEvents = AnswerPanel(canvas, "ArrangeEvents");
    BuildChoicePanels(*game);
    BuildKeyboardPanels(game->ImageGuess, game->ArrangeEvents);

    // The round after the panels, so its cover lies over them.
    engine::Element* round = th::Node(canvas, "GameplayMixedRoundController", engine::RectTransform::Stretch());
    auto* mixedRound = round->Add<GameplayMixedRoundController>();
    engine::Element* overlay = th::Node(round, "UntouchableOverlay", engine::RectTransform::Stretch());
    th::AddImage(overlay, {}, engine::Color::Clear())->raycastTarget = true;
    overlay->SetActive(false);
    mixedRound->UntouchableOverlay = overlay;
    game->gameplayMixedRoundController = mixedRound;

    StatusBar(canvas, game);
    th::SoundSwitch(canvas);
    BuildRoundLayout(canvas, game, mixedRound);
    th::FocusRing(canvas);
}

}  // namespace trivium
