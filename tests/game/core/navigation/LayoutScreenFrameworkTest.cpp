/*
 * Opens and closes layout screens in the navigation test scene and checks the moment of each step,
 * who holds the input meanwhile, and what is undone when an opening fails. OpenScreen does its
 * first part inside the call and the rest as the world steps, so a test keeps the returned task,
 * runs frames and only then reads its result. Screens are built from content registered under
 * their id, and the Behaviours() map links a test to the screen it will get.
 */
#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/game/core/navigation/NavigationTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Manager::MenuType;
using NavigationTest::Behaviours;
using NavigationTest::NavigationScene;
using NavigationTest::TestLayout;
using NavigationTest::Timeline;

constexpr MenuType kTasks = MenuType::DailyTaskScreen;
constexpr MenuType kWheel = MenuType::SpinWheelScreen;

class LayoutFrameworkTest : public NavigationScene {
protected:
    void SetUp() override {
        // The base goes first: it wires the modules and clears Behaviours(), so anything a test
        // sets there must come after SetUp.
        NavigationScene::SetUp();
        NavigationTest::RegisterLayout(kTasks, 40);
        NavigationTest::RegisterLayout(kWheel, 45);
    }
    Engine::Task<bool> Open(MenuType id, Engine::Action onClose = {}) { return layouts->OpenScreen(id, onClose); }
    // Opens a screen and runs it to the end of its opening. 0.6 s covers the 0.40 s an opening
    // takes at normal time scale, and the result is read only once the task is completed.
    TestLayout* OpenFully(MenuType id, Engine::Action onClose = {}) {
        Engine::Task<bool> opening = Open(id, std::move(onClose));
        RunFor(0.6);
        EXPECT_TRUE(opening.IsCompleted() && opening.Result());
        return LayoutOf(id);
    }
};

TEST_F(LayoutFrameworkTest, OpeningBlocksInputOnlyWhileTheScreenIsLookedUp) {
    // Seen by the content builder: input is blocked while the screen is made.
    static bool blockedWhileBuilt;
    blockedWhileBuilt = false;
    Engine::ContentRegistry::Register("NestQuestInfoScreen", [](Engine::GameObject* parent) {
        auto* uiManager = Manager::UIManager::instance().Get();
        blockedWhileBuilt = uiManager->IsInputBlocked() && uiManager->BlockInputPanel->ActiveSelf();
        auto* root = Engine::GameObject::CreateWith<Engine::RectTransform>("NestQuestInfoScreen", parent, false);
        root->AddComponent<Engine::Canvas>()->overrideSorting = true;
        root->AddComponent<Engine::CanvasGroup>();
        root->AddComponent<TestLayout>()->menuType = MenuType::NestQuestInfoScreen;
        return root;
    });
    Engine::Task<bool> opening = Open(MenuType::NestQuestInfoScreen);
    // No frame has run yet, so the lookup and the build happen inside the OpenScreen call itself.
    EXPECT_TRUE(blockedWhileBuilt);
    EXPECT_FALSE(ui->IsInputBlocked());  // the screen's own opening runs unblocked
    RunFor(0.6);
    EXPECT_TRUE(opening.Result());
}

TEST_F(LayoutFrameworkTest, OpenAndCloseTimelines) {
    Engine::Task<bool> opening = Open(kTasks);
    TestLayout* screen = LayoutOf(kTasks);
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->canvasGroup->blocksRaycasts);  // not yet on top

    Timeline open(world);
    open.Watch("home hidden", [&] { return home->HideCount() == 1; });
    open.Watch("back entry", [&] { return ui->ActiveMenu() == kTasks; });
    open.Watch("on top", [&] { return screen->canvas->sortingOrder == 40 && screen->canvasGroup->blocksRaycasts; });
    open.Watch("filled", [&] { return Behaviours()[kTasks].initCalls == 1; });
    open.Watch("fade begun", [&] { return screen->canvasGroup->alpha > 0; });
    open.Watch("opened", [&] { return opening.IsCompleted() && screen->canvasGroup->alpha >= 1.0f; });
    // Start polls once at time 0, so the watches must be added before it to catch what Open has
    // already done, such as hiding home.
    open.Start();
    open.Run(0.8);
    // A step may come up to three frames (about 0.023 s) late but not early, so steps 0.05 s apart
    // cannot be mistaken for each other. Three waits of 0.05 s and a fade of 0.25 s make 0.40 s.
    NavigationTest::ExpectTimeline(open, {{"home hidden", 0},
                                          {"back entry", 0.05},
                                          {"on top", 0.10},
                                          {"filled", 0.10},
                                          {"fade begun", 0.15},
                                          {"opened", 0.40}});
    EXPECT_TRUE(screen->canvasGroup->interactable);

    Engine::Tasks::Forget(screen->CloseScreen());
    Timeline close(world);
    close.Watch("entry removed", [&] { return ui->ActiveMenu() == MenuType::MainMenu; });
    close.Watch("home shown", [&] { return home->ShowCount() == 1; });
    close.Watch("transparent", [&] { return screen->canvasGroup->alpha <= 0.0f; });
    // The pointer can still be read after closing, since the object is made inactive and not
    // destroyed.
    close.Watch("closed", [&] { return !screen->gameObject()->ActiveSelf(); });
    close.Start();
    close.Run(0.8);
    // The entry goes at once and home returns 0.05 s later; the screen is transparent 0.25 s after
    // that and turns inactive another 0.10 s on.
    NavigationTest::ExpectTimeline(close, {{"entry removed", 0},
                                           {"home shown", 0.05},
                                           {"transparent", 0.30},
                                           {"closed", 0.40}});
    // A closed screen, still cached, never swallows touches.
    EXPECT_FALSE(screen->canvasGroup->blocksRaycasts);
    EXPECT_FALSE(screen->canvasGroup->interactable);
}

