/*
 * Lays out and fills one artwork page. CreateProfileArtworkFrame builds the label, framed picture,
 * two texts and arrows, and returns a page that has no content yet. Init then sets the picture,
 * label and arrow actions, but only keeps the name and description as strings. UpdateArtworkInfo
 * later copies those strings into the visible texts while they are faded out, so Init has to come
 * first. The texts' canvas group starts at alpha 0, which hides them until the first update.
 */
#include "game/screens/daily_puzzle/ProfileArtworkFrameController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/progression/daily_puzzle/DailyPuzzleRules.h"
#include "game/screens/level_menu/LevelMenuArt.h"

#include <fmt/format.h>

namespace DailyPuzzle {

void ProfileArtworkFrameController::Init(const std::string& artworkSprite, Engine::DateTime collectedArtsDate,
                                         const std::string& collectedArtName, bool isFirst, bool isLast,
                                         std::function<void()> goToPreviousPanel, std::function<void()> goToNextPanel) {
    // An empty sprite name leaves the present picture in place.
    if (Engine::Image* image = artworkImage.Get(); image && !artworkSprite.empty()) image->sprite = artworkSprite;
    if (Engine::Text* label = dateTextAsName.Get()) label->SetText(collectedArtName);
    auto wire = [](Engine::Button* button, std::function<void()> go, bool enabled) {
        if (!button) return;
        // Listeners from an earlier Init go first, so that one tap does not turn two pages. An
        // empty function gets no listener, because calling an empty std::function throws.
        button->onClick.RemoveAllListeners();
        if (go) button->onClick.AddListener([go = std::move(go)] { go(); });
        button->SetInteractable(enabled);
    };
    wire(previousButton.Get(), std::move(goToPreviousPanel), !isFirst);
    wire(nextButton.Get(), std::move(goToNextPanel), !isLast);

    // Year and month are written without padding: March 2022 gives Artwork_2022_3, and the
    // localized texts must use the same form.
    const std::string key = fmt::format(fmt::runtime(kArtworkKeyFormat), collectedArtsDate.Year(), collectedArtsDate.Month());
    Manager::LocalizationManager* texts = Manager::LocalizationManager::instance().Get();
    const std::string text = texts ? texts->GetArtworkInfo(key) : std::string(Manager::LocalizationManager::kNotExist);
    Engine::Log::Info(key + " " + text);
    const ArtworkText split = SplitArtworkInfo(text);
    artworkNameString = split.name;
    artworkInfoString = split.info;
    // An incomplete text is only logged: the parts the split did give are already stored above and
    // will be shown.
    if (!split.complete) Engine::Log::Error(fmt::format("The text of {} has fewer than three lines: {}", key, text));
}

// Kills the running sequence first, so two fades do not drive the same group when pages change
// quickly. The new one waits 0.2 s, fades out until 0.4 s, swaps the texts while they are
// invisible and is fully back at 0.6 s. Without a canvas group the texts change at once.
void ProfileArtworkFrameController::UpdateArtworkInfo() {
    Engine::CanvasGroup* group = canvasGroupArtworkInfo.Get();
    // The callback runs after a delay, so it holds a Ref and checks that the page still exists.
    Engine::Ref<ProfileArtworkFrameController> self(this);
    auto setTexts = [self] {
        ProfileArtworkFrameController* page = self.Get();
        if (!page) return;
        if (Engine::Text* info = page->artworkInfoText.Get()) info->SetText(page->artworkInfoString);
        if (Engine::Text* name = page->artworkNameText.Get()) name->SetText(page->artworkNameString);
    };
    info_.Kill();
    if (!group) {
        setTexts();
        return;
    }
    info_ = Engine::Sequence::Create();
    info_.AppendInterval(kInfoFadeDelay);
    info_.Append(Engine::TweenFade(group, 0, kInfoFadeSeconds));
    info_.AppendCallback(setTexts);
    info_.Append(Engine::TweenFade(group, 1, kInfoFadeSeconds));
    info_.SetLink(this);
}

namespace {

namespace P = LevelMenuArt::Palette;
using LevelMenuArt::MakeRect;

// The text shrinks to fit its rect, down to half the given size: a label of 64 can go to 32.
Engine::Text* Label(Engine::RectTransform* rect, float size, Engine::Color color) {
    auto* text = rect->gameObject()->AddComponent<Engine::Text>();
    text->fontSize = size;
    text->color = color;
    text->alignment = Engine::TextAlignment::MiddleCenter;
    text->wordWrapping = true;
    text->autoSize = true;
    text->fontSizeMax = size;
    text->fontSizeMin = size * 0.5f;
    return text;
}

// The arrow art points left; the next-page arrow is its mirror.
Engine::Button* Arrow(const char* name, Engine::GameObject* parent, float x, bool flipped) {
    // Both anchors share one x, which makes a 120 by 120 square centred on the parent's left edge
    // (0) or right edge (1), half of it outside the page.
    Engine::RectTransform* rect = MakeRect(name, parent, {x, 0.5f}, {x, 0.5f}, {-60, -60}, {60, 60});
    auto* image = rect->gameObject()->AddComponent<Engine::Image>();
    image->sprite = LevelMenuArt::Art::Arrow;
    image->color = P::Action;
    image->preserveAspect = true;
    if (flipped) rect->localScale = {-1, 1, 1};
    return rect->gameObject()->AddComponent<Engine::Button>();
}

}  // namespace

ProfileArtworkFrameController* CreateProfileArtworkFrame(Engine::GameObject* parent, const char* name) {
    Engine::RectTransform* root = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {-450, -550}, {450, 550});
    auto* page = root->gameObject()->AddComponent<ProfileArtworkFrameController>();
    page->dateTextAsName = Label(MakeRect("Date", root->gameObject(), {0, 1}, {1, 1}, {40, -110}, {-40, -10}), 64, P::Title);
    // The frame: a wooden edge around the artwork, in the artwork's own proportions (7 by 5).
    Engine::RectTransform* frame = MakeRect("Frame", root->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-404, -170}, {404, 410});
    auto* edge = frame->gameObject()->AddComponent<Engine::Image>();
    edge->sprite = LevelMenuArt::Art::Panel;
    edge->color = P::PaperEdge;
    auto* art = MakeRect("Artwork", frame->gameObject(), {0, 0}, {1, 1}, {24, 24}, {-24, -24})->gameObject()->AddComponent<Engine::Image>();
    art->color = Engine::Color::White();
    art->preserveAspect = true;
    page->artworkImage = art;
    // The text block hangs on the page's bottom edge, from 60 to 360 above it. The frame's lower
    // edge is at 550 - 170 = 380, which leaves a gap of 20; moving one means checking the other.
    Engine::RectTransform* info = MakeRect("Info", root->gameObject(), {0, 0}, {1, 0}, {40, 60}, {-40, 360});
    auto* infoGroup = info->gameObject()->AddComponent<Engine::CanvasGroup>();
    infoGroup->alpha = 0;
    page->canvasGroupArtworkInfo = infoGroup;
    page->artworkNameText = Label(MakeRect("Name", info->gameObject(), {0, 0.55f}, {1, 1}), 56, P::LightText);
    page->artworkInfoText = Label(MakeRect("Description", info->gameObject(), {0, 0}, {1, 0.55f}), 40, P::Card);
    page->previousButton = Arrow("Previous", root->gameObject(), 0.0f, false);
    page->nextButton = Arrow("Next", root->gameObject(), 1.0f, true);
    return page;
}

}  // namespace DailyPuzzle
