/*
 * Shows the collected artworks as a row of pages to swipe through, over a dark backdrop. OpenPanel
 * stores three parallel lists, registers the close action for the back button, fills the pager if
 * it is empty and fades the canvas in. Swipes and page arrows both go through the pager, whose
 * selection event makes the centred page fade in its texts. ClosePanel takes the back action off
 * again and fades out. Opening and closing share one sequence, and each kills the other's before
 * starting its own.
 */
#include "game/screens/daily_puzzle/ProfileArtworkPanelController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/GameConstants.h"
#include "game/core/media/SoundManager.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/daily_puzzle/ProfileArtworkFrameController.h"
#include "game/screens/daily_puzzle/SimpleScrollSnap.h"
#include "game/screens/level_menu/LevelMenuArt.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <fmt/format.h>

#include <algorithm>

namespace DailyPuzzle {
namespace {

constexpr float kOpenDelay = 0.1f;
constexpr float kFadeIn = 0.3f;
constexpr float kAfterFade = 0.2f;
constexpr float kCloseDelay = 0.2f;
constexpr float kFadeOut = 0.3f;

// Built in one place so that the action OpenPanel puts on the back stack and the one ClosePanel
// takes off have the same target, method and name.
Manager::BackAction CloseAction(ProfileArtworkPanelController* panel) {
    return Manager::BackAction::Bind(panel, &ProfileArtworkPanelController::ClosePanel, ProfileArtworkPanelController::kCloseName);
}

}  // namespace

void ProfileArtworkPanelController::Awake() {
    SingletonBehaviour::Awake();
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        group->alpha = 0;
        group->gameObject()->SetActive(false);
    }
    // The subscription is made here once, so the pager must already be assigned when Awake runs;
    // otherwise no page would ever get its texts.
    if (SimpleScrollSnap* snap = simpleScrollSnap.Get()) {
        selected_ = snap->onPanelSelected.Subscribe([this](int centered, int selected) { OnPanelSelected(centered, selected); });
    }
}

// Gives null for an index outside the list or a page that is gone, so callers can pass on the
// pager's index unchecked.
ProfileArtworkFrameController* ProfileArtworkPanelController::Page(int index) const {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return nullptr;
    return pages_[static_cast<size_t>(index)].Get();
}

void ProfileArtworkPanelController::OpenPanel(std::vector<Engine::DateTime> dates, std::vector<std::string> sprites,
                                              std::vector<std::string> names, int index) {
    collectedArtsDates = std::move(dates);
    collectedArtworksSprites = std::move(sprites);
    collectedArtworkNameDates = std::move(names);
    // The lists are parallel; should one come shorter, the pages stop at the shortest.
    const size_t count = std::min({collectedArtsDates.size(), collectedArtworksSprites.size(), collectedArtworkNameDates.size()});
    // This return must stay ahead of the clamp: with no artworks the upper bound would be -1,
    // below the lower one, which std::clamp does not allow. It also leaves the back stack
    // untouched.
    if (count == 0) {
        Engine::Log::Error("The artwork detail opened without an artwork");
        return;
    }
    // With three artworks, an index of 5 becomes 2 and -1 becomes 0.
    index = std::clamp(index, 0, static_cast<int>(count) - 1);
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get())
        ui->AddToBackButtonStack(CloseAction(this), Manager::MenuType::ProfileArtworkPanel);
    InitPanel(index);
    open_ = true;
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (group) group->gameObject()->SetActive(true);
    Engine::Ref<ProfileArtworkPanelController> self(this);
    // Reopening during a close must stop the closing sequence, or its last callback would
    // deactivate the canvas that was just shown.
    fade_.Kill();
    fade_ = Engine::Sequence::Create();
    fade_.AppendInterval(kOpenDelay);
    // InitScroll has already gone to this page; the pager is sent there again after 0.1 s, before
    // the fade starts.
    fade_.AppendCallback([self, index] {
        if (ProfileArtworkPanelController* panel = self.Get()) {
            if (SimpleScrollSnap* snap = panel->simpleScrollSnap.Get()) snap->GoToPanel(index);
        }
    });
    if (group) fade_.Append(Engine::TweenFade(group, 1, kFadeIn));
    fade_.AppendInterval(kAfterFade);
    fade_.SetLink(this);
    FirebaseEventController::SendFirebaseEvent(kDetailEvent);
}

void ProfileArtworkPanelController::InitPanel(int index) {
    if (Engine::CanvasGroup* group = canvasGroup.Get()) group->gameObject()->SetActive(true);
    // The flag is cleared before the pager is touched, so the selection caused by opening makes no
    // swipe sound. OnPanelSelected sets it again for the swipes that follow.
    isSFXAllowed = false;
    if (SimpleScrollSnap* snap = simpleScrollSnap.Get()) snap->ForgetSelection();
    InitScroll(index);
}

