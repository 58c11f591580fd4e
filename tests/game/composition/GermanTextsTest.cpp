// German, whose long compound words overrun narrow boxes, on the settings and the welcome gift
// at a phone's and a tablet's shape: no label breaks a word in the middle (a word too long for
// its box shrinks instead) and no label runs past its box. The frames are kept to be looked at.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/screens/home/MainScreenManager.h"
#include "game/screens/onetime/OneTimeGiftScreens.h"
#include "game/screens/settings/SettingsScreenManager.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/StartGame.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/Offline.h"
#include "tests/support/VisibleLabels.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using CompositionTest::Shape;

using Manager::MainScreenManager;

// Basic Latin letters plus U+00C0 to U+024F, which takes in ä, ö, ü and ß. Spaces, digits and
// hyphens are not letters, so a line that ends in one of them counts as a proper break.
bool IsLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F); }

// Walks up the parents and puts each name in front, giving a path such as "Root/Panel/Label" that
// tells labels with the same name apart in a failure message.
std::string PathOf(const Engine::GameObject* object) {
    std::string path = object->Name();
    for (Engine::Transform* up = object->transform()->Parent(); up; up = up->Parent()) path = up->gameObject()->Name() + "/" + path;
    return path;
}

// Every visible label: no line ends inside a word, and the text lies within the label's box.
void ExpectWholeWordsInsideTheirBoxes(Engine::World& world, const std::string& where) {
    for (Engine::Text* label : TestSupport::VisibleLabels(world)) {
        const Engine::TextLayout& layout = label->GetTextInfo();
        // Written as l + 1 < size because size() - 1 would wrap around to a huge number for a
        // label with no lines.
        for (size_t l = 0; l + 1 < layout.lines.size(); ++l) {
            const Engine::LineInfo& line = layout.lines[l];
            const Engine::LineInfo& next = layout.lines[l + 1];
            // An empty line has no last or first character to compare, and its index below would
            // point outside the line.
            if (line.characterCount == 0 || next.characterCount == 0) continue;
            const char32_t last = layout.characters[static_cast<size_t>(line.firstCharacterIndex + line.characterCount - 1)].codePoint;
            const char32_t first = layout.characters[static_cast<size_t>(next.firstCharacterIndex)].codePoint;
            // Letters on both sides of the break mean a split word: "Einstel" then "lungen" fails,
            // "Spiel-" then "ende" passes.
            if (IsLetter(last) && IsLetter(first))
                ADD_FAILURE() << where << ": " << PathOf(label->gameObject()) << " breaks a word: \"" << label->GetText() << "\"";
        }
        const auto* rect = static_cast<const Engine::RectTransform*>(label->transform());
        // Only wrapping labels are held to their width, with half a unit of slack for rounding: in
        // a box 200 wide, 200.4 passes and 200.6 fails.
        if (label->wordWrapping && layout.width > rect->rect().width + 0.5f)
            ADD_FAILURE() << where << ": " << PathOf(label->gameObject()) << " is " << layout.width << " wide in a box of "
                          << rect->rect().width << ": \"" << label->GetText() << "\"";
    }
}

class GermanTextsTest : public CompositionTest::RestartableGameTest {
protected:
    void Start(int width, int height) { ASSERT_TRUE(CompositionTest::StartTheGame(world, "de", 7, width, height)); }
};

TEST_F(GermanTextsTest, TheSettingsAndTheWelcomeGiftKeepWholeWordsInsideTheirBoxes) {
    for (Shape shape : {Shape{720, 1280}, Shape{1536, 2048}}) {
        const std::string name = CompositionTest::ShapeName(shape);
        // The messages name only the screen, so the trace adds the shape to each failure.
        SCOPED_TRACE(name);
        Start(shape.width, shape.height);
        // Looked up anew after each start, so no pointer from the previous shape's game is used.
        MainScreenManager* home = MainScreenManager::instance().Get();
        ASSERT_TRUE(home && home->settingsButton);
        home->settingsButton->Press();
        world->StepFor(1.5);
        auto* settings = ScreenManager::SettingsScreenManager::instance().Get();
        ASSERT_TRUE(settings);
        ExpectWholeWordsInsideTheirBoxes(*world, "settings");
        TestSupport::CheckLayoutAndKeepFrame(*world, "german-settings-" + name);
        settings->closeButton->Press();
        // The label check covers the whole world, so the settings get time to close before the
        // next screen is measured.
        world->StepFor(1.5);

        auto welcome = WelcomeGiftScreenManager::instance();
        ASSERT_TRUE(welcome);
        welcome->OpenScreen();
        world->StepFor(2.0);
        ExpectWholeWordsInsideTheirBoxes(*world, "welcome gift");
        TestSupport::CheckLayoutAndKeepFrame(*world, "german-welcome-gift-" + name);
    }
}

}  // namespace
