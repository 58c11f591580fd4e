/*
 * Builds and runs the collapsible avatar groups of the profile edit screen. CreateAvatarGroup lays
 * out the two panels and the header and wires them into the component. Init then reads the avatar
 * list through Avatars, makes the buttons, fills the preview row and sets the first state without
 * the toggle animation. OnClickButton later plays one sequence between the two states, with
 * toggling_ set from the tap until its OnComplete. The derived groups change the avatar list, and
 * the collected one also how an empty list and the hidden panel are treated.
 */
#include "game/screens/profile/AvatarGroupController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/AvatarEventLocalInfoController.h"
#include "game/core/localization/LocalizedText.h"
#include "game/progression/profile/ProfileSaver.h"
#include "game/screens/profile/ProfileArt.h"
#include "game/screens/profile/ProfileEditAvatarButtonController.h"
#include "game/screens/profile/ProfileEditHost.h"

#include <algorithm>
#include <type_traits>

namespace {

// The slot offsets in CreateAvatarGroup, (i - 2) * 190, centre the row for exactly this count, so
// the two change together.
constexpr int kPreviewCount = 5;

// Separates with commas and puts none in front: {3, 7} gives "3,7", and an empty list gives an
// empty string.
std::string Joined(const std::vector<int>& values) {
    std::string out;
    for (int v : values) out += (out.empty() ? "" : ",") + std::to_string(v);
    return out;
}

}  // namespace

// Repairs the list before reading it. With an OldAvatarCount of 20, a current avatar of 25 missing
// from the list is recorded as collected, while a current avatar of 4 is left alone. With no
// current avatar nothing is recorded.
std::vector<AvatarSprite> PlayerCollectedAvatars(const char* log) {
    std::optional<int> current = Profile::ProfileSaver::AccountAvatarIndex();
    const AvatarSO& catalogue = AvatarSO::Catalogue();
    const std::vector<int>& indexes = AvatarEventLocalInfoController::GetCollectedAvatarIndexes();
    if (current && *current >= catalogue.OldAvatarCount && std::find(indexes.begin(), indexes.end(), *current) == indexes.end())
        AvatarEventLocalInfoController::SetAvatarCollected(*current);
    // Read again after the possible addition, so that the log and the returned sprites include an
    // avatar recorded just above.
    const std::vector<int>& now = AvatarEventLocalInfoController::GetCollectedAvatarIndexes();
    Engine::Log::Info(std::string(log) + Joined(now));
    return catalogue.GetCollectedAvatarSpritesByIndex(now);
}

// Reads button, so the field has to be set before Awake runs; CreateAvatarGroup keeps the root
// inactive while it fills the fields.
void AvatarGroupController::Awake() {
    rect_ = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(transform()));
    if (Engine::Button* b = button.Get()) {
        b->onClick.AddListener(Engine::Action::Bind(this, &AvatarGroupController::OnClickButton));
        buttonRect_ = Engine::Ref<Engine::RectTransform>(dynamic_cast<Engine::RectTransform*>(b->transform()));
    }
}

std::vector<AvatarSprite> AvatarGroupController::Avatars() const { return AvatarSO::Catalogue().DefaultAvatars; }
std::vector<AvatarSprite> VIPClubAvatarGroupController::Avatars() const { return AvatarSO::Catalogue().VIPClubAvatars; }
// Reading this list may also change it, since PlayerCollectedAvatars can record the current
// avatar. Init therefore reads it once and passes the same copy to its steps.
std::vector<AvatarSprite> CollectedAvatarGroupController::Avatars() const {
    return PlayerCollectedAvatars(CollectedAvatarGroupController::kCollectedLog);
}

// During a toggle this is the animated height of the moment, not the target. The target of the
// current state is returned only while there is no rect.
float AvatarGroupController::Height() const {
    const Engine::RectTransform* rect = rect_.Get();
    return rect ? rect->SizeDelta().y : (expanded ? expandedHeight : collapsedHeight);
}

