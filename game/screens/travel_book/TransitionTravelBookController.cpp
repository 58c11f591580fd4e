/*
 * Fills and drives the book that carries the player from a finished section to the next one.
 * CreateTransitionTravelBook builds the papers and wires the controller to their parts; SetPages
 * then writes both section pages, binds the button and arms it for one press. That press updates
 * the highest puzzle index and either turns the page or leaves for the home screen. Other screens
 * are reached through one shared set of hooks, and each hook is tested before its call.
 */
#include "game/screens/travel_book/TransitionTravelBookController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/media/SoundManager.h"
#include "game/progression/level_menu/LevelMenuInfoHolder.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/screens/level_menu/LevelMenuArt.h"
#include "game/screens/travel_book/TravelBookController.h"
#include "game/screens/travel_book/TravelBookPageController.h"
#include "platform/ui/Book.h"

#include <exception>
#include <vector>

namespace TravelBook {
namespace {

using CityTexts = TravelBookController::CityPages;

CityTexts Read(int city) { return TravelBookController::ReadCity(city); }

void SetText(const Engine::Ref<Engine::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}

// Raises the effect factor from 0 to 1 over kShineSeconds once the delay has passed. InCubic
// starts slowly: halfway through the time the factor is only 0.125.
void Shine(const Engine::Ref<Platform::UI::ShineEffect>& shine, float delay) {
    Platform::UI::ShineEffect* effect = shine.Get();
    if (!effect) return;
    // Zeroed at once, so that an effect left at 1 by an earlier run does not stay there while the
    // delay passes.
    effect->effectFactor = 0;
    // The callback looks the effect up through a Ref at each step instead of keeping the raw
    // pointer, because the tween may outlast the object.
    Engine::Ref<Platform::UI::ShineEffect> ref = shine;
    (void)Engine::Tween::Virtual(0, 1, TransitionTravelBookController::kShineSeconds,
                                 [ref](float value) {
                                     if (auto* e = ref.Get()) e->effectFactor = value;
                                 })
        .SetEase(Engine::Ease::InCubic)
        .SetDelay(delay)
        .SetLink(effect);
}

}  // namespace

// One static set, made on the first call and returned by reference: assigning a hook here changes
// it for every transition book.
TransitionTravelBookController::Hooks& TransitionTravelBookController::Services() {
    static Hooks hooks;
    return hooks;
}

// Puts the book back to its starting state for a new transition. Section indices run from 0 to 5:
// section 2 of city 3 is followed by section 3 of that city, while section 5 of city 3 is followed
// by section 0 of city 4.
void TransitionTravelBookController::SetPages() {
    pressed_ = false;
    auto data = GameDataController::instance();
    int city = data ? data->GetCityIndex() : 0;
    int section = data ? data->GetLastCitySectionIndex() : 0;
    for (auto* rect : {SectionCompletedImage.Get(), FirstCitySectionComplete.Get()}) {
        if (rect) rect->SetAnchoredPosition({0, 0});
    }
    // A scale of zero makes the stamps invisible while their objects stay active.
    for (auto* stamp : {FirstCityStamp.Get(), SecondCityStamp.Get()}) {
        if (stamp) stamp->transform()->localScale = {0, 0, 1};
    }
    CityTexts finished = Read(city);
    SetText(FirstCityNameText, finished.cityName);
    // In range for sections 0 to 5, because ReadCity brings each list to six entries.
    SetText(FirstCitySectionNameText, finished.sectionNames[section]);
    // The page's own description starts blank; the text goes to firstCityDescription and to the
    // setDescriptionText hook instead.
    SetText(FirstCitySectionDescriptionText, "");
    firstCityDescription = finished.descriptions[section];
    if (auto* image = FirstCitySectionBackgroundImage.Get()) image->sprite = finished.pictures[section];
    if (Engine::Button* button = FirstCityNextSectionButton.Get()) {
        // The same button is bound again at each filling, so the old listeners go first; otherwise
        // they would pile up.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(Engine::Action::Bind(this, &TransitionTravelBookController::OnClickFirstCityNextSectionButton));
        // Nothing in this class shows the button again; that is left to the code that plays the
        // show sequence.
        button->gameObject()->SetActive(false);
    }
    const Hooks& hooks = Services();
    // True for sections 0 to 4, whose successor lies in the same city; 5 is a city's last section.
    if (hooks.setShowFeedback) hooks.setShowFeedback(section < 5);
    if (hooks.setDescriptionText) hooks.setDescriptionText(firstCityDescription);

    // The second page only previews the next section, so it has neither a description nor a
    // button.
    if (auto* text = SecondCitySectionDescriptionText.Get()) text->gameObject()->SetActive(false);
    if (auto* button = SecondCityNextSectionButton.Get()) button->gameObject()->SetActive(false);
    if (section < 5) {
        SetText(SecondCityNameText, finished.cityName);
        SetText(SecondCitySectionNameText, finished.sectionNames[section + 1]);
        if (auto* image = SecondCitySectionBackgroundImage.Get()) image->sprite = finished.pictures[section + 1];
    } else {
        CityTexts next = Read(city + 1);
        SetText(SecondCityNameText, next.cityName);
        SetText(SecondCitySectionNameText, next.sectionNames[0]);
        if (auto* image = SecondCitySectionBackgroundImage.Get()) image->sprite = next.pictures[0];
    }
    // A cover from the hook wins over the picture set just above, so this must come after it. No
    // value and an empty string both leave that picture in place.
    if (hooks.secondPageCover) {
        std::optional<std::string> cover = hooks.secondPageCover();
        if (cover && !cover->empty()) {
            if (auto* image = SecondCitySectionBackgroundImage.Get()) image->sprite = *cover;
        }
    }
    // Paper 0 is the cover, so 1 is the finished section. This also turns the book back after an
    // earlier press left it on paper 2.
    if (Platform::UI::Book* target = book.Get()) target->SetCurrentPaper(1);
}

void TransitionTravelBookController::OnClickFirstCityNextSectionButton() {
    if (pressed_) return;
    pressed_ = true;
    if (Engine::Button* button = FirstCityNextSectionButton.Get()) button->gameObject()->SetActive(false);
    auto data = GameDataController::instance();
    // Must run before the comparison below, which reads HighestPuzzleIndex.
    if (data) data->SetHighestPuzzleIndex();
    auto meta = PuzzleMetaData::instance();
    int all = meta ? meta->AllPuzzleCount : PuzzleMetaData::kDefaultAllPuzzleCount;
    const Hooks& hooks = Services();
    // With a count of 300, an index of 299 turns the page and 300 takes the way home. Missing game
    // data takes the way home too.
    if (data && data->HighestPuzzleIndex < all) {
        if (hooks.stopPlayingFeedback) hooks.stopPlayingFeedback();
        if (Engine::RectTransform* stamp = SectionCompletedImage.Get()) (void)Engine::TweenAnchorPos(stamp, {0, 0}, kStampMoveSeconds);
        GotoNextPage();
        // The shine waits 0.35 s from the start of the page turn and ends 1.35 s after it.
        Shine(secondShine, kShineDelaySeconds);
        if (hooks.animateSectionCoverImageBack) hooks.animateSectionCoverImageBack(SecondCitySectionBackgroundImage.Get());
        if (auto sound = SoundManager::instance()) sound->StopWaitingLoopMusic();
        return;
    }
    // No level left: home, then the all-levels-done screen.
    if (hooks.hideTransition) hooks.hideTransition();
    if (hooks.openHome) hooks.openHome();
    if (hooks.openGameOver) hooks.openGameOver(kGameOverDelaySeconds);
}

void TransitionTravelBookController::GotoNextPage() {
    if (auto sound = SoundManager::instance()) sound->PlaySoundFx(kPageTurnSound);
    if (Platform::UI::AutoFlip* flip = flipper.Get()) flip->FlipRightPage();
}

void TransitionTravelBookController::ShineFirstPage() { Shine(firstShine, 0); }

void TransitionTravelBookController::ShinePage() { Shine(secondShine, 0); }

// Builds the whole book in code and returns its controller; the section texts and pictures come
// only with SetPages. The root is 960 by 740, so with a border of 20 on every side each page is
// 460 by 700.
TransitionTravelBookController* CreateTransitionTravelBook(Engine::GameObject* parent) {
    namespace P = LevelMenuArt::Palette;
    using LevelMenuArt::MakeRect;
    Engine::RectTransform* root = MakeRect("TransitionTravelBook", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {-480, -370}, {480, 370});
    auto* frame = root->gameObject()->AddComponent<Engine::Image>();
    frame->sprite = LevelMenuArt::Art::Panel;
    frame->color = P::Secondary;
    Engine::RectTransform* pages = MakeRect("Pages", root->gameObject(), {0, 0}, {1, 1}, {20, 20}, {-20, -20});
    auto* book = pages->gameObject()->AddComponent<Platform::UI::Book>();
    auto* flipper = pages->gameObject()->AddComponent<Platform::UI::AutoFlip>();
    flipper->book = book;
    auto* controller = root->gameObject()->AddComponent<TransitionTravelBookController>();
    controller->book = book;
    controller->flipper = flipper;

    // Makes one section paper and stores its parts in the controller's First or Second fields, so
    // the controller must exist before this runs. Only the first page gets a SectionCompleted
    // rect, which the button press moves to its anchor.
    auto makePage = [&](bool first) {
        TravelBookPageController* page = CreateTravelBookFrontPage(pages->gameObject());
        Engine::GameObject* back = CreateTravelBookBackPage(pages->gameObject());
        // The stamp rests at its anchor (SetPages puts it at anchored (0, 0)): over the
        // picture's top-right corner.
        Engine::RectTransform* stampRect = MakeRect("Stamp", page->gameObject(), {0.74f, 0.7f}, {0.74f, 0.7f}, {-70, -70}, {70, 70});
        auto* stamp = stampRect->gameObject()->AddComponent<Engine::Image>();
        // A child of the section picture, anchored to all its corners, so the overlay keeps to the
        // picture and not the whole page.
        Engine::RectTransform* shineRect = MakeRect("Shine", page->SectionBackgroundImage->gameObject(), {0, 0}, {1, 1});
        auto* shineImage = shineRect->gameObject()->AddComponent<Engine::Image>();
        // Fully transparent at the start, so the overlay does not hide the picture.
        shineImage->color = {1, 1, 1, 0};
        auto* shine = shineRect->gameObject()->AddComponent<Platform::UI::ShineEffect>();
        shine->overlay = shineImage;
        if (first) {
            controller->FirstCityNameText = page->CityNameText;
            controller->FirstCitySectionNameText = page->SectionNameText;
            controller->FirstCitySectionDescriptionText = page->SectionDescriptionText;
            controller->FirstCitySectionBackgroundImage = page->SectionBackgroundImage;
            controller->FirstCityNextSectionButton = page->NextSectionButton;
            controller->FirstCityStamp = stamp;
            controller->FirstCitySectionComplete = stampRect;
            controller->SectionCompletedImage = MakeRect("SectionCompleted", page->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-90, -90}, {90, 90});
            controller->firstShine = shine;
        } else {
            controller->SecondCityNameText = page->CityNameText;
            controller->SecondCitySectionNameText = page->SectionNameText;
            controller->SecondCitySectionDescriptionText = page->SectionDescriptionText;
            controller->SecondCitySectionBackgroundImage = page->SectionBackgroundImage;
            controller->SecondCityNextSectionButton = page->NextSectionButton;
            controller->SecondCityStamp = stamp;
            controller->secondShine = shine;
        }
        return Platform::UI::Paper{page->gameObject(), back};
    };
    auto coverPaper = [&](const char* name) {
        Engine::RectTransform* page = MakeRect(name, pages->gameObject(), {0.5f, 0}, {1, 1});
        auto* image = page->gameObject()->AddComponent<Engine::Image>();
        image->sprite = LevelMenuArt::Art::Panel;
        image->color = P::Secondary;
        // The cover's inside is a blank page like the back of every other paper.
        return Platform::UI::Paper{page->gameObject(), CreateTravelBookBackPage(pages->gameObject())};
    };
    // The order of these calls fixes the paper numbers: cover 0, finished section 1, next section
    // 2, back cover 3. SetPages and the flipping limits below rely on them.
    book->papers.push_back(coverPaper("Cover"));
    book->papers.push_back(makePage(true));
    book->papers.push_back(makePage(false));
    book->papers.push_back(coverPaper("BackCover"));
    for (const Platform::UI::Paper& paper : book->papers) {
        // The pages fill their half of the book.
        for (auto [page, right] : {std::pair{paper.Front, true}, std::pair{paper.Back, false}}) {
            auto* rect = static_cast<Engine::RectTransform*>(page->transform());
            // A front lies on the right half (anchors 0.5 to 1) and a back on the left half (0 to
            // 0.5).
            rect->SetAnchors({right ? 0.5f : 0.0f, 0}, {right ? 1.0f : 0.5f, 1});
            rect->SetOffsetMin({0, 0});
            rect->SetOffsetMax({0, 0});
        }
    }
    book->StartFlippingPaper = 0;
    book->EndFlippingPaper = 3;
    book->SetCurrentPaper(1);
    return controller;
}

}  // namespace TravelBook
