// The word validity dictionary: loading a 150,000-word list and looking up 1,000,000 words
// (goals: load under 30 ms, a lookup under 100 ns, the set under 10 MB), beside the same
// lookups through libhunspell's English dictionary as a peer figure.
//
// The words are English: the upper-cased words of 3 to 9 letters of Debian's large American
// English list (/usr/share/dict/american-english-huge, package wamerican-huge; LEXORA_BENCH_WORDS
// names another file), the first 150,000 of them in the list's order; the rest of that list
// serves as misses. The queries are four hits for every miss, drawn with a fixed seed. The
// hunspell peer (packages libhunspell-dev and hunspell-en-us) answers the same queries, as the
// word list spells them (its own case, as ours answers in the game's upper case); a second row
// gives it the upper-cased words, which it checks by trying other cases (its slow path).

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/core/Strings.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/puzzle/dictionary/DictionaryInfoAsset.h"
#include "game/puzzle/dictionary/DictionaryManager.h"

#include "bench/support/PeerRatio.h"

#include <benchmark/benchmark.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#ifdef LEXORA_HAVE_HUNSPELL
#include <hunspell.hxx>
#endif

namespace {

constexpr size_t kListWords = 150'000;
constexpr size_t kQueries = 1'000'000;
constexpr const char* kDefaultWordFile = "/usr/share/dict/american-english-huge";
constexpr const char* kHunspellAff = "/usr/share/hunspell/en_US.aff";
constexpr const char* kHunspellDic = "/usr/share/hunspell/en_US.dic";

struct BenchData {
    std::string listText;              // the word list in the game's format
    std::vector<std::string> queries;         // UTF-8, upper case
    std::vector<std::string> queriesOwnCase;  // UTF-8, as the word file spells them, for hunspell
    // UTF-16, end to end in one buffer, as a formed word is at hand in the game: reading a
    // query costs no cache miss of its own.
    std::u16string queryUnits;
    std::vector<std::u16string_view> queries16;
    size_t hits = 0;
    std::string error;
};

const BenchData& Data() {
    static const BenchData data = [] {
        BenchData d;
        const char* path = std::getenv("LEXORA_BENCH_WORDS");
        std::ifstream in(path && *path ? path : kDefaultWordFile);
        if (!in) {
            d.error = "no word file (install wamerican-huge or set LEXORA_BENCH_WORDS)";
            return d;
        }
        std::vector<std::string> words, spelled;
        std::set<std::string> seen;
        for (std::string line; std::getline(in, line);) {
            if (line.size() < 3 || line.size() > 9) continue;
            bool letters = true;
            std::string upper = line;
            for (char& c : upper) {
                if (!std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) > 127)
                    letters = false;
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            if (letters && seen.insert(upper).second) {
                words.push_back(upper);
                spelled.push_back(line);
            }
        }
        if (words.size() <= kListWords) {
            d.error = "the word file has fewer than 150,000 usable words";
            return d;
        }
        for (size_t i = 0; i < kListWords; ++i) {
            if (i > 0) d.listText += '\n';
            d.listText += words[i];
        }
        std::mt19937 random(20261227);
        std::uniform_int_distribution<size_t> hit(0, kListWords - 1);
        std::uniform_int_distribution<size_t> miss(kListWords, words.size() - 1);
        std::uniform_int_distribution<int> kind(0, 4);
        d.queries.reserve(kQueries);
        d.queriesOwnCase.reserve(kQueries);
        for (size_t i = 0; i < kQueries; ++i) {
            bool isHit = kind(random) != 0;
            size_t at = isHit ? hit(random) : miss(random);
            d.queries.push_back(words[at]);
            d.queriesOwnCase.push_back(spelled[at]);
            d.hits += isHit;
        }
        for (const auto& q : d.queries) d.queryUnits += Engine::Strings::ToUtf16(q);
        d.queries16.reserve(kQueries);
        size_t at = 0;
        for (const auto& q : d.queries) {
            d.queries16.emplace_back(d.queryUnits.data() + at, q.size());
            at += q.size();
        }
        return d;
    }();
    return data;
}

bool Ready(benchmark::State& state) {
    if (Data().error.empty()) return true;
    state.SkipWithError(Data().error.c_str());
    return false;
}

size_t HeapInUse() { return mallinfo2().uordblks; }

// Cutting the text and filling the set, as a language's list is loaded when it is chosen.
void BM_WordListLoad(benchmark::State& state) {
    if (!Ready(state)) return;
    const std::string& text = Data().listText;
    size_t heapBytes = 0, setBytes = 0, count = 0;
    for (auto _ : state) {
        size_t before = HeapInUse();
        auto asset = std::make_unique<DictionaryInfoAsset>("bench", "unused");
        asset->AddWordsFromText(text);
        heapBytes = HeapInUse() - before;
        setBytes = asset->WordDict().MemoryBytes();
        count = asset->WordDict().Count();
        benchmark::DoNotOptimize(asset.get());
        state.PauseTiming();
        asset.reset();
        state.ResumeTiming();
    }
    state.counters["words"] = static_cast<double>(count);
    state.counters["set_MB"] = static_cast<double>(setBytes) / 1e6;
    state.counters["heap_MB"] = static_cast<double>(heapBytes) / 1e6;
}
BENCHMARK(BM_WordListLoad)->Unit(benchmark::kMillisecond);

// A second fill of a list already loaded (the language chosen again): nothing new is added.
void BM_WordListReload(benchmark::State& state) {
    if (!Ready(state)) return;
    DictionaryInfoAsset asset("bench", "unused");
    asset.AddWordsFromText(Data().listText);
    for (auto _ : state) asset.AddWordsFromText(Data().listText);
    state.counters["set_MB"] = static_cast<double>(asset.WordDict().MemoryBytes()) / 1e6;
}
BENCHMARK(BM_WordListReload)->Unit(benchmark::kMillisecond);

void ReportLookups(benchmark::State& state, size_t hits) {
    const auto lookups = static_cast<double>(kQueries) * static_cast<double>(state.iterations());
    // Seconds per lookup, shown with an SI prefix ("85n" is 85 ns).
    state.counters["per_lookup"] =
        benchmark::Counter(lookups, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hit_ratio"] = static_cast<double>(hits) / static_cast<double>(kQueries);
}

// The set itself.
void BM_WordLookup(benchmark::State& state) {
    if (!Ready(state)) return;
    DictionaryInfoAsset asset("bench", "unused");
    asset.AddWordsFromText(Data().listText);
    size_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (std::u16string_view word : Data().queries16) hits += asset.CheckIfWordPrefixIsValid(word);
        benchmark::DoNotOptimize(hits);
    }
    if (hits != Data().hits) state.SkipWithError("the set answered a query wrongly");
    ReportLookups(state, hits);
}
BENCHMARK(BM_WordLookup)->Unit(benchmark::kMillisecond);

// A manager for English over the bench's list, made active (it wakes and starts the load).
Engine::GameObject* MakeEnglishManager() {
    Engine::GameObject* object = Engine::GameObject::Create("DictionaryManager", nullptr, false);
    object->AddComponent<Lexora::DictionaryManager>()->dictionaryInfos = {
        {"en", std::make_shared<DictionaryInfoAsset>("English", "benchwords/en")}};
    object->SetActive(true);
    return object;
}

// Steps the world until the worker's load of the current list is in; false when it never is.
bool WaitForList(Engine::World& world) {
    auto loaded = [] {
        auto asset = Lexora::DictionaryManager::CurrentDictionaryInfoAsset();
        return asset && asset->Loaded();
    };
    for (int frame = 0; frame < 1000 && !loaded(); ++frame) {
        Engine::Tasks::WaitForWorkers();
        world.Step();
    }
    return loaded();
}

// A world with the list served from memory and a LocalizationManager on English.
template <typename Body>
void WithEnglishWorld(Body body) {
    int id = Engine::Resources::AddProvider(
        "benchwords/", [](std::string_view) -> std::optional<std::string> { return Data().listText; });
    {
        Engine::World world;
        Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>()->language =
            "en";
        body(world);
    }
    Engine::Resources::RemoveProvider(id);
}

// The game's own path: Lexora::DictionaryManager::CheckIfWordIsValid on the current language.
void BM_CheckIfWordIsValid(benchmark::State& state) {
    if (!Ready(state)) return;
    WithEnglishWorld([&](Engine::World& world) {
        MakeEnglishManager();
        // The list loads on a worker; the lookups start once it is in.
        if (!WaitForList(world)) state.SkipWithError("the list was not loaded");
        size_t hits = 0;
        for (auto _ : state) {
            hits = 0;
            for (std::u16string_view word : Data().queries16)
                hits += Lexora::DictionaryManager::CheckIfWordIsValid(word);
            benchmark::DoNotOptimize(hits);
        }
        if (hits != Data().hits) state.SkipWithError("the manager answered a query wrongly");
        ReportLookups(state, hits);
    });
}
BENCHMARK(BM_CheckIfWordIsValid)->Unit(benchmark::kMillisecond);

// Main-thread time of the manager's wake in the main scene: making the current language's list
// current. The worker's load is waited for outside the timed part.
void BM_DictionaryManagerWake(benchmark::State& state) {
    if (!Ready(state)) return;
    WithEnglishWorld([&](Engine::World& world) {
        for (auto _ : state) {
            Engine::GameObject* object = MakeEnglishManager();
            state.PauseTiming();
            if (!WaitForList(world)) state.SkipWithError("the list was not loaded");
            Engine::GameObject::Destroy(object);
            world.Step();
            state.ResumeTiming();
        }
    });
}
// A fixed count: the timed part is short, the untimed wait for the worker is not.
BENCHMARK(BM_DictionaryManagerWake)->Iterations(40)->Unit(benchmark::kMillisecond);

#ifdef LEXORA_HAVE_HUNSPELL
std::unique_ptr<Hunspell> MakeHunspell(benchmark::State& state) {
    std::ifstream aff(kHunspellAff), dic(kHunspellDic);
    if (!aff || !dic) {
        state.SkipWithError("no English hunspell dictionary (install hunspell-en-us)");
        return nullptr;
    }
    return std::make_unique<Hunspell>(kHunspellAff, kHunspellDic);
}

// The peer: loading hunspell's English dictionary (its own format, about 50,000 stems with
// affix rules).
void BM_HunspellLoad(benchmark::State& state) {
    for (auto _ : state) {
        size_t before = HeapInUse();
        auto hunspell = MakeHunspell(state);
        if (!hunspell) return;
        state.counters["heap_MB"] = static_cast<double>(HeapInUse() - before) / 1e6;
        benchmark::DoNotOptimize(hunspell.get());
    }
}
BENCHMARK(BM_HunspellLoad)->Unit(benchmark::kMillisecond);

// The peer: the same queries through hunspell's spell check (which also accepts forms the
// list does not hold, so its hit ratio differs), spelled as in the word list.
void HunspellLookups(benchmark::State& state, const std::vector<std::string>& queries) {
    if (!Ready(state)) return;
    auto hunspell = MakeHunspell(state);
    if (!hunspell) return;
    size_t hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (const std::string& word : queries) hits += hunspell->spell(word) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    ReportLookups(state, hits);
}

void BM_HunspellLookup(benchmark::State& state) { HunspellLookups(state, Data().queriesOwnCase); }
BENCHMARK(BM_HunspellLookup)->Unit(benchmark::kMillisecond);

// The same queries upper-cased, as the game holds its words: hunspell's slow path, kept to show
// how much the case costs it, not as the peer figure.
void BM_HunspellLookupUpperCase(benchmark::State& state) { HunspellLookups(state, Data().queries); }
BENCHMARK(BM_HunspellLookupUpperCase)->Unit(benchmark::kMillisecond);

const bool kPeers = Bench::AddPeer("BM_WordListLoad", "BM_HunspellLoad", "loading the dictionary") &&
                    Bench::AddPeer("BM_WordLookup", "BM_HunspellLookup", "lookups, each in its list's own case") &&
                    Bench::AddPeer("BM_WordLookup", "BM_HunspellLookupUpperCase",
                                   "lookups, hunspell given upper case (its slow path)");
#endif

}  // namespace
