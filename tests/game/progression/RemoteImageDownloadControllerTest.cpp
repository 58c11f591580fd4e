/*
 * Runs the section image downloader for several player positions and checks which images it lists,
 * how often it tries a file and that the run comes to an end. Start places the player and sets the
 * last city, then Pass moves the world clock on until the work is over. The content cache is
 * shared by the whole process and is emptied before a test, since files left in it would shorten
 * the next list.
 */
#include "game/progression/backgrounds/RemoteImageDownloadController.h"
#include "platform/content/AddressableContent.h"
#include "tests/game/progression/ProgressionRig.h"

#include <gtest/gtest.h>

namespace {

using namespace ProgressionTest;
using Platform::Content::AddressableContent;

class RemoteImageDownloadControllerTest : public ProgressionRig {
protected:
    void SetUp() override {
        ProgressionRig::SetUp();
        AddressableContent::Instance().ClearCache();
    }
    RemoteImageDownloadController* Start(int completedLevels, int lastCity) {
        SetCompletedLevels(completedLevels);
        data->IsGamedataReady = true;
        auto* controller = Engine::GameObject::Create("RemoteImageDownloadController")->AddComponent<RemoteImageDownloadController>();
        // No world step comes between adding the component and this line, so the run that Pass
        // drives works with the test's city count.
        controller->newBackgroundCityCount = lastCity;
        return controller;
    }
};

TEST_F(RemoteImageDownloadControllerTest, ListsTheMissingSectionsFromTheCurrentOneToTheLastConfiguredCity) {
    // The next level in city 2's fourth section (section index 9), up to city 3.
    std::vector<std::string> expected = {"city_2_section_4", "city_2_section_5", "city_2_section_6"};
    for (int k = 1; k <= 6; ++k) expected.push_back("city_3_section_" + std::to_string(k));
    EXPECT_EQ(RemoteImageDownloadController::MissingImages(2, 4, 3), expected);
    // City 4 lies past the last configured city 3, so the range is empty.
    EXPECT_TRUE(RemoteImageDownloadController::MissingImages(4, 1, 3).empty());

    // 76 completed levels put the player where MissingImages(2, 4, 3) starts, so the run must list
    // the same nine files.
    auto* controller = Start(40 + 12 * 3, 3);  // section 9
    // The nine pauses alone take 45 s, which leaves 75 s for the files themselves.
    Pass(120);  // a few seconds per file and a pause of 5 s after each
    EXPECT_EQ(controller->cityBackgroundImageNamesToDownload, expected);
    EXPECT_TRUE(controller->AllImagesDownlaoded);
    // What is on the device is not listed again.
    EXPECT_TRUE(RemoteImageDownloadController::MissingImages(2, 4, 3).empty());
}

TEST_F(RemoteImageDownloadControllerTest, AFailingServerGetsTwoTriesPerFileAndNothingIsKept) {
    AddressableContent::Instance().SetOffline(true);
    auto* controller = Start(24, 1);  // section 4 of city 1: two files to fetch
    Pass(15);
    // The counter reads 2 after the first failure and 3 after the second, so a third try would
    // print 4.
    EXPECT_TRUE(log.Contains("File city_1_section_5 error downloading city_1_section_5 error:the download failed tryCount:2"));
    EXPECT_TRUE(log.Contains("File city_1_section_5 error downloading city_1_section_5 error:the download failed tryCount:3"));
    EXPECT_FALSE(log.Contains("tryCount:4"));
    Pass(15);
    // The flag says that the list has been worked through, not that the files arrived: it is set
    // although the image is missing.
    EXPECT_TRUE(controller->AllImagesDownlaoded);
    EXPECT_FALSE(RemoteImageDownloadController::HasSectionImage("city_1_section_5"));
    EXPECT_TRUE(log.Contains(RemoteImageDownloadController::kAllDoneLog));
}

TEST_F(RemoteImageDownloadControllerTest, ACityBeforeTheCurrentOneListsNothingButTheRunStillEnds) {
    auto* controller = Start(112 + 96 * 3, 2);  // city 5 is current
    Pass(1);
    EXPECT_TRUE(controller->cityBackgroundImageNamesToDownload.empty());
    EXPECT_TRUE(controller->AllImagesDownlaoded);
    EXPECT_TRUE(log.Contains("has 0 images to download from new server"));
}

}  // namespace