// Fills the container and derives expandedHeight from the count. Without a container it returns no
// buttons and leaves expandedHeight as it was.
std::vector<Engine::Ref<ProfileEditAvatarButtonController>> AvatarGroupController::MakeButtons(const std::vector<AvatarSprite>& avatars) {
    Engine::Transform* container = avatarContainer.Get();
    if (!container) return {};
    // The host is looked up at the tap, not stored, so a button tapped while there is no current
    // host does nothing.
    std::vector<Engine::Ref<ProfileEditAvatarButtonController>> out =
        FillWithAvatarButtons(container, avatars, kAvatarSize, "SelectInEditScreen", [](ProfileEditAvatarButtonController* b) {
            if (ProfileEditHost* profile = ProfileEditHost::Current()) profile->SelectAvatarInEditScreen(b);
        });
    // Rows of five: the expanded height follows the count.
    const int rows = std::max<int>(1, (static_cast<int>(avatars.size()) + kPerRow - 1) / kPerRow);
    // Twelve avatars make (12 + 4) / 5 = 3 rows and a height of 110 + 600 + 30 = 740. An empty
    // list still counts as one row, which gives 340.
    expandedHeight = kHeaderHeight + rows * kRowHeight + 30;
    return out;
}

// The order matters: MakeButtons sets the expandedHeight that InitFirstApperance then applies to
// the group.
std::vector<Engine::Ref<ProfileEditAvatarButtonController>> AvatarGroupController::Init() {
    std::vector<AvatarSprite> avatars = Avatars();
    auto buttons = MakeButtons(avatars);
    ShowPreview(avatars);
    InitFirstApperance(StartsExpanded(avatars.size()));
    return buttons;
}

// Follows the base steps, but keeps the count so that an empty group can have its header button
// turned off at the end.
std::vector<Engine::Ref<ProfileEditAvatarButtonController>> CollectedAvatarGroupController::Init() {
    std::vector<AvatarSprite> avatars = Avatars();
    count_ = avatars.size();
    auto buttons = MakeButtons(avatars);
    ShowPreview(avatars);
    InitFirstApperance(StartsExpanded(avatars.size()));
    // Nothing collected: the group stays collapsed and its button does nothing.
    if (Engine::Button* b = button.Get()) b->SetInteractable(count_ > 0);
    return buttons;
}

// Pairs pictures and avatars by position and hides the slots left over: with three avatars, slots
// 0 to 2 show and 3 and 4 are switched off. Avatars beyond the last slot are not previewed.
void AvatarGroupController::ShowPreview(const std::vector<AvatarSprite>& avatars) {
    for (size_t i = 0; i < collapsedAvatars.size(); ++i) {
        Engine::Image* image = collapsedAvatars[i].Get();
        if (!image) continue;
        // Two steps up from the picture, past its frame, is the slot that CreateAvatarGroup made;
        // hiding that takes the frame away too.
        Engine::Transform* slot = image->transform()->Parent() ? image->transform()->Parent()->Parent() : nullptr;
        const bool shown = i < avatars.size();
        if (shown) image->sprite = avatars[i].Sprite;
        if (slot) slot->gameObject()->SetActive(shown);
    }
}

void CollectedAvatarGroupController::ShowPreview(const std::vector<AvatarSprite>& avatars) {
    AvatarGroupController::ShowPreview(avatars);
    if (Engine::Text* none = collapsedNoAvatarText.Get()) none->gameObject()->SetActive(avatars.empty());
}

// The spacing is written straight into the layout's field, so the rebuild is requested by hand.
// The tweens call this for each new value.
void AvatarGroupController::SetSpacing(float spacing) {
    if (Engine::GridLayoutGroup* row = horizontalLayoutGroup.Get()) {
        row->spacing.x = spacing;
        if (auto* rect = dynamic_cast<Engine::RectTransform*>(row->transform())) Engine::LayoutRebuilder::MarkLayoutForRebuild(rect);
    }
}