void ProfileArtworkPanelController::InitScroll(int i) {
    SimpleScrollSnap* snap = simpleScrollSnap.Get();
    Engine::GameObject* parent = pageParent.Get();
    // Pages are made only while the pager has none, so opening the panel again adds no duplicates.
    if (snap && parent && snap->NumberOfPanels() == 0) {
        const size_t count = std::min({collectedArtsDates.size(), collectedArtworksSprites.size(), collectedArtworkNameDates.size()});
        Engine::Ref<SimpleScrollSnap> pager(snap);
        auto previous = [pager] {
            if (SimpleScrollSnap* s = pager.Get()) s->GoToPreviousPanel();
        };
        auto next = [pager] {
            if (SimpleScrollSnap* s = pager.Get()) s->GoToNextPanel();
        };
        for (size_t k = 0; k < count; ++k) {
            const std::string name = fmt::format(fmt::runtime(kPageNameFormat), k);
            ProfileArtworkFrameController* page = CreateProfileArtworkFrame(parent, name.c_str());
            // The first page has no way back and the last no way on; a single artwork gets both
            // arrows disabled.
            page->Init(collectedArtworksSprites[k], collectedArtsDates[k], collectedArtworkNameDates[k], k == 0, k + 1 == count,
                       previous, next);
            // The page list and the pager are filled in the same order, because OnPanelSelected
            // uses the pager's index to find the page here.
            pages_.emplace_back(page);
            snap->Add(static_cast<Engine::RectTransform*>(page->transform()), static_cast<int>(k));
        }
    }
    Engine::Log::Info(fmt::format(fmt::runtime(kInitLog), i));
    if (snap) snap->GoToPanel(i);
}

void ProfileArtworkPanelController::OnPanelSelected(int CenteredPanel, int /*SelectedPanel*/) {
    if (isSFXAllowed) {
        if (auto sound = SoundManager::instance()) sound->PlaySoundFx(kSwipeSound);
    }
    isSFXAllowed = true;
    if (ProfileArtworkFrameController* page = Page(CenteredPanel)) page->UpdateArtworkInfo();
}

// The panel counts as closed at once, though the canvas stays active for another 0.5 s: 0.2 s of
// waiting and 0.3 s of fading. It is deactivated only after the fade, and the pages are kept for
// the next opening.
void ProfileArtworkPanelController::ClosePanel() {
    if (Manager::UIManager* ui = Manager::UIManager::instance().Get()) ui->RemoveFromBackButtonStack(CloseAction(this), false);
    open_ = false;
    Engine::CanvasGroup* group = canvasGroup.Get();
    fade_.Kill();
    fade_ = Engine::Sequence::Create();
    fade_.AppendInterval(kCloseDelay);
    if (group) {
        fade_.Append(Engine::TweenFade(group, 0, kFadeOut));
        Engine::Ref<Engine::CanvasGroup> ref(group);
        fade_.AppendCallback([ref] {
            if (Engine::CanvasGroup* g = ref.Get()) g->gameObject()->SetActive(false);
        });
    }
    fade_.SetLink(this);
}

void AddProfileArtworkPanelController(Engine::GameObject* object) {
    namespace P = LevelMenuArt::Palette;
    using LevelMenuArt::MakeRect;
    Engine::CanvasGroup* group = LevelMenuArt::MakeScreenCanvas("ProfileArtworkPanel", GameConstants::TopOrder + 12);
    auto* backdrop = MakeRect("Backdrop", group->gameObject(), {0, 0}, {1, 1})->gameObject()->AddComponent<Engine::Image>();
    backdrop->color = {P::BlueText.r, P::BlueText.g, P::BlueText.b, 0.94f};
    Engine::RectTransform* viewport = MakeRect("Viewport", group->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-540, -560}, {540, 560});
    viewport->gameObject()->AddComponent<Engine::RectMask2D>();  // one page in view
    auto* hit = viewport->gameObject()->AddComponent<Engine::Image>();
    hit->color = {1, 1, 1, 0};  // takes the drags
    Engine::RectTransform* row = MakeRect("Content", viewport->gameObject(), {0, 0}, {0, 1});
    auto* snap = viewport->gameObject()->AddComponent<SimpleScrollSnap>();
    snap->content = row;
    // Equal to the viewport's width (-540 to 540), so one step of the pager brings exactly one
    // page into view. A page is 900 wide and its arrows reach 510 from the centre, inside the
    // mask's 540.
    snap->pageWidth = 1080;

    const bool active = object->ActiveSelf();
    // The object is inactive while the component is added, so that Awake runs only once the fields
    // it reads are set. The earlier active state is restored at the end; an object that was
    // inactive stays so.
    object->SetActive(false);
    auto* panel = object->AddComponent<ProfileArtworkPanelController>();
    panel->canvasGroup = group;
    panel->simpleScrollSnap = snap;
    panel->pageParent = row->gameObject();
    object->SetActive(active);
}

}  // namespace DailyPuzzle