TEST_F(LayoutFrameworkTest, WaitsAreRealTimeAndTheFadeFollowsTheTimeScale) {
    Engine::Time::SetTimeScale(0.5f);
    Engine::Task<bool> opening = Open(kTasks);
    TestLayout* screen = LayoutOf(kTasks);
    Timeline open(world);
    open.Watch("back entry", [&] { return ui->ActiveMenu() == kTasks; });
    open.Watch("filled", [&] { return Behaviours()[kTasks].initCalls == 1; });
    open.Watch("opened", [&] { return opening.IsCompleted(); });
    open.Start();
    open.Run(1.0);
    // The three 50 ms waits stay 50 ms; the 0.25 s fade takes 0.5 s at half speed.
    NavigationTest::ExpectTimeline(open, {{"back entry", 0.05}, {"filled", 0.10}, {"opened", 0.65}});
    EXPECT_FLOAT_EQ(screen->canvasGroup->alpha, 1);
    // The scale is static state, so it is put back by hand. The checks above are EXPECTs, so a
    // failed one does not skip this line.
    Engine::Time::SetTimeScale(1);
}

TEST_F(LayoutFrameworkTest, OpeningGivesBackItsOwnBlockAndLeavesAnothers) {
    Engine::Task<bool> opening = Open(kTasks);
    EXPECT_FALSE(ui->IsInputBlocked());
    RunFor(0.6);
    EXPECT_TRUE(opening.Result());
    Engine::Tasks::Forget(LayoutOf(kTasks)->CloseScreen());
    RunFor(1.0);

    Manager::InputHold other("booster");
    ui->BlockInput(other);
    Engine::Task<bool> again = Open(kTasks);
    // The opening has already released its own hold here; input stays blocked only through the
    // booster's.
    EXPECT_TRUE(ui->IsInputBlocked());
    RunFor(0.6);
    EXPECT_TRUE(again.Result());
    EXPECT_TRUE(ui->IsInputBlocked());
    ui->UnBlockInput(other);
    EXPECT_FALSE(ui->IsInputBlocked());
}

TEST_F(LayoutFrameworkTest, EachScreenKeepsItsOwnCloseCallback) {
    std::vector<std::string> calls;
    TestLayout* lower = OpenFully(kTasks, [&] { calls.push_back("tasks"); });
    TestLayout* upper = OpenFully(kWheel, [&] { calls.push_back("wheel"); });
    Engine::Tasks::Forget(upper->CloseScreen());
    RunFor(0.6);
    Engine::Tasks::Forget(lower->CloseScreen());
    RunFor(0.6);
    // A single callback slot shared by the screens could not give this result, as the second
    // opening would replace the first one's callback.
    EXPECT_EQ(calls, (std::vector<std::string>{"wheel", "tasks"}));
    // Closing a screen opened without a callback shows home, as in OpenAndCloseTimelines; with
    // callbacks home stays hidden even after the last screen closes.
    EXPECT_EQ(home->ShowCount(), 0);
}

TEST_F(LayoutFrameworkTest, CloseButtonClosesOverGameplayAndGivesTheBoardBack) {
    // The entry beneath decides what the screen opens over: with Gameplay there, the grid and the
    // plate are held while it is open.
    Manager::BackAction gameplay(Engine::Action::Named(this, "Gameplay", [] {}), "Gameplay");
    ui->AddToBackButtonStack(gameplay, MenuType::Gameplay);
    TestLayout* screen = OpenFully(kTasks);
    EXPECT_FALSE(grid->IsClickEnabled());
    EXPECT_TRUE(plate->IsPlateBlocked());
    screen->closeButton->Press();
    RunFor(0.6);
    EXPECT_TRUE(grid->IsClickEnabled());
    EXPECT_FALSE(plate->IsPlateBlocked());
    EXPECT_EQ(ui->ActiveMenu(), MenuType::Gameplay);
}

TEST_F(LayoutFrameworkTest, MissingContentReportsFailureWithInputUnblocked) {
    // The capture must exist before Open, because the error is logged during that call.
    Engine::ScopedLogCapture log;
    Engine::Task<bool> opening = Open(MenuType::TournamentScreen);
    // SetUp does not register this id, so the lookup fails and the task completes without a single
    // frame.
    ASSERT_TRUE(opening.IsCompleted());
    EXPECT_FALSE(opening.Result());
    EXPECT_TRUE(log.Contains("OpenScreen menutype TournamentScreen error---->no content is registered under "
                             "'TournamentScreen'",
                             Engine::LogLevel::Error));
    EXPECT_FALSE(ui->IsInputBlocked());
}

TEST_F(LayoutFrameworkTest, FailedInitUndoesTheOpening) {
    Behaviours()[kTasks].initThrows = true;
    Engine::ScopedLogCapture log;
    Engine::Task<bool> opening = Open(kTasks);
    // The content is filled 0.10 s into the opening, so the throw falls well inside this run.
    RunFor(0.5);
    ASSERT_TRUE(opening.IsCompleted());
    EXPECT_FALSE(opening.Result());
    EXPECT_TRUE(log.Contains("OpenScreen menutype DailyTaskScreen error---->the screen's content did not load"));
    TestLayout* screen = LayoutOf(kTasks);
    EXPECT_FALSE(screen->gameObject()->ActiveSelf());
    EXPECT_FALSE(screen->canvasGroup->blocksRaycasts);
    // By the time of the throw the back entry was added and home was hidden; both are reversed,
    // and the inactive screen stays in the manager's map.
    EXPECT_TRUE(ui->backButtonNavigationStack().empty());
    EXPECT_EQ(home->ShowCount(), 1);
}

}  // namespace