// Puts the group into a state at once, without the toggle sequence, and stops a toggle that is
// still running.
void AvatarGroupController::InitFirstApperance(bool expandedAtStart) {
    toggle_.Kill();
    // Otherwise cleared in the toggle's OnComplete, which a stopped toggle does not reach. It has
    // to be false before OnStateShown below, because the collected group keeps both panels active
    // while it is set.
    toggling_ = false;
    expanded = expandedAtStart;
    // While expanded the button is 100 high and ends above the avatars, which start at 110, so it
    // does not cover them. At 325 it covers the whole collapsed group.
    if (Engine::RectTransform* b = buttonRect_.Get()) b->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, expanded ? kButtonHeightExpanded : kButtonHeightCollapsed);
    if (Engine::RectTransform* rect = rect_.Get()) rect->SetSizeDelta({kGroupWidth, expanded ? expandedHeight : collapsedHeight});
    Engine::CanvasGroup* open = expandTransform.Get();
    Engine::CanvasGroup* shut = collapseTransform.Get();
    if (open) {
        // Alpha alone would leave an invisible panel catching taps, so blocksRaycasts changes with
        // it.
        open->alpha = expanded ? 1 : 0;
        open->blocksRaycasts = expanded;
    }
    if (shut) {
        shut->alpha = expanded ? 0 : 1;
        shut->blocksRaycasts = !expanded;
    }
    if (Engine::Image* grid = gridImage.Get()) grid->color.a = expanded ? 0 : 1;
    OnStateShown(expanded);
    SetSpacing(horizontalLayoutGroupSpaceStart);
    // A second Init could otherwise leave two tweens writing the same spacing.
    spacingTween_.Kill();
    // The row settles to its end spacing a moment after it appears.
    Engine::Ref<AvatarGroupController> self(this);
    // With the default values the gap goes from -30 to 20, starting after 0.3 s and taking 0.35 s.
    // The callbacks hold a Ref and not the pointer, so they do nothing once the group is gone.
    spacingTween_ = Engine::Tween::To<float>(
                        [self] {
                            AvatarGroupController* g = self.Get();
                            Engine::GridLayoutGroup* row = g ? g->horizontalLayoutGroup.Get() : nullptr;
                            return row ? row->spacing.x : 0.0f;
                        },
                        [self](float v) {
                            if (AvatarGroupController* g = self.Get()) g->SetSpacing(v);
                        },
                        horizontalLayoutGroupSpaceEnd, 0.35f)
                        .SetDelay(0.3f)
                        .SetLink(this);
}

// Called with toggling_ true at the start of a toggle, which keeps both panels active for the
// cross-fade, and with it false at the end, which switches the hidden one off.
void CollectedAvatarGroupController::OnStateShown(bool expandedNow) {
    // The panel that is not shown takes no room in the group.
    if (Engine::CanvasGroup* open = expandTransform.Get()) open->gameObject()->SetActive(expandedNow || toggling_);
    if (Engine::CanvasGroup* shut = collapseTransform.Get()) shut->gameObject()->SetActive(!expandedNow || toggling_);
}

