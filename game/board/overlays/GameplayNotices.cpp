/*
 * Plays two notices as tween sequences and builds the canvas they live on. Each manager keeps its
 * latest sequence in `sequence_` and can put its objects back to a starting pose, with ResetMenu
 * for the unlock notice and Init for the in-game one. InitAndShowNotification and ShowPanel do
 * that first, so a new notice replaces a running one instead of queueing. SaveStateNotice watches
 * the preferences store and speaks through the in-game notice. AddGameplayNotices creates the
 * objects and wires them into the managers while the owning object is switched off.
 */
#include "game/board/overlays/GameplayNotices.h"

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizationManager.h"

using Engine::Ease;

namespace {

Engine::RectTransform* RectOf(Engine::GameObject* o) { return static_cast<Engine::RectTransform*>(o->transform()); }

void SetAlpha(Engine::Graphic* graphic, float alpha) {
    if (graphic) graphic->color.a = alpha;
}

}  // namespace

// --- the feature-unlock notice ---

void GameplayFeatureUnlockController::Awake() {
    SingletonBehaviour::Awake();
    // The image is looked up before ResetMenu, which needs it to make the bar transparent; a
    // reference that is already wired is kept.
    if (Engine::RectTransform* bar = longPart.Get(); bar && !longPartImage) longPartImage = bar->gameObject()->GetComponent<Engine::Image>();
    ResetMenu();
}

bool GameplayFeatureUnlockController::IsPlaying() const { return sequence_.IsActive() && !sequence_.IsComplete(); }

void GameplayFeatureUnlockController::ResetMenu() {
    if (Engine::GameObject* sparkle = particleImage.Get()) sparkle->SetActive(false);
    // The sequence stops before the pose is written, or its tweens would go on changing the same
    // values; its callback can no longer show the sparkle either.
    sequence_.Kill();
    if (Engine::Image* i = icon.Get()) {
        i->transform()->localScale = {0, 0, 0};
        SetAlpha(i, 0);
    }
    SetAlpha(longPartImage.Get(), 0);
    // The circle ends a showing at scale 0 but starts the next at half size, so a replay depends
    // on this reset.
    if (Engine::Image* c = circle.Get()) {
        c->transform()->localScale = {0.5f, 0.5f, 0.5f};
        SetAlpha(c, 0);
    }
    if (Engine::RectTransform* m = mainContainer.Get()) m->SetAnchoredPosition({0, 0});
    if (Engine::RectTransform* bar = longPart.Get()) {
        bar->SetSizeDelta({170, 168});
        bar->localScale = {1, 1, 1};
    }
    if (Engine::Text* t = infoText1.Get()) {
        SetAlpha(t, 0);
        t->rectTransform()->SetAnchoredPosition({-15, 0});
    }
    // No tween fades the second line in, so it starts opaque. Despite its name infoText1XDown is a
    // height: the line waits at (60, -200), straight below (60, 0), where the first one comes to
    // rest.
    if (Engine::Text* t = infoText2.Get()) {
        SetAlpha(t, 1);
        t->rectTransform()->SetAnchoredPosition({infoText1X, infoText1XDown});
    }
}

void GameplayFeatureUnlockController::InitAndShowNotification(const std::string& iconSprite, const std::string& text1,
                                                              const std::string& text2) {
    ResetMenu();
    if (Engine::Image* i = icon.Get()) i->sprite = iconSprite;
    if (Engine::Text* t = infoText1.Get()) t->SetText(text1);
    if (Engine::Text* t = infoText2.Get()) t->SetText(text2);
    ShowNotification();
}

