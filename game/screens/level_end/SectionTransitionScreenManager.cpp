/*
 * Runs the transition between two sections: the cover shrinks into the book's first page, the
 * description, stamp and button follow, and a second flight brings the next picture back to full
 * size before play resumes. OpenScreen starts a coroutine that fills the book and plays the show_
 * sequence; after that the book drives this screen through the hooks from InstallBookServices. The
 * two flights share cover_ and the size saved by the first, so AnimateSectionCoverImage has to run
 * before AnimateSectionCoverImageBack. StartDownloadBackgroundSprites fetches the second page's
 * picture separately, and phase_ records how far the transition has come.
 */
#include "game/screens/level_end/SectionTransitionScreenManager.h"

#include "engine/async/Tasks.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpritePreload.h"
#include "engine/ui/text/Text.h"
#include "engine/world2d/SpriteRenderer.h"
#include "game/board/level/GameManager.h"
#include "game/core/data/GameConstants.h"
#include "game/core/data/GameDataController.h"
#include "game/core/media/RemoteBackgroundDownloadManager.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/localization/LocalizedText.h"
#include "game/core/navigation/UIManager.h"
#include "game/progression/level_menu/LevelMenuInfoHolder.h"
#include "game/screens/travel_book/TransitionTravelBookController.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/settings/GameplaySettingsScreenManager.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <exception>

