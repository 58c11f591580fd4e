// The feedback screen and the review panel as the main scene builds them: the screen's canvas
// under the main canvas (a dim veil, the card with the header, the close button, the clipped
// area where the reason list and the two detail panels slide, and Cancel and Submit), and the
// review panel in a frame of its own on the level-end screen, between the section slider and
// the next button.

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "game/board/level/AutoPlayer.h"
#include "game/core/localization/LocalizedText.h"
#include "game/screens/MainCanvasScreen.h"
#include "game/screens/feedback/FeedbackArt.h"
#include "game/screens/feedback/FeedbackPanels.h"
#include "game/screens/feedback/FeedbackScreenManager.h"
#include "game/screens/feedback/ReviewPanelInLevelEnd.h"
#include "game/screens/home/HomeArt.h"
#include "game/screens/level_end/FitInParent.h"
#include "game/screens/level_end/LevelEndScreenManager.h"

namespace TarvoStudio::FeedbackSystem {
namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using Home::Anchored;
using Home::RectOf;
using Home::Stretched;
namespace Palette = Home::Palette;

// The card has to fit between the insets below: on a 1920-unit canvas 1920 - 160 - 260 = 1500
// units remain, 20 more than the card's height. A taller card would be shrunk even on that canvas.
constexpr Vector2 kCardSize{960, 1480};
// The detail panels and the list fill this area, so its 880 units are also the distance they
// slide.
constexpr Vector2 kAreaSize{880, 1060};
// Used for the row's own rect and for its layout height. With the column's spacing of 20, seven
// rows take 7 * 130 + 6 * 20 = 1030 of the list's 1050 units; an eighth makes it scroll.
constexpr float kRowHeight = 130;
// Three cells and two gaps of 16 take 3 * 270 + 2 * 16 = 842 units, which fits the area's 880. A
// wider cell needs fewer columns in the grid.
constexpr Vector2 kWordCell{270, 110};
constexpr Color kWordDefault{0.92f, 0.90f, 0.97f, 1};
constexpr Color kHeartTint{1, 0.42f, 0.52f, 1};
// The review panel's place in the level end's frame (canvas units of the 1080x1900 frame).
constexpr float kReviewY = -405;
constexpr Vector2 kReviewSize{760, 200};
// Space kept free at the top (bar) and at the bottom (banner), shared by the card and the review
// panel's frame.
constexpr float kBarInset = 160;
constexpr float kBannerInset = 260;

// A null sprite leaves the image without a picture, just its colour. Pictures lying on a button
// are added with raycast false, so that the tap reaches the button below them.
Engine::Image* AddImage(GameObject* object, const char* sprite, Color color, bool raycast = true) {
    auto* image = object->AddComponent<Engine::Image>();
    if (sprite) image->sprite = sprite;
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

// Text that shrinks to fit its rect, down to half the given size: a label of 50 can go down to 25.
// It takes no taps, so it can cover a button. It starts empty; a caller binds a key to it or a
// controller sets the text.
Engine::Text* Label(GameObject* object, float size, Color color, Engine::TextAlignment alignment = Engine::TextAlignment::MiddleCenter) {
    Engine::Text* label = Home::AddLabel(object, "", size, color);
    label->alignment = alignment;
    label->raycastTarget = false;
    label->autoSize = true;
    label->fontSizeMin = size * 0.5f;
    label->fontSizeMax = size;
    return label;
}

Engine::Button* Pill(const char* name, GameObject* parent, Vector2 anchor, Vector2 size, Vector2 position, Color color,
                     const char* key) {
    return Home::AddPillButton(name, parent, anchor, size, position, color, key, 54);
}

// A vertical list in a clipped, scrolled viewport filling `parent` less `bottom` units.
RectTransform* ScrolledColumn(GameObject* parent, float top, float bottom) {
    // Builds the clipped viewport and a content rect that the fitter makes as tall as its children
    // need. The caller has to add the layout group to the returned content, since that is what
    // gives the fitter a height.
    GameObject* viewport = Stretched("Viewport", parent, {0, bottom}, {0, -top});
    viewport->AddComponent<Engine::RectMask2D>();
    // Invisible, but it takes touches, so a drag that starts in a gap between the rows still
    // scrolls.
    AddImage(viewport, nullptr, {1, 1, 1, 0});
    GameObject* content = Anchored("Content", viewport, {0, 1}, {1, 1}, {0, 0}, {0, 0});
    // With the pivot at the top edge the content grows downwards as rows are added, and the first
    // row stays at the top.
    RectOf(content)->SetPivot({0.5f, 1});
    auto* fitter = content->AddComponent<Engine::ContentSizeFitter>();
    fitter->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = viewport->AddComponent<Engine::ScrollRect>();
    scroll->content = RectOf(content);
    scroll->viewport = RectOf(viewport);
    scroll->horizontal = false;
    return RectOf(content);
}

// A reason row: check box and mark, the label, the change button.
FeedbackOptionController* MakeRow(GameObject* parent) {
    // Serves as rowTemplate: FeedbackOptionManager::Init calls it once per option.
    GameObject* row = Anchored("FeedbackOption", parent, {0, 1}, {1, 1}, {0, kRowHeight}, {0, 0});
    // Kept inactive while the parts are put together. The manager activates the row once the refs
    // that Awake reads are filled in.
    row->SetActive(false);
    row->AddComponent<Engine::LayoutElement>()->preferredHeight = kRowHeight;
    AddImage(row, Home::Art::Pill, Palette::Row);
    // The check button sits on the row itself, so a tap on the label or the box toggles the reason
    // too. The change button lies on top with its own image and takes its own taps.
    auto* check = row->AddComponent<Engine::Button>();
    GameObject* box = Anchored("CheckMarkBox", row, {0, 0.5f}, {0, 0.5f}, {84, 84}, {70, 0});
    AddImage(box, FeedbackArt::CheckBox, Palette::SecondaryButton, false);
    GameObject* mark = Anchored("CheckMark", box, {0.5f, 0.5f}, {0.5f, 0.5f}, {84, 84}, {0, 0});
    AddImage(mark, FeedbackArt::CheckMark, Palette::RowSelected, false);
    // The insets of 130 clear both neighbours: the box ends at 70 + 42 = 112 from the left, and
    // the change button reaches 70 + 48 = 118 from the right.
    GameObject* text = Stretched("OptionText", row, {130, 10}, {-130, -10});
    Engine::Text* label = Label(text, 50, Palette::TextOnLight, Engine::TextAlignment::MiddleLeft);
    GameObject* changeObject = Anchored("ChangeButton", row, {1, 0.5f}, {1, 0.5f}, {96, 96}, {-70, 0});
    AddImage(changeObject, Home::Art::Round, Palette::PrimaryButton);
    auto* change = changeObject->AddComponent<Engine::Button>();
    AddImage(Anchored("Pencil", changeObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {60, 60}, {0, 0}), FeedbackArt::Pencil, Palette::TextOnDark, false);

    auto* controller = row->AddComponent<FeedbackOptionController>();
    controller->CheckMarkBox = box;
    controller->CheckMark = mark;
    controller->optionText = label;
    controller->ChangeButton = change;
    controller->CheckMarkButton = check;
    return controller;
}

// Serves as wordButtonTemplate, called once per word of the level. The grid places the buttons, so
// the anchor and position given here do not matter.
SelectWordButtonController* MakeWordButton(GameObject* parent) {
    GameObject* object = Anchored("SelectWordButton", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, kWordCell, {0, 0});
    // Inactive until the word panel has the finished button, for the same reason as a reason row.
    object->SetActive(false);
    Engine::Image* background = AddImage(object, Home::Art::Pill, kWordDefault);
    auto* button = object->AddComponent<Engine::Button>();
    Engine::Text* text = Label(Stretched("WordText", object, {16, 6}, {-16, -6}), 48, Palette::TextOnLight);
    // The word is shown letter by letter as it stands, with no markup read from it.
    text->richText = false;
    auto* controller = object->AddComponent<SelectWordButtonController>();
    controller->wordText = text;
    controller->SelectButton = button;
    controller->Background = background;
    // The same colours as the background and the text were made with, so an unselected word shows
    // no change when HandleChange first tints it.
    controller->defaultBackgroundColor = kWordDefault;
    controller->selectedBackgroundColor = Palette::RowSelected;
    controller->defaultTextColor = Palette::TextOnLight;
    controller->selectedTextColor = Palette::TextOnDark;
    return controller;
}

// A detail panel's shape: the info line at the top, confirm and cancel at the bottom.
struct DetailParts {
    GameObject* panel;
    Engine::Text* info;
    Engine::Button* confirm;
    Engine::Button* cancel;
};
DetailParts MakeDetail(const char* name, GameObject* area) {
    GameObject* panel = Stretched(name, area, {0, 0}, {0, 0});
    // The parts leave the middle free for the caller: the info line takes the top 170 units, and
    // the buttons stand from 15 to 145 above the bottom. The two buttons are 380 wide at -210 and
    // 210, which leaves a gap of 40 between them.
    Engine::Text* info = Label(Anchored("InfoText", panel, {0, 1}, {1, 1}, {-40, 170}, {0, -85}), 50, Palette::TextOnLight);
    Engine::Button* cancel = Pill("CancelButton", panel, {0.5f, 0}, {380, 130}, {-210, 80}, Palette::SecondaryButton, FeedbackArt::kCancelKey);
    Engine::Button* confirm = Pill("ConfirmButton", panel, {0.5f, 0}, {380, 130}, {210, 80}, Palette::PrimaryButton, FeedbackArt::kConfirmKey);
    return {panel, info, confirm, cancel};
}

// Hangs the review panel under the level-end screen and stores it on the feedback screen. The
// level end therefore has to exist by now; without it or its canvas group, no review panel is made
// and the screen's ref stays unset.
void BuildReviewPanel(FeedbackScreenManager* screen) {
    ScreenManager::LevelEndScreenManager* levelEnd = ScreenManager::LevelEndScreenManager::instance().Get();
    Engine::CanvasGroup* levelEndGroup = levelEnd ? levelEnd->_canvasGroup.Get() : nullptr;
    if (!levelEndGroup) return;
    // A frame like the level end's own, so the panel keeps its place between its widgets.
    GameObject* area = Stretched("ReviewPanelArea", levelEndGroup->gameObject(), {0, kBannerInset}, {0, -kBarInset});
    GameObject* frame = Anchored("ReviewPanelFrame", area, {0.5f, 0.5f}, {0.5f, 0.5f}, {1080, 1900}, {0, 0});
    // The size to fit is 1080 x 1500, what the two insets leave of 1920, and not the frame's own
    // height of 1900. The panel, from -505 to -305 around the centre, lies well inside the 750
    // units of the lower half.
    frame->AddComponent<ScreenManager::FitInParent>()->designSize = {1080, 1920 - kBarInset - kBannerInset};

    GameObject* panelObject = Anchored("ReviewPanelInLevelEnd", frame, {0.5f, 0.5f}, {0.5f, 0.5f}, kReviewSize, {0, kReviewY});
    auto* panelGroup = panelObject->AddComponent<Engine::CanvasGroup>();
    panelGroup->alpha = 0;
    // The backdrop takes no taps, so those beside the hands go through to what lies below.
    AddImage(panelObject, "LevelEnd/Panel", {0.08f, 0.07f, 0.20f, 0.55f}, false);

    GameObject* asking = Stretched("AskingPanel", panelObject, {0, 0}, {0, 0});
    auto* askingGroup = asking->AddComponent<Engine::CanvasGroup>();
    Engine::Text* question = Label(Anchored("Question", asking, {0, 0.5f}, {0, 0.5f}, {440, 170}, {250, 0}), 50, Palette::TextOnDark);
    LocalizedText::Bind(question, FeedbackArt::kQuestionKey);
    // Makes one round button with a hand on it; the button goes out through the reference, the
    // hand image is returned. x counts from the panel's right edge: at -240 and -85 with 140 units
    // each, the buttons stand 15 apart and 15 from the edge.
    auto makeHand = [&](const char* name, float x, const char* sprite, Color color, Engine::Button*& button) {
        GameObject* object = Anchored(name, asking, {1, 0.5f}, {1, 0.5f}, {140, 140}, {x, 0});
        AddImage(object, Home::Art::Round, color);
        button = object->AddComponent<Engine::Button>();
        // The automated player goes on to Next, as a player in a hurry would.
        object->SetTag(Board::AutoPlayer::kPassOverTag);
        return AddImage(Anchored("Hand", object, {0.5f, 0.5f}, {0.5f, 0.5f}, {96, 96}, {0, 0}), sprite, Palette::TextOnDark, false);
    };
    Engine::Button* like = nullptr;
    Engine::Button* dislike = nullptr;
    Engine::Image* likeHand = makeHand("LikeButton", -240, FeedbackArt::Like, Palette::RowSelected, like);
    Engine::Image* dislikeHand = makeHand("DontLikeButton", -85, FeedbackArt::Dislike, Palette::HardButton, dislike);
    // A child of the like button, so it moves and scales with it. It sits on the hand's upper
    // right and leaves the tap to the button.
    Engine::Image* heart = AddImage(Anchored("Heart", like->gameObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {56, 56}, {38, 40}),
                                    FeedbackArt::Heart, Color::White(), false);

    GameObject* thanks = Stretched("ThanksPanel", panelObject, {0, 0}, {0, 0});
    auto* thanksGroup = thanks->AddComponent<Engine::CanvasGroup>();
    thanksGroup->alpha = 0;
    // The thanks panel covers the same rect as the asking panel and lies over it, so while
    // invisible it must not swallow the taps meant for the hands.
    thanksGroup->blocksRaycasts = false;
    Engine::Text* thanksText = Label(Stretched("ThanksText", thanks, {30, 10}, {-30, -10}), 56, Palette::Title);
    GameObject* burstObject = Anchored("ThanksParticle", thanks, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 10}, {0, 0});
    auto* burst = burstObject->AddComponent<ThanksBurst>();
    // The hearts all start on the same spot in the middle with alpha 0; ThanksBurst gets the refs
    // to work on them.
    for (int i = 0; i < ThanksBurst::kHearts; ++i) {
        Engine::Image* spark = AddImage(Anchored("Heart", burstObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {44, 44}, {0, 0}),
                                        FeedbackArt::Heart, {kHeartTint.r, kHeartTint.g, kHeartTint.b, 0}, false);
        burst->hearts.emplace_back(spark);
    }

    auto* panel = panelObject->AddComponent<ReviewPanelInLevelEnd>();
    panel->panelCanvasGroup = panelGroup;
    panel->askingPanelCanvasGroup = askingGroup;
    panel->likeButton = like;
    panel->likeButtonHeart = heart;
    panel->likeButtonHand = likeHand;
    panel->dontLikeButton = dislike;
    panel->dontLikeButtonHand = dislikeHand;
    panel->thanksPanelCanvasGroup = thanksGroup;
    panel->thanksPanelText = thanksText;
    panel->thanksUIParticle = burst;
    screen->reviewPanelInLevelEnd = panel;
}

}  // namespace