// Expects the pose ResetMenu leaves, since the tweens start from the current values and nothing
// here stops an earlier sequence.
void GameplayFeatureUnlockController::ShowNotification() {
    Engine::Image* i = icon.Get();
    Engine::Image* c = circle.Get();
    Engine::Image* barImage = longPartImage.Get();
    Engine::RectTransform* container = mainContainer.Get();
    Engine::RectTransform* bar = longPart.Get();
    Engine::Text* first = infoText1.Get();
    Engine::Text* second = infoText2.Get();
    // It is all or nothing for these seven, while a missing sparkle is simply skipped.
    if (!i || !c || !barImage || !container || !bar || !first || !second) return;
    Engine::Ref<Engine::GameObject> sparkle = particleImage;
    // Append waits for the longest tween of the step before, and Join runs beside the last one
    // appended. With delays counted, the steps last 0.3, 0.5, 0.15, 0.6, 1.5, 0.25, 1.5, 0.4 and
    // 0.35 s, which add up to 5.55. The header's kDuration states that sum by hand, so a changed
    // time has to be changed there too.
    Engine::Sequence s = Engine::Sequence::Create();
    s.AppendInterval(0.3f).AppendCallback([sparkle] {
        if (Engine::GameObject* p = sparkle.Get()) p->SetActive(true);
    });
    // Step 2: the icon and its circle pop up; the bar appears.
    s.Append(Engine::TweenScale(i->transform(), 1.f, 0.3f).SetEase(Ease::OutBack));
    s.Join(Engine::TweenFade(i, 1, 0.3f).SetEase(Ease::Linear));
    s.Join(Engine::TweenScale(c->transform(), 1.f, 0.4f).SetEase(Ease::OutQuad));
    s.Join(Engine::TweenFade(c, 1, 0.4f).SetDelay(0.1f).SetEase(Ease::Linear));
    s.Join(Engine::TweenFade(barImage, 1, 0.4f).SetDelay(0.1f).SetEase(Ease::Linear));
    s.AppendInterval(0.15f);
    // Step 4: the notice slides open and the first line comes in.
    s.Append(Engine::TweenAnchorPosX(container, mainContainerX, 0.5f).SetEase(Ease::InOutQuart));
    s.Join(Engine::TweenSizeDelta(bar, {850, 168}, 0.45f).SetDelay(0.05f).SetEase(Ease::InOutQuart));
    // Ends 0.6 s into the step, 0.1 s after the bar is open, and so sets the start of the reading
    // pause.
    s.Join(Engine::TweenFade(first, 1, 0.2f).SetDelay(0.4f).SetEase(Ease::Linear));
    s.Join(Engine::TweenAnchorPosX(first->rectTransform(), infoText1X, 0.25f).SetEase(Ease::OutQuart));
    s.AppendInterval(1.5f);
    // Step 6: the second line takes the first one's place.
    s.Append(Engine::TweenAnchorPosY(first->rectTransform(), infoText1XUp, 0.25f).SetEase(Ease::InOutSine));
    s.Join(Engine::TweenAnchorPosY(second->rectTransform(), 0, 0.25f).SetEase(Ease::InOutSine));
    s.AppendInterval(1.5f);
    // Steps 8 and 9: it folds away.
    s.Append(Engine::TweenAnchorPosX(container, 0, 0.4f).SetEase(Ease::InOutQuart));
    s.Join(Engine::TweenSizeDelta(bar, {170, 168}, 0.4f).SetEase(Ease::InOutQuart));
    s.Join(Engine::TweenFade(second, 0, 0.15f).SetEase(Ease::OutExpo));
    s.Append(Engine::TweenScale(i->transform(), 0.f, 0.2f).SetEase(Ease::InBack));
    s.Join(Engine::TweenScale(c->transform(), 0.f, 0.35f).SetEase(Ease::InQuad));
    s.Join(Engine::TweenFade(c, 0, 0.1f).SetDelay(0.2f).SetEase(Ease::Linear));
    s.Join(Engine::TweenFade(barImage, 0, 0.1f).SetDelay(0.1f).SetEase(Ease::Linear));
    sequence_ = s;
}

// --- the in-game notice ---

void InGameNotificationManager::Awake() {
    SingletonBehaviour::Awake();
    Init();
}

// Stops the sequence and the tweens on the bar and its group before writing the hidden pose. The
// bar hangs by its top edge, so at y 350 with a height of 130 its lower edge is 220 units above
// the top of the screen.
void InGameNotificationManager::Init() {
    sequence_.Kill();
    Engine::RectTransform* bar = rectTransform.Get();
    if (bar) {
        Engine::TweenManager::Kill(bar);
        bar->SetAnchoredPosition({0, hidingYPosition});
    }
    if (Engine::CanvasGroup* group = canvasGroup.Get()) {
        Engine::TweenManager::Kill(group);
        group->alpha = 0;
    }
}

