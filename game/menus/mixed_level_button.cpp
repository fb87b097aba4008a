/*
 * Turns one level and the points scored in its parent category into an open or locked card, and
 * passes clicks on an open one to the level choice controller. Awake records the name's laid-out
 * colour and font size before Setup changes them, since a pooled button is filled again for other
 * levels. Setup also decides the unlocked flag that HandleClick obeys.
 */
#include "game/menus/mixed_level_button.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/ui/layout.h"
#include "engine/ui/text.h"
#include "game/data/utility.h"
#include "game/menus/mixed_level_choice_controller.h"
#include "game/panels/abcd_question_view.h"
#include "game/services/sound_manager.h"

namespace trivium {
namespace {
constexpr engine::Color kTint = engine::Color::Bytes(0, 76, 115);  // "#004C73"
constexpr float kSideOffset = 130;
}  // namespace

void MixedLevelButton::Awake() {
    if (nameText) nameColor_ = nameText->color;
    if (nameText) nameMaxFontSize_ = nameText->fontSize;
}

void MixedLevelButton::Start() {
    // Climbs from the button itself to the nearest ancestor with the controller; a controller
    // wired beforehand skips the search. The lookup by screen name below is the fallback when no
    // ancestor has one.
    for (engine::Element* e = element(); e && !levelChoiceController; e = e->parent())
        levelChoiceController = e->Get<MixedLevelChoiceController>();
    if (!levelChoiceController)
        if (engine::Element* screen = world().Find("MixedLevelChoice"))
            levelChoiceController = screen->Get<MixedLevelChoiceController>();
}

void MixedLevelButton::Setup(const Category& level, const Category& parentCategory, int categoryPoints, bool leftPos) {
    (void)parentCategory;
    category = &level;
    if (nameText) {
        nameText->SetText(level.name);
        engine::Rect box = engine::ComputeFrame(nameText->element()).local;
        // Fitting starts from the recorded size, not the current one; otherwise a short name would
        // stay small after a long one had shrunk the text.
        FitFontSizeKeepingWords(*nameText, {box.w, box.h}, nameMaxFontSize_, kNameMinFontSize);
    }
    engine::Color tint = kTint;
    // With 50 points needed and 30 scored, 20 are missing and the card is locked; with exactly 50
    // scored, 0 are missing and it is unlocked.
    int missing = ClampedSub(level.categoryPointsNeeded, categoryPoints);
    unlocked = missing <= 0;
    std::string picture;
    if (unlocked) {
        // A pooled button may have shown a locked level before; the name gets its own colour back.
        if (nameText) nameText->color = nameColor_;
        if (unlockedText) unlockedText->SetText("unlocked");
        picture = "category-images/level-unlocked";
    } else {
        if (nameText) nameText->color = engine::Color(1, 1, 1, 0.5f);
        if (unlockedText) unlockedText->SetText(std::to_string(missing) + " points\nto unlock");
        tint.a = 0.5f;
        picture = "category-images/level-locked";
    }
    // buttonImage is left out because it carries the locked or unlocked picture set below, which
    // the tint would discolour.
    for (engine::Image* image : element()->GetAllInChildren<engine::Image>())
        if (image != buttonImage) image->color = tint;
    if (buttonImage) buttonImage->picture = world().platform()->LoadResourcePicture(picture);
    if (button) button->rect.anchoredPosition = {leftPos ? -kSideOffset : kSideOffset, 0};
}

void MixedLevelButton::HandleClick() {
    if (!unlocked) {
        if (SoundManager::Instance) SoundManager::Instance->PlayMenuLockedSound();
        return;
    }
    SoundManager::Click();
    if (!levelChoiceController || !category) {
        engine::Log::Warning("MixedLevelButton on " + element()->Path() +
                             ": no level choice controller or level; place the button under MixedLevelChoice and call Setup");
        return;
    }
    levelChoiceController->OnClickLevel(*category);
}

}  // namespace trivium
