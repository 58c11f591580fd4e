/*
 * Checks the lists that block ads on particular devices, one by device model and one by memory
 * range, both given to the helper as getters that return JSON text. The table test sets up a
 * device, arms the helper with both lists and asks about networks, types and indexes. The other
 * test watches when the getter is read and when its answer is kept.
 */
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/DeviceInfo.h"
#include "game/ads/core/AdBlockHelper.h"

#include <gtest/gtest.h>

#include <string>

namespace {
using Tarvo::Ads::Core::AdBlockHelper;

struct Query {
    const char* network;
    const char* type;
    // Picks one unit within a type: a rewarded_2 entry blocks index 2 but not 0 or 1, while an all
    // entry under rewarded blocks 0 and 3 alike.
    int index;
    bool blocked;
};

TEST(AdBlockHelperTest, DeviceAndMemoryListsBlockByNetworkTypeAndIndex) {
    struct Case {
        const char* name;
        std::string model;
        int memory;
        std::string devices, rams;
        std::vector<Query> queries;
    };
    // Network names match in any case, but model names must match exactly apart from surrounding
    // spaces. A range includes its upper end: 0-2048 blocks 2048 and not 2049. An inverted range
    // such as 3000-1000 does not block 1500, and unreadable or empty text blocks nothing.
    const Case cases[] = {
        {"listed model, MAX interstitials", "Pixel 7", 8000, R"({"Applovin": {"inter": "Galaxy A10, Pixel 7"}})", "",
         {{"applovin", "inter", 0, true}, {"applovin", "banner", 0, false}, {"applovin", "rewarded", 0, false}, {"admob", "inter", 0, false}}},
        {"model differs in case", "pixel 7", 8000, R"({"applovin": {"inter": "Pixel 7"}})", "", {{"applovin", "inter", 0, false}}},
        {"network-wide model list", "Pixel 7", 8000, R"({"AmazonAPS": {"all": " Pixel 7 ,,"}})", "",
         {{"amazonaps", "banner", 0, true}, {"AMAZONAPS", "all", 0, true}}},
        {"rewarded memory up to 2048, at 2048", "X", 2048, "", R"({"admob": {"rewarded": {"all": ["0-2048"]}}})",
         {{"admob", "rewarded", 0, true}, {"admob", "rewarded", 3, true}, {"admob", "inter", 0, false}}},
        {"rewarded memory up to 2048, at 2049", "X", 2049, "", R"({"admob": {"rewarded": {"all": ["0-2048"]}}})",
         {{"admob", "rewarded", 0, false}}},
        {"only the second backfill unit", "X", 2500, "", R"({"admob": {"rewarded": {"rewarded_2": ["0-3000"]}}})",
         {{"admob", "rewarded", 2, true}, {"admob", "rewarded", 1, false}, {"admob", "rewarded", 0, false}}},
        {"inverted and spaced ranges", "X", 1500, "", R"({"admob": {"all": ["3000-1000"], "banner": [" 1000 - 2000 "]}})",
         {{"admob", "banner", 0, true}, {"admob", "inter", 0, false}}},
        {"type all only meets the network-wide lists", "X", 1500, "", R"({"admob": {"banner": ["0-9999"], "all": []}})",
         {{"admob", "all", 0, false}}},
        {"malformed list", "X", 1500, "{not json", "", {{"admob", "banner", 0, false}}},
        {"empty lists", "X", 1500, "", "", {{"admob", "banner", 0, false}}},
    };
    for (const Case& c : cases) {
        Engine::World world;
        Engine::ScopedLogCapture log;
        Engine::DeviceInfo::Override({.deviceModel = c.model, .systemMemorySize = c.memory});
        // Holds in the later rounds too, so the lists armed in one case do not outlast its world.
        EXPECT_FALSE(AdBlockHelper::IsAdTypeBlocked("admob", "all", 0)) << c.name << ": not armed yet";
        // The getters own copies of the text, so they stay valid however late the helper calls
        // them.
        std::string devices = c.devices, rams = c.rams;
        AdBlockHelper::Init([devices] { return devices; }, [rams] { return rams; }, nullptr);
        for (const Query& q : c.queries) {
            EXPECT_EQ(AdBlockHelper::IsAdTypeBlocked(q.network, q.type, q.index), q.blocked)
                << c.name << ": " << q.network << " " << q.type << " " << q.index;
        }
    }
}

TEST(AdBlockHelperTest, AnEmptyListIsReadAgainUntilItArrivesAndThenKept) {
    Engine::World world;
    Engine::DeviceInfo::Override({.deviceModel = "Pixel 7", .systemMemorySize = 4000});
    std::string remote;
    int reads = 0;
    // The getter captures by reference, so the test can change the remote answer between queries
    // and count the reads.
    AdBlockHelper::Init([&] { ++reads; return remote; }, [] { return std::string(); }, nullptr);
    EXPECT_FALSE(AdBlockHelper::IsAdTypeBlocked("admob", "banner", 0));
    remote = R"({"admob": {"banner": "Pixel 7"}})";
    EXPECT_TRUE(AdBlockHelper::IsAdTypeBlocked("admob", "banner", 0));
    remote = "";
    EXPECT_TRUE(AdBlockHelper::IsAdTypeBlocked("admob", "banner", 0));  // kept for the run
    // One read met the empty text and one found the list. Another read after that would have seen
    // the emptied text and lifted the block.
    EXPECT_EQ(reads, 2);
}

}  // namespace
