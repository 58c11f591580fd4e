/*
 * Exercises catalogue and settings parsing first, then a content system working on real folders.
 * The downloads advance only as the test steps the world, so progress can be checked at exact
 * frames: at 6000 bytes a second and 60 frames a second, a 1000-byte file takes ten. The fixture's
 * folders play the server and the cache, and a finished download is the step that makes a key
 * loadable as a sprite. Handles stay open until they are released, whether their download
 * succeeded or failed.
 */
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "platform/content/AddressableContent.h"
#include "platform/content/ContentManifest.h"
#include "platform/content/ContentSettings.h"
#include "tests/platform/content/ContentFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

using namespace Platform::Content;

namespace {

TEST(ContentManifest, ReadsEntriesAndRejectsBadCatalogues) {
    ContentManifestParseResult good = ParseContentManifest(R"({"entries": [{"key": "a", "file": "a.png", "size": 10},
                                             {"key": "b", "file": "sub/b.png", "size": 0}]})");
    ASSERT_TRUE(good.manifest) << good.error;
    ASSERT_NE(good.manifest->Find("b"), nullptr);
    EXPECT_EQ(good.manifest->Find("b")->file, "sub/b.png");
    EXPECT_EQ(good.manifest->Find("a")->size, 10);
    EXPECT_EQ(good.manifest->Find("c"), nullptr);

    // Other members, nested values among them, are ignored; a member named twice keeps its
    // last value, as in a parsed document.
    ContentManifestParseResult extra = ParseContentManifest(R"({"version": {"n": [1, {"key": "x"}]},
        "entries": [{"key": "x", "file": "x.png", "size": 1}],
        "entries": [{"key": "a", "note": {"key": "b", "size": -1}, "file": "a.png", "size": 3, "key": "z"}]})");
    // The second "entries" replaces the first, so "x" is gone and one entry is left. Inside it the
    // later key "z" wins over "a", and the key and the size of -1 nested in "note" must not leak
    // into the entry.
    ASSERT_TRUE(extra.manifest) << extra.error;
    ASSERT_EQ(extra.manifest->entries.size(), 1u);
    ASSERT_NE(extra.manifest->Find("z"), nullptr);
    EXPECT_EQ(extra.manifest->Find("z")->size, 3);

    struct Case {
        const char* what;
        const char* json;
    };
    // The climbing path goes down one folder and up two, ending one above the content folder, so
    // looking only for a leading ".." would miss it. The large size is 2^64 - 1, which no signed
    // 64-bit integer can hold.
    for (Case c : {Case{"not JSON", "{"}, Case{"no entries", R"({"keys": []})"},
                   Case{"an entry that is no object", R"({"entries": [3]})"},
                   Case{"no key", R"({"entries": [{"file": "a.png", "size": 1}]})"},
                   Case{"empty file", R"({"entries": [{"key": "a", "file": "", "size": 1}]})"},
                   Case{"absolute file", R"({"entries": [{"key": "a", "file": "/etc/passwd", "size": 1}]})"},
                   Case{"climbing file", R"({"entries": [{"key": "a", "file": "x/../../a.png", "size": 1}]})"},
                   Case{"negative size", R"({"entries": [{"key": "a", "file": "a.png", "size": -1}]})"},
                   Case{"fractional size", R"({"entries": [{"key": "a", "file": "a.png", "size": 1.5}]})"},
                   Case{"key twice", R"({"entries": [{"key": "a", "file": "a.png", "size": 1},
                                                    {"key": "a", "file": "b.png", "size": 1}]})"},
                   Case{"entries no list", R"({"entries": {"key": "a", "file": "a.png", "size": 1}})"},
                   Case{"a later entries that is no list", R"({"entries": [], "entries": 3})"},
                   Case{"a size that is an object", R"({"entries": [{"key": "a", "file": "a.png", "size": {}}]})"},
                   Case{"a key replaced by a number", R"({"entries": [{"key": "a", "file": "a.png", "size": 1, "key": 5}]})"},
                   Case{"a bad second entry", R"({"entries": [{"key": "a", "file": "a.png", "size": 1}, [1]]})"},
                   Case{"too large a size", R"({"entries": [{"key": "a", "file": "a.png", "size": 18446744073709551615}]})"},
                   Case{"cut short", R"({"entries": [{"key": "a", "file": "a.png", "size": 1})"}}) {
        // One bad entry rejects the whole catalogue: in "a bad second entry" the first entry is
        // fine and still no manifest is returned. A refusal must also carry an error text.
        ContentManifestParseResult parsed = ParseContentManifest(c.json);
        EXPECT_FALSE(parsed.manifest) << c.what;
        EXPECT_FALSE(parsed.error.empty()) << c.what;
    }
}