namespace ScreenManager {
namespace {

// All times are in seconds. Counted from the start of the show, the cover rests until 1.0, lands
// at 1.75 and has faded out at 2.05, while the description types from 1.75 to 2.55.
constexpr float kOpenWait = 0.5f;
constexpr float kFade = 0.25f;
constexpr float kCoverPause = 1.0f;
constexpr float kCoverFlight = 0.75f;
constexpr float kCoverFade = 0.3f;
constexpr float kCoverBackGrow = 1.0f;
constexpr float kCoverBackFadeDelay = 0.25f;
constexpr float kDescriptionReveal = 0.8f;
constexpr float kStampIn = 0.4f;
constexpr float kButtonIn = 0.3f;

using Lexora::RemoteBackgroundDownloadManager;
using TravelBook::TransitionTravelBookController;

// The cast is unchecked: pass only components of UI objects, whose transform is a RectTransform.
Engine::RectTransform* RectOf(Engine::Component* c) { return static_cast<Engine::RectTransform*>(c->transform()); }

}  // namespace

// Takes zero-based indexes and gives one-based numbers, as the picture names need. Section index
// 1, if the city has more sections, leads to section number 3: one step for the next section and
// one for counting from 1. The last section of city index 0 leads to section 1 of city number 2.
SectionTransitionScreenManager::NextCover SectionTransitionScreenManager::NextCoverOf(int cityIndex, int sectionInCity) {
    NextCover next{};
    next.sameCity = sectionInCity + 1 < kSectionsPerCity;
    int city = cityIndex;
    if (next.sameCity) {
        next.sectionNumber = sectionInCity + 2;
    } else {
        next.sectionNumber = 1;
        city += 1;
    }
    next.cityNumber = city + 1;
    // Only the first kLocalSectionsOfFirstCity sections of city index 0 are packaged; the rest
    // must be downloaded.
    next.remote = next.sectionNumber > kLocalSectionsOfFirstCity || city != 0;
    next.name = fmt::format(fmt::runtime(kRemoteCoverFormat), next.cityNumber, next.sectionNumber);
    return next;
}

void SectionTransitionScreenManager::InstallBookServices() {
    // The instance is looked up at each call rather than captured, so a hook that fires when there
    // is no screen does nothing instead of using a dead pointer.
    auto screen = [] { return instance().Get(); };
    TransitionTravelBookController::Hooks& hooks = TransitionTravelBookController::Services();
    hooks.setShowFeedback = [screen](bool sameCity) {
        if (SectionTransitionScreenManager* s = screen()) s->SetShowFeedback(sameCity);
    };
    hooks.setDescriptionText = [screen](const std::string& description) {
        if (SectionTransitionScreenManager* s = screen()) s->SetDescriptionText(description);
    };
    hooks.secondPageCover = [screen]() -> std::optional<std::string> {
        SectionTransitionScreenManager* s = screen();
        return s ? s->SecondPageSectionCoverSprite : std::nullopt;
    };
    hooks.stopPlayingFeedback = [screen] {
        // Killing the show also ends the wait at the end of OpenScreen_CR, whose condition
        // requires an active sequence.
        if (SectionTransitionScreenManager* s = screen()) s->show_.Kill();
    };
    hooks.animateSectionCoverImageBack = [screen](Engine::Image* picture) {
        if (SectionTransitionScreenManager* s = screen()) s->AnimateSectionCoverImageBack(picture);
    };
    hooks.hideTransition = [screen] {
        if (SectionTransitionScreenManager* s = screen()) s->HideScreen();
    };
    // After the game's last level: home with the stored counters, and the back key and shop
    // buttons the level end turned off are on again there.
    hooks.openHome = [screen] {
        if (Manager::GameManager* game = Manager::GameManager::instance().Get()) game->LeaveLevelEnd();
        if (GameDataController* data = GameDataController::instance().Get()) data->SetScore();
        if (const auto& home = Manager::GameManager::Hooks().openMainScreen) home();
        // The key hold belongs to this screen and needs its instance; the shop buttons are
        // switched on even without it.
        if (SectionTransitionScreenManager* s = screen()) s->backKeyHold.ReleaseAll();
        if (ButtonsScreenManager* buttons = ButtonsScreenManager::instance().Get()) buttons->EnableShopButtons();
    };
    hooks.openGameOver = [](float delay) {
        if (GameOverScreenManager* gameOver = GameOverScreenManager::instance().Get()) gameOver->OpenScreen(delay);
    };
}

// References that are already wired are kept and only missing ones are looked up on the menu. The
// canvas order is remembered here because OpenScreen_CR raises it and HideScreen has to put it
// back. The menu starts inactive and transparent so that ShowScreen can fade it in.
void SectionTransitionScreenManager::Awake() {
    SingletonBehaviour::Awake();
    InstallBookServices();
    if (Engine::RectTransform* menu = menuTransform.Get()) {
        if (!menuCanvasGroup) menuCanvasGroup = menu->GetComponent<Engine::CanvasGroup>();
        if (!_canvas) _canvas = menu->GetComponent<Engine::Canvas>();
        if (Engine::Canvas* c = _canvas.Get()) canvasSortingOrder = c->sortingOrder;
        if (Engine::CanvasGroup* group = menuCanvasGroup.Get()) group->alpha = 0;
        menu->gameObject()->SetActive(false);
    }
}

// --- the next cover ---

Engine::Task<void> SectionTransitionScreenManager::StartDownloadBackgroundSprites() {
    Engine::Ref<SectionTransitionScreenManager> self(this);
    GameDataController* data = GameDataController::instance().Get();
    const NextCover next = NextCoverOf(data ? data->GetCityIndex() : 0, data ? data->GetLastCitySectionIndex() : 0);
    // Cleared first, so that a failed download leaves no cover at all rather than the one from an
    // earlier transition.
    SecondPageSectionCoverSprite.reset();
    try {
        if (next.remote) {
            std::optional<std::string> picture = co_await RemoteBackgroundDownloadManager::GetGameplayBackgroundAsync(next.name);
            // The screen may have been destroyed during the download, so the member is reached
            // through self from here on.
            if (SectionTransitionScreenManager* screen = self.Get(); screen && picture && !picture->empty())
                screen->SecondPageSectionCoverSprite = *picture;
        } else {
            // The section number counts from 1, the packaged pictures from 0.
            SecondPageSectionCoverSprite = RemoteBackgroundDownloadManager::PackagedBackgroundSprite(next.sectionNumber - 1);
        }
        // The cover is a screen-sized picture: read while the level end shows, it is ready
        // when the book opens on it.
        if (SectionTransitionScreenManager* screen = self.Get(); screen && screen->SecondPageSectionCoverSprite)
            Engine::SpritePreload::Request(*screen->SecondPageSectionCoverSprite);
    } catch (const std::exception& e) {
        // A failure ends here: it is logged and the transition goes on without a second cover.
        Engine::Log::ErrorF(kDownloadErrorLog, e.what());
    }
}

// --- opening ---

void SectionTransitionScreenManager::OpenScreen() {
    // The hold outlives the opening. It is released when the return flight completes or when the
    // openHome hook runs, so a new way out of this screen has to release it too.
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->DisableBackButton(backKeyHold);
    StartCoroutine(OpenScreen_CR());
}

Engine::Routine SectionTransitionScreenManager::OpenScreen_CR() {
    phase_ = Phase::Opening;
    // Must come before anything reads sameCity_ or description_: both reach this screen through
    // the book's hooks, and InitScreen is what has the book fill its pages.
    InitScreen();
    Engine::Log::InfoF(kOpenLog, sameCity_ ? "True" : "False");
    co_await Engine::WaitForSeconds{kOpenWait};
    if (Engine::Canvas* c = _canvas.Get()) c->sortingOrder = GameConstants::SectionTransitionScreenCanvasOrder;
    // The show the book chose: the screen up, the cover into the first page, the
    // description, the stamp of the city left behind, and the book's button.
    Engine::Ref<SectionTransitionScreenManager> self(this);
    // Stops a show left from an earlier opening, so that two sequences never move the same
    // objects.
    show_.Kill();
    show_ = Engine::Sequence::Create();
    show_.AppendCallback([self] {
        if (SectionTransitionScreenManager* s = self.Get()) {
            s->ShowScreen();
            s->AnimateSectionCoverImage();
        }
    });
    const float coverDone = kCoverPause + kCoverFlight + kCoverFade;
    TransitionTravelBookController* book = bookController.Get();
    if (Engine::Text* description = book ? book->FirstCitySectionDescriptionText.Get() : nullptr) {
        description->SetText(description_);
        // Hides the whole text until the typewriter tween begins, at the moment the cover lands on
        // the page.
        description->maxVisibleCharacters = 0;
        show_.Insert(kCoverPause + kCoverFlight, Engine::TweenTypewriter(description, kDescriptionReveal));
    }
    if (!sameCity_) {
        if (Engine::Image* s = stamp.Get()) {
            s->gameObject()->SetActive(true);
            // Activated now but scaled to nothing, so the stamp stays unseen until its tween
            // starts at 2.05 s.
            s->transform()->localScale = {0, 0, 0};
            show_.Insert(coverDone, Engine::TweenScale(s->transform(), 1.0f, kStampIn).SetEase(Engine::Ease::OutBack));
        }
    }
    // The button waits for whichever ends last, the stamp or the description. In the same city
    // that is max(2.05, 2.55), for a new city max(2.45, 2.55), so with the present times both give
    // 2.55 s. The max keeps the order right if one of the durations changes.
    const float buttonAt = std::max(coverDone + (sameCity_ ? 0 : kStampIn), kCoverPause + kCoverFlight + kDescriptionReveal);
    show_.InsertCallback(buttonAt, [self] {
        if (SectionTransitionScreenManager* s = self.Get()) {
            s->ShowNextSectionButton();
            s->phase_ = Phase::WaitingForPage;
        }
    });
    show_.SetLink(this);
    // Tests self first, so the wait also ends when the screen is destroyed, not just when the show
    // completes or is killed.
    std::function<bool()> playing = [self] { return self && self->show_.IsActive() && !self->show_.IsComplete(); };
    co_await Engine::WaitWhile{playing};
}

void SectionTransitionScreenManager::InitScreen() {
    if (Engine::RectTransform* container = BookContainer.Get()) container->gameObject()->SetActive(true);
    if (Engine::Image* s = stamp.Get()) s->gameObject()->SetActive(false);
    try {
        if (TransitionTravelBookController* book = bookController.Get()) book->SetPages();
    } catch (const std::exception& e) {
        // A book that fails to fill its pages is logged and does not stop the opening; otherwise
        // the player would be left with the back key held.
        Engine::Log::Error(e.what());
    }
    LocalizedText::Bind(nextSectionButtonText.Get(), kNextSectionKey);

    Manager::GameManager* game = Manager::GameManager::instance().Get();
    Engine::SpriteRenderer* background = game ? game->gameplaySpriteRenderer.Get() : nullptr;
    // The cover starts as the picture currently behind the board, so the change from level to
    // transition is not seen as a cut.
    SetCoverImage(background ? background->sprite : std::string());
    // Not awaited: the stamp's picture is swapped in whenever it arrives, and the show keeps its
    // timing. It has to follow SetPages, which settles whether the city changes.
    if (!sameCity_) Engine::Tasks::Forget(LoadStamp());
}

// The stamp of the city left behind, for the next-city show; the stamp keeps its look when the
// picture cannot be had.
Engine::Task<void> SectionTransitionScreenManager::LoadStamp() {
    Engine::Ref<SectionTransitionScreenManager> self(this);
    GameDataController* data = GameDataController::instance().Get();
    const int city = data ? data->GetCityIndex() : 0;
    LevelMenuInfoHolder* art = LevelMenuInfoHolder::instance().Get();
    if (!art) co_return;
    std::string picture = co_await art->GetCityStamp(city);
    // Screen and stamp are looked up again because either may have gone while the picture was
    // loading.
    SectionTransitionScreenManager* screen = self.Get();
    Engine::Image* image = screen ? screen->stamp.Get() : nullptr;
    if (image && !picture.empty()) image->sprite = picture;
}

// Makes the button usable at once and then pops it up from nothing, so a tap during the pop
// already counts.
void SectionTransitionScreenManager::ShowNextSectionButton() {
    TransitionTravelBookController* book = bookController.Get();
    Engine::Button* button = book ? book->FirstCityNextSectionButton.Get() : nullptr;
    if (!button) return;
    button->gameObject()->SetActive(true);
    button->SetInteractable(true);
    button->transform()->localScale = {0, 0, 0};
    Engine::TweenScale(button->transform(), 1.0f, kButtonIn).SetEase(Engine::Ease::OutBack).SetLink(button);
}

// Looks at the active and interactable states, not the scale, so it is already true while the
// button is still growing.
bool SectionTransitionScreenManager::IsNextSectionButtonShown() const {
    const TransitionTravelBookController* book = bookController.Get();
    const Engine::Button* button = book ? book->FirstCityNextSectionButton.Get() : nullptr;
    return button && button->gameObject()->ActiveInHierarchy() && button->Interactable();
}

void SectionTransitionScreenManager::SetShowFeedback(bool sameCity) { sameCity_ = sameCity; }

void SectionTransitionScreenManager::SetDescriptionText(const std::string& description) { description_ = description; }

// Undoes what the flights leave behind: the faded colour, the centred anchors, the fixed size and
// the stretched proportions. Anchors from 0 to 1 with a zero size delta make the cover fill its
// parent again, whatever the screen size.
void SectionTransitionScreenManager::SetCoverImage(const std::string& picture) {
    Engine::Image* cover = SectionCoverImage.Get();
    if (!cover) return;
    cover->color = Engine::Color::White();
    Engine::RectTransform* rect = RectOf(cover);
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    cover->preserveAspect = true;
    cover->sprite = picture;
    cover->transform()->localScale = {1, 1, 1};
}

void SectionTransitionScreenManager::ShowScreen() {
    if (Engine::RectTransform* menu = menuTransform.Get()) menu->gameObject()->SetActive(true);
    if (Engine::RectTransform* container = BookContainer.Get()) container->gameObject()->SetActive(true);
    if (Engine::CanvasGroup* group = menuCanvasGroup.Get()) {
        // A fade still running from HideScreen would otherwise pull the alpha the other way.
        Engine::TweenManager::Kill(group);
        (void)Engine::TweenFade(group, 1, kFade);
    }
}

// The book disappears at once while the rest fades. The menu is switched off and the canvas order
// restored only when the fade is over, so the screen stays on top until it is invisible; without a
// canvas group this happens immediately.
void SectionTransitionScreenManager::HideScreen() {
    if (Engine::RectTransform* container = BookContainer.Get()) container->gameObject()->SetActive(false);
    Engine::CanvasGroup* group = menuCanvasGroup.Get();
    Engine::Ref<SectionTransitionScreenManager> self(this);
    auto done = [self] {
        if (SectionTransitionScreenManager* s = self.Get()) {
            if (Engine::RectTransform* menu = s->menuTransform.Get()) menu->gameObject()->SetActive(false);
            if (Engine::Canvas* c = s->_canvas.Get()) c->sortingOrder = s->canvasSortingOrder;
            s->phase_ = Phase::Hidden;
        }
    };
    if (!group) {
        done();
        return;
    }
    Engine::TweenManager::Kill(group);
    Engine::TweenFade(group, 0, kFade).OnComplete(done).SetLink(this);
}

// --- the cover's two flights ---

void SectionTransitionScreenManager::AnimateSectionCoverImage() {
    Engine::Image* cover = SectionCoverImage.Get();
    TransitionTravelBookController* book = bookController.Get();
    Engine::Image* firstPicture = book ? book->FirstCitySectionBackgroundImage.Get() : nullptr;
    if (!cover || !firstPicture) return;
    // The flight aims at the picture's parent, taken as its frame, and falls back to the picture
    // itself when it has none.
    Engine::RectTransform* frame = RectOf(firstPicture)->ParentRectTransform();
    if (!frame) frame = RectOf(firstPicture);
    Engine::RectTransform* rect = RectOf(cover);
    // Saved before the anchors change, since AnimateSectionCoverImageBack grows the cover back to
    // this size.
    CoverImageOriginalSize = rect->Size();
    cover->preserveAspect = false;
    // Moving from stretched to centred anchors changes what size delta and position mean. Over a
    // parent of 1080 by 1920 the stretched cover has a size delta of 0, but once the anchors meet
    // in one point the delta is the size itself and must be 1080 by 1920. Size and world position
    // are therefore put back, so the cover does not jump before it flies.
    const Engine::Vector3 at = rect->Position();
    rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetSizeDelta(CoverImageOriginalSize);
    rect->SetPosition(at);
    Engine::Ref<TransitionTravelBookController> bookRef(book);
    cover_.Kill();
    cover_ = Engine::Sequence::Create();
    cover_.AppendInterval(kCoverPause);
    cover_.Append(Engine::TweenSizeDelta(rect, frame->Size(), kCoverFlight).SetEase(Engine::Ease::Linear));
    // The frame's middle, from its corners: the book turns its pages about the spine, so the
    // page's own pivot sits on the spine, not in the middle.
    const std::array<Engine::Vector3, 4> corners = frame->GetWorldCorners();
    // Corners 0 and 2 lie diagonally opposite, so their average is the centre: (100, 200) and
    // (500, 800) give (300, 500).
    const Engine::Vector3 middle{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, corners[0].z};
    // Joined to the resize, so moving and shrinking run together and end at the same moment.
    cover_.Join(Engine::TweenMove(rect, middle, kCoverFlight).SetEase(Engine::Ease::Linear));
    cover_.Append(Engine::TweenFade(cover, 0, kCoverFade).SetEase(Engine::Ease::Linear));
    cover_.OnComplete([bookRef] {
        if (TransitionTravelBookController* b = bookRef.Get()) b->ShineFirstPage();
    });
    cover_.SetLink(this);
}

void SectionTransitionScreenManager::AnimateSectionCoverImageBack(Engine::Image* SecondCitySectionBackgroundImage) {
    phase_ = Phase::Returning;
    // The next level's background, read during the level end, is made ready for the screen
    // while the cover flies back (the level it starts is the stored one).
    if (GameDataController* data = GameDataController::instance().Get()) {
        Manager::GameManager::PreloadGameplayBackground(
            GameDataController::getBGSectionIndex(data->GetHighestPuzzleIndexFromPlayerPrefs()));
    }
    Engine::Image* cover = SectionCoverImage.Get();
    // The first flight has faded the cover out, so the change of picture is not seen.
    if (cover && SecondCitySectionBackgroundImage) cover->sprite = SecondCitySectionBackgroundImage->sprite;
    Engine::Ref<SectionTransitionScreenManager> self(this);
    cover_.Kill();
    cover_ = Engine::Sequence::Create();
    cover_.InsertCallback(kCoverPause, [self] {
        if (SectionTransitionScreenManager* s = self.Get()) s->PlaySound();
    });
    // Keeps the sequence one second long even without a cover, so the completion below still
    // starts the next level.
    cover_.AppendInterval(kCoverPause);
    if (cover) {
        Engine::RectTransform* rect = RectOf(cover);
        // Growth runs from 1.0 to 2.0 s and the fade-in from 1.25 to 1.55 s, so the cover is
        // already moving when it appears.
        cover_.Insert(kCoverPause + kCoverBackFadeDelay, Engine::TweenFade(cover, 1, kCoverFade).SetEase(Engine::Ease::Linear));
        cover_.Insert(kCoverPause, Engine::TweenSizeDelta(rect, CoverImageOriginalSize, kCoverBackGrow).SetEase(Engine::Ease::Linear));
        // Zero is the middle of the parent here, because the first flight left the anchors
        // centred.
        cover_.Insert(kCoverPause, Engine::TweenAnchorPos(rect, {0, 0}, kCoverBackGrow).SetEase(Engine::Ease::Linear));
    }
    cover_.OnComplete([self] {
        // The new section's first level: the counters from storage, its background, and the
        // back key and shop buttons back on.
        if (GameDataController* data = GameDataController::instance().Get()) {
            // The counters are reloaded first, so whatever the background and the game start read
            // from them already belongs to the new level.
            data->SetHighestPuzzleIndex();
            data->SetScore();
        }
        Manager::GameManager* game = Manager::GameManager::instance().Get();
        if (game) Engine::Tasks::Forget(game->SetGameplayBackgroundAsync());
        // Only begins the fade; the level starts beneath it without waiting for the screen to be
        // gone.
        if (SectionTransitionScreenManager* s = self.Get()) s->HideScreen();
        if (game) game->StartGameOnNext();
        if (SectionTransitionScreenManager* s = self.Get()) s->backKeyHold.ReleaseAll();
        if (ButtonsScreenManager* buttons = ButtonsScreenManager::instance().Get()) buttons->EnableShopButtons();
    });
    cover_.SetLink(this);
}

void SectionTransitionScreenManager::PlaySound() {
    // With no clip set the return flight is silent.
    if (!SFXClip.empty()) Engine::AudioEngine::Instance().PlayOneShot(SFXClip, 1);
}

}  // namespace ScreenManager