// Flips the state first and then animates towards it: the old panel fades for 0.1 s, the height
// changes over 0.3 s, and the new panel fades in over 0.3 s. Collapsing also runs a 0.5 s spacing
// tween beside that last fade. The button stays off until the sequence completes.
void AvatarGroupController::OnClickButton() {
    if (toggling_) return;
    Engine::Button* b = button.Get();
    Engine::RectTransform* rect = rect_.Get();
    if (!rect) return;
    if (b) b->SetInteractable(false);
    // Set before OnStateShown, which would otherwise switch off the old panel before it could
    // fade.
    toggling_ = true;
    expanded = !expanded;
    OnStateShown(expanded);
    // The flag is already flipped here, so the old panel is the one belonging to the opposite of
    // expanded.
    Engine::CanvasGroup* oldPanel = expanded ? collapseTransform.Get() : expandTransform.Get();
    Engine::CanvasGroup* newPanel = expanded ? expandTransform.Get() : collapseTransform.Get();
    Engine::Ref<AvatarGroupController> self(this);
    toggle_ = Engine::Sequence::Create();
    if (oldPanel) toggle_.Append(Engine::TweenFade(oldPanel, 0, 0.1f));
    else toggle_.AppendInterval(0.1f);
    if (Engine::Image* grid = gridImage.Get()) toggle_.Append(Engine::TweenFade(grid, expanded ? 0.0f : 1.0f, 0.25f));
    Engine::Tween height = Engine::TweenSizeDelta(rect, {kGroupWidth, expanded ? expandedHeight : collapsedHeight}, 0.3f).SetEase(Engine::Ease::InOutSine);
    // Join runs the height beside the grid mark's fade. Without a mark there is no such step, and
    // a Join would start the height together with the old panel's fade.
    if (gridImage.Get()) toggle_.Join(height);
    else toggle_.Append(height);
    if (newPanel) toggle_.Append(Engine::TweenFade(newPanel, 1, 0.3f));
    if (!expanded) {
        SetSpacing(horizontalLayoutGroupSpaceStart);
        toggle_.Join(Engine::Tween::To<float>(
                         [self] {
                             AvatarGroupController* g = self.Get();
                             Engine::GridLayoutGroup* row = g ? g->horizontalLayoutGroup.Get() : nullptr;
                             return row ? row->spacing.x : 0.0f;
                         },
                         [self](float v) {
                             if (AvatarGroupController* g = self.Get()) g->SetSpacing(v);
                         },
                         horizontalLayoutGroupSpaceEnd, 0.5f)
                         .SetEase(Engine::Ease::OutBack));
    }
    toggle_.OnComplete([self] {
        AvatarGroupController* g = self.Get();
        if (!g) return;
        // Cleared before OnStateShown below, so that the collected group now switches off the
        // panel that was left.
        g->toggling_ = false;
        if (g->expanded) g->SetSpacing(g->horizontalLayoutGroupSpaceStart);
        if (Engine::CanvasGroup* open = g->expandTransform.Get()) open->blocksRaycasts = g->expanded;
        if (Engine::CanvasGroup* shut = g->collapseTransform.Get()) shut->blocksRaycasts = !g->expanded;
        if (Engine::RectTransform* br = g->buttonRect_.Get())
            br->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, g->expanded ? kButtonHeightExpanded : kButtonHeightCollapsed);
        g->OnStateShown(g->expanded);
        if (Engine::Button* button = g->button.Get()) button->SetInteractable(true);
    });
    toggle_.SetLink(this);
}