TEST(ContentSettings, FileValuesReplaceTheDefaultsAndBadValuesAreErrors) {
    ContentSettingsParseResult parsed = ParseContentSettings(R"({"contentFolder": "X", "bytesPerSecond": 500})");
    ASSERT_TRUE(parsed.settings) << parsed.error;
    EXPECT_EQ(parsed.settings->contentFolder, "X");
    // A member left out of the file keeps the value of a default-constructed ContentSettings.
    EXPECT_EQ(parsed.settings->cacheFolder, ContentSettings{}.cacheFolder);
    EXPECT_DOUBLE_EQ(parsed.settings->bytesPerSecond, 500);
    for (const char* bad : {R"([])", R"({"contentFolder": 3})", R"({"cacheFolder": ""})", R"({"bytesPerSecond": 0})",
                            R"({"bytesPerSecond": "fast"})"}) {
        EXPECT_FALSE(ParseContentSettings(bad).settings) << bad;
    }

    // Environment variables belong to the whole process, so they are unset right after the call,
    // ahead of the checks, and later tests do not pick them up.
    setenv("LEXORA_CONTENT_DIR", "/srv/content", 1);
    setenv("LEXORA_CONTENT_BYTES_PER_SECOND", "not a number", 1);
    ContentSettings env = ApplyContentEnvironment({});
    unsetenv("LEXORA_CONTENT_DIR");
    unsetenv("LEXORA_CONTENT_BYTES_PER_SECOND");
    EXPECT_EQ(env.contentFolder, "/srv/content");
    EXPECT_DOUBLE_EQ(env.bytesPerSecond, ContentSettings{}.bytesPerSecond) << "a bad speed is ignored";
}

// Gives a test three catalogue keys: "small" and "second" with files of 1000 bytes, and "ghost",
// which is listed with 500 bytes but has no file on the server side.
class AddressableContentTest : public ::testing::Test {
protected:
    // 6000 bytes a second: 100 bytes in each 1/60 s frame.
    AddressableContentTest()
        : folders_({{"small", 1000}, {"second", 1000}, {"ghost", 500, "", false}}), content_(folders_.Install()) {}

    // Steps the world until the task completes, with 600 as the limit. A failed task throws from
    // Result(), which is what lets EXPECT_THROW wrap a call to Await.
    template <typename T>
    T Await(Engine::Task<T> task) {
        world_.StepUntil([&] { return task.IsCompleted(); }, 600);
        return task.Result();
    }

    // The order of these members matters. Install() puts the content system into the current
    // world, so the world has to exist first, and content_ is initialised by a call on folders_,
    // so the folders come before it. They are destroyed in reverse: the folders are removed while
    // the world still stands.
    Engine::World world_;
    TestContent::ContentFolders folders_;
    AddressableContent& content_;
};