// Builds the screen from back to front and then hands the parts to FeedbackScreenManager. The
// order matters, as later siblings are drawn over earlier ones: the dim, the card, and in the area
// the list first and the detail panels after it.
void AddFeedbackScreenManager(GameObject* object) {
    Engine::Canvas* canvas = ScreenManager::MakeMainCanvasScreen("FeedbackScreen");
    GameObject* root = canvas->gameObject();
    auto* group = root->AddComponent<Engine::CanvasGroup>();
    group->alpha = 0;
    // Takes touches, so that a tap beside the card does not reach the screen behind it.
    AddImage(Stretched("Dim", root, {0, 0}, {0, 0}), nullptr, Palette::Dim);

    // The card stays clear of the currency bar and the banner, shrunk on a short screen.
    GameObject* cardArea = Stretched("CardArea", root, {0, kBannerInset}, {0, -kBarInset});
    GameObject* card = Anchored("InnerPanel", cardArea, {0.5f, 0.5f}, {0.5f, 0.5f}, kCardSize, {0, 0});
    AddImage(card, Home::Art::Panel, Palette::Panel);
    Home::FitInside(card);
    // The header's 150 units around -100 end 175 below the card's top, just above the panel area,
    // which begins at 740 - 560 = 180.
    GameObject* header = Anchored("PopUpHeader", card, {0.5f, 1}, {0.5f, 1}, {760, 150}, {0, -100});
    LocalizedText::Bind(Label(header, 64, Palette::TextOnLight), FeedbackArt::kTitleKey);
    Engine::Button* close = Home::AddCloseButton(card);

    // Raised by 30 to leave more room below: the area ends 740 - 500 = 240 above the card's
    // bottom, and the buttons there reach up to 180.
    GameObject* area = Anchored("PanelArea", card, {0.5f, 0.5f}, {0.5f, 0.5f}, kAreaSize, {0, 30});
    // Hides the panels parked beside the card. They fill the area, so a shift by their own width
    // puts them just outside the mask.
    area->AddComponent<Engine::RectMask2D>();

    // The reason list.
    GameObject* listObject = Stretched("FeedbackOptionsPanel", area, {0, 0}, {0, 0});
    RectTransform* rows = ScrolledColumn(listObject, 10, 0);
    auto* column = rows->gameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    column->spacing = 20;
    // The rows keep their preferred height of 130 instead of sharing out spare room.
    column->childForceExpandHeight = false;
    column->childControlHeight = true;
    column->padding.left = column->padding.right = 10;
    auto* optionManager = listObject->AddComponent<FeedbackOptionManager>();
    optionManager->scrollContainer = rows;
    optionManager->rowTemplate = &MakeRow;
    auto* list = listObject->AddComponent<FeedbackOptionsPanelController>();
    list->panelRectTransform = RectOf(listObject);
    list->feedbackOptionManager = optionManager;
    list->PopUpHeader = header;

    // The word panel.
    DetailParts words = MakeDetail("SelectWordsPanel", area);
    // 180 and 170 keep the grid clear of the info line, which is 170 high, and of the buttons,
    // which reach up to 145. That leaves 1060 - 350 = 710 units to scroll in.
    RectTransform* wordGrid = ScrolledColumn(words.panel, 180, 170);
    auto* grid = wordGrid->gameObject()->AddComponent<Engine::GridLayoutGroup>();
    grid->cellSize = kWordCell;
    grid->spacing = {16, 20};
    grid->constraint = Engine::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->childAlignment = Engine::TextAnchor::UpperCenter;
    grid->padding.top = 10;
    auto* wordPanel = words.panel->AddComponent<SelectWordsPanelController>();
    wordPanel->panelRectTransform = RectOf(words.panel);
    wordPanel->scrollContainer = wordGrid;
    wordPanel->confirmButton = words.confirm;
    wordPanel->cancelButton = words.cancel;
    // Left without a bound key, unlike the text panel's line: SelectWordsPanelController::Init
    // writes the reason's label into it at each opening.
    wordPanel->infoText = words.info;
    wordPanel->wordButtonTemplate = &MakeWordButton;

    // The text panel.
    DetailParts text = MakeDetail("WriteTextPanel", area);
    LocalizedText::Bind(text.info, FeedbackArt::kWriteInfoKey);
    GameObject* fieldObject = Anchored("InputField", text.panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {820, 160}, {0, 60});
    AddImage(fieldObject, Home::Art::Pill, Palette::Row);
    Engine::Text* value = Label(Stretched("Text", fieldObject, {40, 0}, {-40, 0}), 50, Palette::TextOnLight, Engine::TextAlignment::MiddleLeft);
    // What the player types is shown as typed, tags included, and stays on one line.
    value->richText = false;
    value->wordWrapping = false;
    Engine::Text* hint = Label(Stretched("Placeholder", fieldObject, {40, 0}, {-40, 0}), 46, Palette::Muted, Engine::TextAlignment::MiddleLeft);
    LocalizedText::Bind(hint, FeedbackArt::kWriteHintKey);
    auto* field = fieldObject->AddComponent<Engine::InputField>();
    field->textComponent = value;
    field->placeholder = hint;
    field->characterLimit = WriteTextPanelController::kTextLimit;
    auto* textPanel = text.panel->AddComponent<WriteTextPanelController>();
    textPanel->panelRectTransform = RectOf(text.panel);
    textPanel->inputField = field;
    textPanel->confirmButton = text.confirm;
    textPanel->cancelButton = text.cancel;
    textPanel->infoText = text.info;

    // A plain container over the card, without an image of its own. It groups Cancel and Submit so
    // that the list can switch them off and on together while a detail panel is open.
    GameObject* footer = Stretched("Buttons", card, {0, 0}, {0, 0});
    Engine::Button* cancel = Pill("CancelButton", footer, {0.5f, 0}, {400, 140}, {-220, 110}, Palette::SecondaryButton, FeedbackArt::kCancelKey);
    Engine::Button* submit = Pill("SubmitButton", footer, {0.5f, 0}, {400, 140}, {220, 110}, Palette::PrimaryButton, FeedbackArt::kSubmitKey);
    list->PopUpFooter = footer;

    // The manager gets its parts in this callback. The review panel is built here as well, because
    // it needs the manager to store itself in.
    ScreenManager::AddWired<FeedbackScreenManager>(object, [&](FeedbackScreenManager& manager) {
        manager.canvasGroup = group;
        manager.canvas = canvas;
        manager.innerPanel = RectOf(card);
        manager.closeButton = close;
        manager.cancelButton = cancel;
        manager.submitButton = submit;
        manager.feedbackOptionsPanelController = list;
        manager.selectWordsPanelController = wordPanel;
        manager.writeTextPanelController = textPanel;
        BuildReviewPanel(&manager);
    });
}

}  // namespace TarvoStudio::FeedbackSystem