void InGameNotificationManager::ShowPanel(const std::string& message, NotiType type) {
    notiType = type;
    if (Engine::Image* panel = panelImage.Get())
        panel->color = type == NotiType::Error ? errorColor : type == NotiType::Warning ? warningColor : infoColor;
    if (Engine::Text* t = text.Get()) t->SetText(message);
    // Init cuts off a notice still on show, so the newest message wins and starts from the hidden
    // pose.
    Init();
    Engine::RectTransform* bar = rectTransform.Get();
    Engine::CanvasGroup* group = canvasGroup.Get();
    if (!bar || !group) return;
    Engine::Sequence s = Engine::Sequence::Create();
    s.Append(Engine::TweenAnchorPosY(bar, showingYPosition, 0.5f).SetEase(Ease::OutBack));
    s.Join(Engine::TweenFade(group, 1, 0.5f).SetEase(Ease::Linear));
    s.AppendInterval(2);
    s.Append(Engine::TweenAnchorPosY(bar, hidingYPosition, 0.5f).SetEase(Ease::InBack));
    // The fade starts 0.25 s into the slide out and outlasts it, so the whole notice takes 0.5 + 2
    // + 0.75 = 3.25 s.
    s.Join(Engine::TweenFade(group, 0, 0.5f).SetDelay(0.25f).SetEase(Ease::Linear));
    sequence_ = s;
}

// --- the saving notice ---

void SaveStateNotice::Update() {
    bool failing = Engine::PlayerPrefs::SavesFailing();
    // Only a change speaks: readings of false, true, true, false give one error notice and one
    // info notice. As failing_ starts false, a healthy start stays silent.
    if (failing == failing_) return;
    failing_ = failing;
    InGameNotificationManager* notices = InGameNotificationManager::instance().Get();
    auto texts = Manager::LocalizationManager::instance();
    if (!notices || !texts) return;
    if (failing) notices->ShowPanel(texts->GetLocalizedValue(kCannotSaveKey), NotiType::Error);
    else notices->ShowPanel(texts->GetLocalizedValue(kSavedAgainKey), NotiType::Info);
}

// --- the turning decoration ---

void RotateScript::OnEnable() {
    // Restart runs each turn over the same angles, so it looks unbroken when Degree is a whole
    // number of full turns, as the default 360 is. Degree and Duration are read here, so new
    // values count from the next enabling.
    Engine::TweenLocalRotate(transform(), transform()->localRotationZ + static_cast<float>(Degree), Duration)
        .SetDelay(0.1f)
        .SetEase(Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Restart);
}

// The turn loops without end, so it has to be stopped here, or the next enabling would start
// another on the same transform.
void RotateScript::OnDisable() { Engine::TweenManager::Kill(transform()); }

// --- content ---

