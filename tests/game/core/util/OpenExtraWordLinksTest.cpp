#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/composition/Wiring.h"
#include "game/core/util/OpenExtraWordLinks.h"
#include "game/telemetry/analytics/FirebaseEventController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using Engine::GameObject;
using Engine::Vector2;

struct FakeDictionary : Util::IExtraWordDictionary {
    bool meanings = true;
    std::vector<std::vector<std::u16string>> opened;
    bool HasMeaningProvider() const override { return meanings; }
    void OpenDictionaryScreen(std::vector<std::u16string> words) override { opened.push_back(std::move(words)); }
};

class OpenExtraWordLinksTest : public ::testing::Test {
protected:
    void SetUp() override {
        Game::WireModules();
        GameObject* canvas = GameObject::CreateWith<Engine::RectTransform>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        GameObject* words = GameObject::CreateWith<Engine::RectTransform>("ExtraWords", canvas);
        static_cast<Engine::RectTransform*>(words->transform())->SetSizeDelta({800, 200});
        text = words->AddComponent<Engine::Text>();
        text->SetText("<link=KEDİ>KEDİ</link>   <link=EV>EV</link>");
        links = words->AddComponent<Util::OpenExtraWordLinks>();
        Util::OpenExtraWordLinks::SetDictionary(&dictionary);
        world.Step();
    }
    void TearDown() override { Util::OpenExtraWordLinks::SetDictionary(nullptr); }

    // The screen point at the middle of a character's box.
    Vector2 CharacterCentre(int index) const {
        auto corners = text->GetCharacterWorldCorners(index);
        return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    void Tap(Vector2 at) {
        Engine::PointerEventData data;
        data.position = at;
        links->OnPointerClick(data);
    }

    Engine::World world;
    Engine::Text* text = nullptr;
    Util::OpenExtraWordLinks* links = nullptr;
    FakeDictionary dictionary;
    Engine::ScopedLogCapture log;
};

TEST_F(OpenExtraWordLinksTest, TapOnAWordOpensTheDictionaryOnThatWord) {
    Tap(CharacterCentre(8));  // the "V" of EV
    ASSERT_EQ(dictionary.opened.size(), 1u);
    EXPECT_EQ(dictionary.opened[0], std::vector<std::u16string>{u"EV"});
    Tap(CharacterCentre(1));
    ASSERT_EQ(dictionary.opened.size(), 2u);
    EXPECT_EQ(dictionary.opened[1], std::vector<std::u16string>{u"KEDİ"});
    // The analytics is not up in this test, so the events wait for it.
    EXPECT_EQ((std::vector<std::string>{"c_dictionary_extra", "c_dictionary_extra"}),
              FirebaseEventController::ListWillSendFirebaseEvent());
}

TEST_F(OpenExtraWordLinksTest, TapOutsideEveryLinkLogsAndOpensNothing) {
    Tap(CharacterCentre(5));  // a blank between the two words
    EXPECT_TRUE(dictionary.opened.empty());
    EXPECT_TRUE(log.Contains("-1 degeri "));
    EXPECT_TRUE(FirebaseEventController::ListWillSendFirebaseEvent().empty());
}

TEST_F(OpenExtraWordLinksTest, LanguageWithoutMeaningsIgnoresTaps) {
    dictionary.meanings = false;
    Tap(CharacterCentre(8));
    Util::OpenExtraWordLinks::SetDictionary(nullptr);
    Tap(CharacterCentre(8));
    EXPECT_TRUE(dictionary.opened.empty());
    EXPECT_FALSE(log.Contains("degeri"));
}

}  // namespace
