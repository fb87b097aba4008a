/*
 * Keeps a message panel on a persistent root that is looked up in the world on every call, so no
 * pointer to it is stored here. Show finds or builds that root and hands the text to Display,
 * which reveals the panel and sets a deadline. Update hides the panel once that deadline has
 * passed.
 */
#include "engine/ui/notice.h"

#include "engine/core/element.h"
#include "engine/core/world.h"
#include "engine/ui/accessible.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/core/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {
constexpr const char* kRootName = "Notice";
}

Notice* Notice::Find() {
    World* world = World::Current();
    if (!world) return nullptr;
    for (const auto& root : world->roots())
        if (root->name() == kRootName && world->IsPersistent(root.get()))
            if (auto* notice = root->Get<Notice>()) return notice;
    return nullptr;
}

void Notice::Show(const std::string& text) {
    World* world = World::Current();
    if (!world) return;
    Notice* notice = Find();
    if (!notice) {
        Element* root = world->Create(kRootName);
        // Besides surviving scene loads, this mark is what lets the next Find recognise the root;
        // without it each Show would build another.
        world->DontDestroyOnLoad(root);
        root->Add<Canvas>(kSortingOrder);
        notice = root->Add<Notice>();
    }
    notice->Display(text);
}

void Notice::Awake() {
    // Near the top: the banner takes the bottom, and the question sits in the middle.
    panel_ = element()->CreateChild("NoticePanel");
    panel_->rect = RectTransform::At({0.5f, 1}, {0, -110}, {660, 120});
    auto* background = panel_->Add<Image>();
    background->color = Color::Bytes(20, 24, 28, 230);
    background->raycastTarget = false;

    Element* label = panel_->CreateChild("NoticeText");
    label->rect = RectTransform::Stretch();
    label->rect.sizeDelta = {-40, -20};
    label_ = label->Add<Text>();
    label->Add<Accessible>(AccessibleRole::Status)->live = true;
    label_->fontSize = 30;
    label_->color = Color::White();
    label_->raycastTarget = false;
    panel_->SetActive(false);
    // Shown while a build scope held back this Awake.
    if (!text_.empty()) Display(text_);
}

void Notice::Display(const std::string& text) {
    text_ = text;
    // Before Awake there is no label to fill, so the text waits in text_ until Awake displays it,
    // and the time starts then.
    if (!panel_) return;
    label_->SetText(text);
    panel_->SetActive(true);
    // The deadline ignores time scaling: shown at 10.0, the panel hides on the first Update at
    // 14.0 or later.
    hideAt_ = world().time().unscaledTime() + kShownSeconds;
}

bool Notice::shown() const { return panel_ && panel_->activeSelf(); }

void Notice::Update() {
    if (shown() && world().time().unscaledTime() >= hideAt_) panel_->SetActive(false);
}

}  // namespace engine