void AddGameplayNotices(Engine::GameObject* object) {
    using Engine::GameObject;
    GameObject* root = GameObject::CreateWith<Engine::RectTransform>("GameplayNoticesCanvas");
    // One above PopUpOrder, so the notices are drawn over canvases of that order.
    root->AddComponent<Engine::Canvas>()->sortingOrder = GameConstants::PopUpOrder + 1;
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->uiScaleMode = Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1080, 1920};
    scaler->matchWidthOrHeight = 0.5f;

    // The in-game notice: a bar hanging from the top edge.
    GameObject* notice = GameObject::CreateWith<Engine::RectTransform>("InGameNotice", root);
    RectOf(notice)->SetAnchors({0.5f, 1}, {0.5f, 1});
    RectOf(notice)->SetPivot({0.5f, 1});
    RectOf(notice)->SetSizeDelta({900, 130});
    auto* noticeGroup = notice->AddComponent<Engine::CanvasGroup>();
    noticeGroup->blocksRaycasts = false;
    auto* noticeImage = notice->AddComponent<Engine::Image>();
    noticeImage->sprite = "Home/pill.svg";
    noticeImage->raycastTarget = false;
    GameObject* label = GameObject::CreateWith<Engine::RectTransform>("Text", notice);
    RectOf(label)->SetAnchors({0, 0}, {1, 1});
    // With anchors stretched over the bar the size is a difference: 900 - 60 leaves a width of 840
    // for the text.
    RectOf(label)->SetSizeDelta({-60, 0});
    auto* noticeText = label->AddComponent<Engine::Text>();
    noticeText->fontSize = 46;
    noticeText->alignment = Engine::TextAlignment::MiddleCenter;
    noticeText->color = Engine::Color::White();
    noticeText->raycastTarget = false;

    // The unlock notice: icon in a circle on the left, the bar beside it.
    GameObject* unlock = GameObject::CreateWith<Engine::RectTransform>("FeatureUnlock", root);
    RectOf(unlock)->SetAnchors({0, 0.5f}, {0, 0.5f});
    RectOf(unlock)->SetSizeDelta({170, 168});
    RectOf(unlock)->SetAnchoredPosition({0, 300});
    GameObject* bar = GameObject::CreateWith<Engine::RectTransform>("LongPart", unlock);
    // The left edge is the pivot, so widening from 170 to 850 grows the bar to the right only.
    RectOf(bar)->SetPivot({0, 0.5f});
    RectOf(bar)->SetAnchors({0, 0.5f}, {0, 0.5f});
    auto* barImage = bar->AddComponent<Engine::Image>();
    barImage->sprite = "Home/pill.svg";
    barImage->color = {0.36f, 0.33f, 0.62f, 1};
    barImage->raycastTarget = false;
    auto makeText = [](const char* name, GameObject* parent) {
        GameObject* o = GameObject::CreateWith<Engine::RectTransform>(name, parent);
        RectOf(o)->SetAnchors({0, 0.5f}, {0, 0.5f});
        RectOf(o)->SetPivot({0, 0.5f});
        RectOf(o)->SetSizeDelta({620, 120});
        auto* t = o->AddComponent<Engine::Text>();
        t->fontSize = 42;
        t->alignment = Engine::TextAlignment::MiddleLeft;
        t->color = Engine::Color::White();
        t->raycastTarget = false;
        return t;
    };
    Engine::Text* first = makeText("InfoText1", bar);
    Engine::Text* second = makeText("InfoText2", bar);
    GameObject* circle = GameObject::CreateWith<Engine::RectTransform>("Circle", unlock);
    RectOf(circle)->SetSizeDelta({168, 168});
    auto* circleImage = circle->AddComponent<Engine::Image>();
    circleImage->sprite = "Home/round.svg";
    circleImage->raycastTarget = false;
    GameObject* iconObject = GameObject::CreateWith<Engine::RectTransform>("Icon", unlock);
    RectOf(iconObject)->SetSizeDelta({110, 110});
    auto* iconImage = iconObject->AddComponent<Engine::Image>();
    iconImage->raycastTarget = false;
    GameObject* sparkle = GameObject::CreateWith<Engine::RectTransform>("Sparkle", unlock);
    RectOf(sparkle)->SetSizeDelta({220, 220});
    sparkle->AddComponent<Engine::Image>()->color = {1.0f, 0.85f, 0.35f, 0.35f};
    // Made last but drawn first, so the sparkle lies behind the bar, circle and icon.
    sparkle->transform()->SetAsFirstSibling();

    const bool active = object->ActiveSelf();
    // Awake must find the references wired, since it writes the starting poses through them;
    // adding the managers to an active object would run it at once on empty ones.
    object->SetActive(false);
    auto* notices = object->AddComponent<InGameNotificationManager>();
    notices->canvasGroup = noticeGroup;
    notices->panelImage = noticeImage;
    notices->rectTransform = RectOf(notice);
    notices->text = noticeText;
    auto* unlocks = object->AddComponent<GameplayFeatureUnlockController>();
    unlocks->mainContainer = RectOf(unlock);
    unlocks->longPart = RectOf(bar);
    unlocks->longPartImage = barImage;
    unlocks->icon = iconImage;
    unlocks->circle = circleImage;
    unlocks->infoText1 = first;
    unlocks->infoText2 = second;
    unlocks->particleImage = sparkle;
    object->AddComponent<SaveStateNotice>();
    object->SetActive(active);
}