// Builds the whole group in code, then adds the component T and hands it the parts it drives.
// Later siblings lie over earlier ones, so the header is made after the panels.
template <typename T>
T* CreateAvatarGroup(Engine::GameObject* parent, const char* name, const char* titleKey) {
    using namespace ProfileArt;
    Engine::RectTransform* rect = MakeRect(name, parent, {0.5f, 1}, {0.5f, 1});
    // With the pivot at the top edge, a change of height moves the bottom edge only and the header
    // stays in place.
    rect->SetPivot({0.5f, 1});
    rect->SetSizeDelta({AvatarGroupController::kGroupWidth, 325});
    Engine::GameObject* root = rect->gameObject();
    AddImage(MakeRect("Card", root, {0, 0}, {1, 1}, {10, 6}, {-10, -6}), Art::Panel, Palette::Card);

    // The collapsed panel: a preview row under the header.
    Engine::RectTransform* shut = MakeRect("Collapsed", root, {0, 1}, {1, 1}, {30, -AvatarGroupController::kHeaderHeight - 200}, {-30, -AvatarGroupController::kHeaderHeight});
    auto* shutGroup = shut->gameObject()->AddComponent<Engine::CanvasGroup>();
    std::vector<Engine::Ref<Engine::Image>> previews;
    for (int i = 0; i < kPreviewCount; ++i) {
        // The centres fall at -380, -190, 0, 190 and 380, which leaves 20 between slots of 170.
        Engine::RectTransform* slot = MakeBox("Slot", shut->gameObject(), {0.5f, 0.5f}, {(i - 2) * 190.0f, 0}, {170, 170});
        // ShowPreview finds the slot by climbing from picture to frame to slot, so this nesting
        // has to stay two levels deep.
        Engine::RectTransform* frame = MakeRect("Frame", slot->gameObject(), {0, 0}, {1, 1});
        Engine::Image* image = AddImage(MakeRect("Avatar", frame->gameObject(), {0, 0}, {1, 1}), Art::DefaultAvatar);
        image->preserveAspect = true;
        image->raycastTarget = false;
        previews.emplace_back(image);
    }
    // The expanded panel: every avatar in rows of five.
    Engine::RectTransform* open = MakeRect("Expanded", root, {0, 0}, {1, 1}, {30, 20}, {-30, -AvatarGroupController::kHeaderHeight});
    auto* openGroup = open->gameObject()->AddComponent<Engine::CanvasGroup>();
    Engine::RectTransform* container = MakeRect("Avatars", open->gameObject(), {0, 0}, {1, 1});
    auto* grid = container->gameObject()->AddComponent<Engine::GridLayoutGroup>();
    grid->cellSize = {AvatarGroupController::kAvatarSize, AvatarGroupController::kAvatarSize};
    // Five cells of 170 and four gaps of 20 take 930 of the panel's 1016. A cell and the vertical
    // gap of 30 make the 200 of kRowHeight, on which expandedHeight is based.
    grid->spacing = {20, 30};
    grid->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = AvatarGroupController::kPerRow;
    grid->childAlignment = Engine::TextAnchor::UpperCenter;

    // The header: its button (over the preview too while collapsed), the title, the grid mark.
    Engine::RectTransform* header = MakeRect("Header", root, {0, 1}, {1, 1});
    header->SetPivot({0.5f, 1});
    header->SetOffsetMin({0, -AvatarGroupController::kButtonHeightExpanded});
    header->SetOffsetMax({0, 0});
    // Fully transparent: it draws nothing, but gives the button an area that can be tapped.
    AddImage(header, nullptr, {1, 1, 1, 0});
    auto* button = header->gameObject()->AddComponent<Engine::Button>();
    button->transition = Engine::Selectable::Transition::None;
    Engine::RectTransform* titleRect = MakeRect("Title", root, {0, 1}, {1, 1}, {50, -AvatarGroupController::kHeaderHeight}, {-150, -10});
    Engine::Text* title = AddLabel(titleRect, 52, Palette::BlueText, Engine::TextAlignment::MiddleLeft);
    // The title lies over the header without being its child, so as a raycast target it would take
    // the taps meant for the button.
    title->raycastTarget = false;
    LocalizedText::Bind(title, titleKey);
    Engine::Image* gridImage = AddImage(MakeBox("Grid", root, {1, 1}, {-80, -55}, {70, 70}), Art::Grid, Palette::Secondary);
    gridImage->raycastTarget = false;

    bool active = root->ActiveSelf();
    // Inactive while the component is added and wired, because Awake reads button. The former
    // state is put back at the end.
    root->SetActive(false);
    T* group = root->AddComponent<T>();
    group->button = button;
    group->gridImage = gridImage;
    group->expandTransform = openGroup;
    group->collapseTransform = shutGroup;
    group->avatarContainer = Engine::Ref<Engine::Transform>(container);
    // The spacing tweens act on this grid, the one in the expanded panel, not on the preview
    // slots, which have fixed positions.
    group->horizontalLayoutGroup = grid;
    group->collapsedAvatars = previews;
    // Has to be if constexpr: collapsedNoAvatarText exists in the collected group alone, and a
    // plain if would not compile for the other kinds.
    if constexpr (std::is_same_v<T, CollectedAvatarGroupController>) {
        // Cells of 170 overlap at these gaps: their left edges lie 90 apart at the start and 140
        // apart at the end.
        group->horizontalLayoutGroupSpaceStart = -80;
        group->horizontalLayoutGroupSpaceEnd = -30;
        Engine::Text* none = AddLabel(MakeRect("NoAvatar", shut->gameObject(), {0, 0}, {1, 1}), 44, Palette::Hint);
        none->raycastTarget = false;
        LocalizedText::Bind(none, CollectedAvatarGroupController::kNoCollectedAvatarKey);
        group->collapsedNoAvatarText = none;
    }
    root->SetActive(active);
    return group;
}

// The template's body is in this source file, so other sources can link only to the kinds
// instantiated here. A new kind of group needs its own line.
template AvatarGroupController* CreateAvatarGroup<AvatarGroupController>(Engine::GameObject*, const char*, const char*);
template CollectedAvatarGroupController* CreateAvatarGroup<CollectedAvatarGroupController>(Engine::GameObject*, const char*, const char*);
template VIPClubAvatarGroupController* CreateAvatarGroup<VIPClubAvatarGroupController>(Engine::GameObject*, const char*, const char*);
