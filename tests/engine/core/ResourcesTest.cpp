#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "tests/support/ScratchDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
using namespace Engine;
namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = Resources::Root();
        dir_ = TestSupport::ScratchDir("res-");
        fs::create_directories(dir_ / "en");
        std::ofstream(dir_ / "en" / "translations.txt") << "hello";
        Resources::SetRoot(dir_.string());
    }
    void TearDown() override {
        Resources::SetRoot(previous_);
        fs::remove_all(dir_);
    }
    std::string previous_;
    fs::path dir_;
};

TEST_F(ResourcesTest, LoadsByPathWithOrWithoutExtension) {
    EXPECT_EQ(Resources::LoadText("en/translations").value_or(""), "hello");
    EXPECT_EQ(Resources::LoadText("en/translations.txt").value_or(""), "hello");
    EXPECT_FALSE(Resources::LoadText("en/missing"));
    EXPECT_FALSE(Resources::LoadText("../etc/passwd")) << "paths cannot leave the asset folder";
}

TEST_F(ResourcesTest, ProvidersAnswerBeforeFiles) {
    int id = Resources::AddProvider("pack/", [](std::string_view p) -> std::optional<std::string> {
        if (p == "pack/a") return "packed";
        return std::nullopt;
    });
    EXPECT_EQ(Resources::LoadText("pack/a").value_or(""), "packed");
    EXPECT_FALSE(Resources::LoadText("pack/b"));
    Resources::RemoveProvider(id);
    EXPECT_FALSE(Resources::LoadText("pack/a"));
}

TEST(ContentRegistry, BuildsRegisteredContentAndReportsMissingKeys) {
    World world;
    ScopedLogCapture capture;
    ContentRegistry::Register("ShopScreen", [](GameObject* parent) { return GameObject::Create("ShopScreen", parent); });
    auto* parent = GameObject::Create("Canvas");
    auto* shop = ContentRegistry::Instantiate("ShopScreen", parent);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->Parent(), parent);
    EXPECT_EQ(ContentRegistry::Instantiate("Nope"), nullptr);
    EXPECT_TRUE(capture.Contains("Nope", LogLevel::Error));
    ContentRegistry::Register("Broken", [](GameObject*) -> GameObject* { throw std::runtime_error("bad layout"); });
    EXPECT_EQ(ContentRegistry::Instantiate("Broken"), nullptr);
    EXPECT_TRUE(capture.Contains("bad layout", LogLevel::Error));
    ContentRegistry::Clear();
}

}  // namespace