TEST_F(AddressableContentTest, DownloadsAtTheSimulatedSpeedIntoTheCacheAndLoadsTheSprite) {
    EXPECT_EQ(Await(content_.GetDownloadSizeAsync("small")), 1000);
    // Loading does not start a download by itself; a key that is known but not cached fails.
    EXPECT_THROW(Await(content_.LoadSpriteAsync("small")), ContentDownloadError) << "not downloaded yet";

    DownloadHandle op = content_.DownloadDependenciesAsync("small");
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(content_.OpenHandles(), 1);
    // Five frames of 100 bytes give 500 of 1000, hence 0.5. The key does not count as cached at
    // that point, since a partial file must not be taken for a whole one.
    world_.StepFrames(5);
    EXPECT_FLOAT_EQ(op->GetDownloadStatus().Percent(), 0.5f);
    EXPECT_EQ(op->GetDownloadStatus().downloadedBytes, 500);
    EXPECT_FALSE(content_.IsCached("small"));
    world_.StepFrames(5);
    ASSERT_TRUE(op->IsDone());
    EXPECT_EQ(op->Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(op->OperationException(), nullptr);
    EXPECT_TRUE(content_.IsCached("small"));
    EXPECT_EQ(Await(content_.GetDownloadSizeAsync("small")), 0) << "nothing left to download";

    std::string sprite = Await(content_.LoadSpriteAsync("small"));
    EXPECT_EQ(sprite, "Content/small");
    // The sprite is a resource path without an extension; Locate tries the given extension and has
    // to end up in the cache folder.
    std::string file = Engine::Resources::Locate(sprite, {".png"});
    EXPECT_EQ(std::filesystem::path(file), folders_.CacheFolder() / "small.png")
        << "the renderer finds the cached file";

    content_.Release(op);
    content_.Release(op);
    // Without the guard against a second release the count would drop to -1.
    EXPECT_EQ(content_.OpenHandles(), 0) << "a second release changes nothing";
    EXPECT_FALSE(op->IsValid());
    EXPECT_EQ(content_.DownloadsStarted("small"), 1);
}

TEST_F(AddressableContentTest, UnknownKeysMissingFilesInjectedFailuresAndNoNetworkFail) {
    EXPECT_THROW(Await(content_.GetDownloadSizeAsync("nope")), InvalidKeyError);
    EXPECT_THROW(Await(content_.LoadSpriteAsync("nope")), InvalidKeyError);

    // An unknown key gives back a handle that has already failed, without a frame being stepped,
    // whereas the size and sprite calls above throw.
    DownloadHandle unknown = content_.DownloadDependenciesAsync("nope");
    EXPECT_EQ(unknown->Status(), AsyncOperationStatus::Failed);

    DownloadHandle ghost = content_.DownloadDependenciesAsync("ghost");
    // 500 bytes need five frames, so six leave one to spare.
    world_.StepFrames(6);
    ASSERT_EQ(ghost->Status(), AsyncOperationStatus::Failed) << "the server has no file for it";
    EXPECT_THROW(std::rethrow_exception(ghost->OperationException()), ContentDownloadError);

    // 0.3 of 1000 bytes is 300, reached in the third frame: after two frames (200 bytes) the
    // download is still running, and one more makes it fail with its progress left at 0.3.
    content_.FailNextDownload("small", 0.3f, "bad gateway");
    DownloadHandle failing = content_.DownloadDependenciesAsync("small");
    world_.StepFrames(2);
    EXPECT_FALSE(failing->IsDone());
    world_.StepFrames(1);
    ASSERT_EQ(failing->Status(), AsyncOperationStatus::Failed);
    EXPECT_FLOAT_EQ(failing->GetDownloadStatus().Percent(), 0.3f);
    try {
        std::rethrow_exception(failing->OperationException());
    } catch (const ContentDownloadError& e) {
        EXPECT_NE(std::string(e.what()).find("bad gateway"), std::string::npos);
    }
    EXPECT_FALSE(content_.IsCached("small"));

    DownloadHandle retry = content_.DownloadDependenciesAsync("small");
    world_.StepFrames(10);
    EXPECT_EQ(retry->Status(), AsyncOperationStatus::Succeeded) << "the failure was for the next download only";

    // Two frames bring 200 of the 1000 bytes. The size query below still answers 1000, because
    // bytes of an unfinished download are not subtracted.
    DownloadHandle running = content_.DownloadDependenciesAsync("second");
    world_.StepFrames(2);
    content_.SetOffline(true);
    EXPECT_EQ(Await(content_.GetDownloadSizeAsync("second")), 1000) << "the catalogue is local";
    world_.Step();
    EXPECT_EQ(running->Status(), AsyncOperationStatus::Failed) << "a running download fails when the network goes";
    content_.SetOffline(false);
    for (const DownloadHandle& op : {unknown, ghost, failing, retry, running}) content_.Release(op);
    EXPECT_EQ(content_.OpenHandles(), 0);
    // Counts starts, not successes: the unknown key, "ghost", the injected failure, the retry and
    // the interrupted download.
    EXPECT_EQ(content_.DownloadsStarted(), 5);
}

// Builds the content system directly instead of through the fixture, because both folders have to
// be absent. A missing catalogue is not an exception here: construction goes through, and it shows
// up as an empty manifest, a log line and downloads that fail at once.
TEST(AddressableContentCatalogue, AMissingOrDamagedCatalogueLeavesNoKeysAndSaysWhy) {
    Engine::World world;
    ContentSettings settings;
    settings.contentFolder = "/nonexistent/content";
    settings.cacheFolder = "/nonexistent/cache";
    // Opened before the content system is built, so a message logged during construction is
    // captured too.
    Engine::ScopedLogCapture log;
    AddressableContent content(settings);
    EXPECT_TRUE(content.Manifest().entries.empty());
    EXPECT_TRUE(log.Sink().Contains("catalog.json is missing"));
    EXPECT_EQ(content.DownloadDependenciesAsync("any")->Status(), AsyncOperationStatus::Failed);
}

// A key cached before in another format leaves no file behind that the renderer, reading the
// key's resource path, would take before the new one.
TEST_F(AddressableContentTest, ADownloadReplacesTheKeysFileOfAnotherFormat) {
    // The fixture creates only the server folder, so the cache folder has to be made before the
    // old files can be written into it.
    std::filesystem::create_directories(folders_.CacheFolder());
    { std::ofstream(folders_.CacheFolder() / "small.svg") << "<svg/>"; }
    { std::ofstream(folders_.CacheFolder() / "smaller.svg") << "<svg/>"; }
    DownloadHandle op = content_.DownloadDependenciesAsync("small");
    // Ten frames are enough for 1000 bytes; two are spare.
    world_.StepFrames(12);
    ASSERT_TRUE(op->IsDone());
    EXPECT_EQ(op->Status(), AsyncOperationStatus::Succeeded);
    // ".svg" is listed first, so a leftover small.svg could be found in place of the new file.
    EXPECT_EQ(std::filesystem::path(Engine::Resources::Locate("Content/small", {".svg", ".png"})), folders_.CacheFolder() / "small.png");
    EXPECT_FALSE(std::filesystem::exists(folders_.CacheFolder() / "small.svg"));
    // "smaller" begins with "small", so a clean-up that matched by prefix would delete this file
    // as well.
    EXPECT_TRUE(std::filesystem::exists(folders_.CacheFolder() / "smaller.svg")) << "another key's file stays";
    content_.Release(op);
}

}  // namespace
