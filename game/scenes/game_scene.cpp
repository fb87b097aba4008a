#include "game/scenes/game_scene.h"

#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/round/game_controller.h"
#include "game/round/gameplay_mixed_round_controller.h"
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

    th::SoundSwitch(canvas);
    BuildRoundLayout(canvas, game, mixedRound);
}

}  // namespace trivium
