/*
 * Pins down how records declared with LEXORA_RECORD become JSON, are read back and print as text.
 * Most JSON tests fill a note, pass it through Write or Read and compare exact text, so member
 * order, number forms and null handling are part of the contract. Settings are normally passed in
 * explicitly; the test of ToJson changes the shared defaults instead and has to set them again
 * before it ends.
 */
#include "tests/game/backend/SampleService.h"

#include <gtest/gtest.h>

using namespace Backend::Model;
using Backend::Client::ArgumentNullException;
using Tarvo::BSampleApi::Model::Note;

namespace {

// Records of the shapes the service records use for the text-form examples.
struct DateRange {
    LEXORA_RECORD(DateRange, (DateTime, Start, Required), (DateTime, End, Required))
};
// The member DateRange has the same name as its type, so the type is written as ::DateRange to
// reach the struct above instead of the member.
struct Event {
    LEXORA_ENUM(DayOfWeekEnum, MONDAY, TUESDAY)
    LEXORA_RECORD(Event, (DayOfWeekEnum, DayOfWeek, Required), (Ptr<::DateRange>, DateRange, Required))
};
struct EventInfo {
    LEXORA_RECORD(EventInfo, (bool, Active, Required), (Ptr<Event>, EventData, Required))
};
// Wire strings pair with the enumeration members by position: WORLDWIDE is "WORLD_WIDE" in JSON
// but keeps its member name in ToString.
struct Region {
    LEXORA_ENUM(RegionEnum, EUROPE, WORLDWIDE)
    LEXORA_ENUM_WIRES(RegionEnum, "EUROPE", "WORLD_WIDE")
    LEXORA_RECORD(Region, (RegionEnum, Value, Required))
};
// Levels count from 1, so LOW is 1, HIGH is 2 and zero has no name. Level is a plain number that
// is required yet marked to be left out when it is zero.
struct Ranked {
    LEXORA_ENUM_FROM(LevelEnum, 1, LOW, HIGH)
    LEXORA_RECORD(Ranked, (List<LevelEnum>, Levels, Optional), (int32_t, Level, Required | OmitDefault))
};

// When writing, members that are none are left out; when reading, a null leaves the member as it
// was.
const SerializerSettings kIgnore{NullValues::Ignore};
// When writing, a required member that is none appears as null, while optional ones are still left
// out; when reading, a null is applied to the member, which a required number rejects.
const SerializerSettings kInclude{NullValues::Include};

std::string Write(const Note& note, SerializerSettings settings = kIgnore) { return WriteRecord(note, settings).Dump(); }

template <typename R>
R Read(std::string_view json, SerializerSettings settings = kIgnore) {
    // Value-initialised, so a member that the JSON omits or that is skipped as null reads as zero
    // or none, not as an indeterminate value.
    R record{};
    ReadRecord(JsonValue::Parse(json), record, settings);
    return record;
}

// Title is the one required member that can be none; the other required ones are plain values
// whose zeros are valid output.
Note Minimal() {
    Note note{};
    note.Title = "t";
    return note;
}

}  // namespace

TEST(RecordJson, WritesEnumerationsFirstThenDeclarationOrderAndLeavesOutOptionalZeros) {
    Note note = Minimal();
    note.Kind = Note::KindEnum::SHAREDLIST;
    // The null setting governs members, not list elements: the empty second tag is still written
    // as null under kIgnore, which keeps the list's length and positions.
    note.Tags = std::vector<Text>{"a", std::nullopt};
    // Kind is declared fourth but comes first because it is an enumeration. The optional zeros
    // (id, votes, score) vanish, while the required pinned and rank_value stay at false and 0.
    EXPECT_EQ(Write(note), R"({"kind":"SHARED_LIST","title":"t","pinned":false,"rank_value":0,"tags":["a",null]})");
}

TEST(RecordJson, NoneMembersFollowTheNullSetting) {
    Note note{};
    EXPECT_EQ(Write(note, kIgnore), R"({"kind":"PLAIN","pinned":false,"rank_value":0})");
    EXPECT_EQ(Write(note, kInclude), R"({"kind":"PLAIN","title":null,"pinned":false,"rank_value":0})");
}

TEST(RecordJson, OptionalEnumerationIsWrittenWhenItHoldsValueZero) {
    Note note = Minimal();
    EXPECT_EQ(Write(note).find("previous"), std::string::npos);
    // PLAIN has the value zero, so what counts for an optional enumeration is whether it holds a
    // value, not what that value is.
    note.Previous = Note::KindEnum::PLAIN;
    EXPECT_NE(Write(note).find(R"("previous":"PLAIN")"), std::string::npos);
}

TEST(RecordJson, ValueFormsPerKind) {
    struct Case {
        const char* name;
        void (*set)(Note&);
        const char* member;
    };
    // Whole numbers gain ".0" in both double and decimal members, but a decimal given as 12.50
    // keeps its trailing zero. The sum 0.1 + 0.2 needs all 17 digits to read back as the same
    // double. A date's suffix follows its kind: Z for UTC, nothing for unspecified.
    const Case cases[] = {
        {"guid lower case", [](Note& n) { n.Id = *Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E"); }, R"("id":"0f8fad5b-d9cb-469f-a165-70867728950e")"},
        {"double one", [](Note& n) { n.Score = 1; }, R"("score":1.0)"},
        {"double tenth", [](Note& n) { n.Score = 0.1; }, R"("score":0.1)"},
        {"double 17 digits", [](Note& n) { n.Score = 0.1 + 0.2; }, R"("score":0.30000000000000004)"},
        {"double exponent", [](Note& n) { n.Score = 1e20; }, R"("score":1E+20)"},
        {"decimal keeps its scale", [](Note& n) { n.Price = *Decimal::Parse("12.50"); }, R"("price":12.50)"},
        {"decimal integer", [](Note& n) { n.Price = *Decimal::Parse("3"); }, R"("price":3.0)"},
        {"utc date", [](Note& n) { n.Created = DateTime(2025, 3, 1, 10, 0, 0, 0, Engine::DateTimeKind::Utc); }, R"("created":"2025-03-01T10:00:00Z")"},
        {"fraction trimmed",
         [](Note& n) { n.Created = DateTime(2025, 3, 1, 10, 0, 0, 500, Engine::DateTimeKind::Utc); },
         R"("created":"2025-03-01T10:00:00.5Z")"},
        {"unspecified date", [](Note& n) { n.Created = DateTime(2025, 3, 1, 10, 0, 0); }, R"("created":"2025-03-01T10:00:00")"},
        {"map keys kept", [](Note& n) { n.Extra = std::map<std::string, JsonValue>{{"MixedKey", JsonValue::Parse("[1,null]")}}; },
         R"("extra":{"MixedKey":[1,null]})"},
        {"nested record", [](Note& n) { n.Parent = std::make_shared<Note>(Minimal()); },
         R"("parent":{"kind":"PLAIN","title":"t","pinned":false,"rank_value":0})"},
    };
    for (const Case& c : cases) {
        // A fresh note for each case keeps one case's member from satisfying the search of a later
        // one.
        Note note = Minimal();
        c.set(note);
        EXPECT_NE(Write(note).find(c.member), std::string::npos) << c.name << ": " << Write(note);
    }
}

TEST(RecordJson, RequiredMemberMarkedToOmitItsDefaultIsLeftOutAtZero) {
    Ranked ranked{};
    EXPECT_EQ(WriteRecord(ranked, kIgnore).Dump(), "{}");
    ranked.Level = 2;
    ranked.Levels = std::vector<Ranked::LevelEnum>{Ranked::LevelEnum::LOW};
    EXPECT_EQ(WriteRecord(ranked, kIgnore).Dump(), R"({"levels":["LOW"],"level":2})");
    // A number in an enumeration list is taken as the member's value, so 2 is HIGH here, not the
    // second position counted from zero.
    EXPECT_EQ(static_cast<int>(Read<Ranked>(R"({"levels":[2],"level":0})").Levels->front()), 2);
}

TEST(RecordJson, ReadsEveryKindBackAsWritten) {
    Note note = Minimal();
    // The new identifier differs on each run, which is harmless because the test compares two
    // texts made from the same note.
    note.Id = Guid::NewGuid();
    note.Votes = -3;
    note.Kind = Note::KindEnum::CHECKLIST;
    note.Previous = Note::KindEnum::PLAIN;
    note.Created = DateTime(2024, 12, 31, 23, 59, 58, 125, Engine::DateTimeKind::Utc);
    note.Score = 2.5e-7;
    note.Price = *Decimal::Parse("-0.0100");
    note.Pinned = true;
    // This is 2^53 + 1, which a double cannot hold: a reader that went through double would give
    // 9007199254740992 and the texts would differ.
    note.Rank = 9007199254740993;
    note.Tags = std::vector<Text>{"x"};
    note.Extra = std::map<std::string, JsonValue>{{"k", JsonValue::Parse(R"({"a":1.50})")}};
    note.Parent = std::make_shared<Note>(Minimal());
    std::string json = Write(note);
    EXPECT_EQ(Write(Read<Note>(json)), json);
}

TEST(RecordJson, ReaderRules) {
    struct Case {
        const char* json;
        bool ok;
        SerializerSettings settings;
    };
    // Null and missing are different things: under kIgnore a null rank_value passes but an absent
    // one fails, and under kInclude the null fails too, while a null title is accepted either way.
    // Votes is 32-bit, so 3000000000 exceeds its maximum of 2147483647 and is refused instead of
    // wrapping. A fraction is likewise refused for an integer, not rounded.
    const Case cases[] = {
        {R"({"title":"t","kind":"PLAIN","pinned":true,"rank_value":1})", true, kIgnore},
        {R"({"TITLE":"t","Kind":"shared_list","PINNED":true,"Rank_Value":1})", true, kIgnore},  // names and wire strings in any case
        {R"({"title":"t","kind":"SHAREDLIST","pinned":true,"rank_value":1})", true, kIgnore},   // the member name
        {R"({"title":"t","kind":2,"pinned":true,"rank_value":1})", true, kIgnore},              // the number
        {R"({"title":"t","kind":"PLAIN","pinned":true,"rank_value":1,"unknown":[1]})", true, kIgnore},
        {R"({"title":"t","kind":"PLAIN","pinned":true})", false, kIgnore},  // a required number is missing
        {R"({"title":null,"kind":"PLAIN","pinned":true,"rank_value":null})", true, kIgnore},
        {R"({"title":null,"kind":"PLAIN","pinned":true,"rank_value":null})", false, kInclude},
        {R"({"title":null,"kind":"PLAIN","pinned":true,"rank_value":1})", true, kInclude},
        {R"({"title":"t","kind":"NOPE","pinned":true,"rank_value":1})", false, kIgnore},
        {R"({"title":"t","kind":"PLAIN","pinned":"yes","rank_value":1})", false, kIgnore},
        {R"({"title":"t","kind":"PLAIN","pinned":true,"rank_value":1,"id":"not-a-guid"})", false, kIgnore},
        {R"({"title":"t","kind":"PLAIN","pinned":true,"rank_value":1,"created":"2025-13-01T00:00:00"})", false, kIgnore},
        {R"({"title":"t","kind":"PLAIN","pinned":true,"rank_value":1.5})", false, kIgnore},
        {R"({"title":"t","kind":"PLAIN","pinned":true,"rank_value":1,"votes":3000000000})", false, kIgnore},
        {R"(["title"])", false, kIgnore},
    };
    for (const Case& c : cases) {
        bool ok = true;
        // Only JsonReadError counts as a refusal; an exception of another type leaves the loop and
        // fails the test.
        try {
            (void)Read<Note>(c.json, c.settings);
        } catch (const JsonReadError&) {
            ok = false;
        }
        EXPECT_EQ(ok, c.ok) << c.json;
    }
}

TEST(RecordJson, NullsAreSkippedOrReadAsNoneBySetting) {
    const char* json = R"({"title":null,"kind":"PLAIN","pinned":true,"rank_value":1,"votes":null,"tags":null})";
    Note skipped = Read<Note>(json, kIgnore);
    EXPECT_FALSE(skipped.Title);
    // Votes is a plain number with no none state, so the skipped null leaves the zero it was
    // initialised with.
    EXPECT_EQ(skipped.Votes, 0);
    Note kept = Read<Note>(R"({"title":"t","kind":"PLAIN","pinned":true,"rank_value":1,"tags":null,"previous":null})", kInclude);
    EXPECT_FALSE(kept.Tags);
    EXPECT_FALSE(kept.Previous);
}

TEST(RecordJson, ReadsGuidAndDateTimeForms) {
    for (const char* text : {"0f8fad5bd9cb469fa16570867728950e", "{0F8FAD5B-D9CB-469F-A165-70867728950E}", "(0f8fad5b-d9cb-469f-a165-70867728950e)"})
        EXPECT_EQ(Guid::Parse(text)->ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e") << text;
    // The last group is one digit short, giving 31 hex digits instead of 32, so Parse returns no
    // value.
    EXPECT_FALSE(Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950"));

    Note utc = Read<Note>(R"({"title":"t","kind":"PLAIN","pinned":true,"rank_value":1,"created":"2025-03-01T10:00:00Z"})");
    EXPECT_EQ(utc.Created.Kind(), Engine::DateTimeKind::Utc);
    EXPECT_EQ(detail::FormatDateTime(utc.Created), "2025-03-01T10:00:00Z");
    Note offset = Read<Note>(R"({"title":"t","kind":"PLAIN","pinned":true,"rank_value":1,"created":"2025-03-01T12:00:00+02:00"})");
    EXPECT_EQ(offset.Created.Kind(), Engine::DateTimeKind::Local);
    // 12:00 at +02:00 is 10:00 UTC. Comparing ticks after conversion to universal time keeps the
    // result independent of the machine's time zone.
    EXPECT_EQ(offset.Created.ToUniversalTime().Ticks(), utc.Created.Ticks());
    Note plain = Read<Note>(R"({"title":"t","kind":"PLAIN","pinned":true,"rank_value":1,"created":"2025-03-01T10:00:00.1234567"})");
    EXPECT_EQ(plain.Created.Kind(), Engine::DateTimeKind::Unspecified);
    // Seven fractional digits survive, finer than the milliseconds the DateTime constructor takes.
    EXPECT_EQ(detail::FormatDateTime(plain.Created), "2025-03-01T10:00:00.1234567");
}

TEST(RecordJson, DecimalsKeepTheirDigits) {
    struct Case {
        const char* in;
        const char* out;
    };
    // An exponent is folded into the digits, so 1.5E2 becomes 150 and 2.5e-3 becomes 0.0025.
    // ToString does not add the ".0" that JSON gives a whole decimal.
    for (Case c : {Case{"0.99", "0.99"}, Case{"1.50", "1.50"}, Case{"-12.000", "-12.000"}, Case{"1.5E2", "150"}, Case{"2.5e-3", "0.0025"},
                   Case{"1234567890123456789012345678", "1234567890123456789012345678"}})
        EXPECT_EQ(Decimal::Parse(c.in)->ToString(), c.out) << c.in;
    // One digit more than the longest accepted case: 28 digits parse, 29 do not.
    EXPECT_FALSE(Decimal::Parse("12345678901234567890123456789"));
    EXPECT_FALSE(Decimal::Parse("1.2.3"));
}

TEST(RecordText, PrintsMembersInDeclarationOrderWithNamesNotWireStrings) {
    Region region{Region::RegionEnum::WORLDWIDE};
    EXPECT_EQ(region.ToString(), "class Region {\n  Value: WORLDWIDE\n}\n");
    EXPECT_EQ(WriteRecord(region, kIgnore).Dump(), R"({"value":"WORLD_WIDE"})");

    EventInfo info{};
    info.EventData = std::make_shared<Event>();
    // A null record prints as nothing after its label. The nested text ends with its own newline
    // and the member adds another, hence the blank line; nested lines are not indented further.
    EXPECT_EQ(info.ToString(), "class EventInfo {\n  Active: False\n  EventData: class Event {\n  DayOfWeek: MONDAY\n  DateRange: \n}\n\n}\n");
}

TEST(RecordText, MasksSecretsAndNamesContainers) {
    Note note = Minimal();
    note.Token = "s3cr3t";
    note.Tags = std::vector<Text>{"a"};
    std::string text = note.ToString();
    EXPECT_EQ(text.find("s3cr3t"), std::string::npos);
    EXPECT_NE(text.find("  Token: ***\n"), std::string::npos);
    EXPECT_NE(text.find("  Tags: List\n"), std::string::npos);
    // Unlike JSON, the text form also shows optional members that are still zero.
    EXPECT_NE(text.find("  Id: 00000000-0000-0000-0000-000000000000\n"), std::string::npos);
}

TEST(RecordJson, ToJsonIsIndentedWithTheDefaultSettings) {
    SerializerSettings::SetDefaults(kIgnore);
    Region region{Region::RegionEnum::EUROPE};
    EXPECT_EQ(region.ToJson(), "{\n  \"value\": \"EUROPE\"\n}");
    // The defaults are shared by the whole process, so kInclude is set for whatever test runs
    // next.
    SerializerSettings::SetDefaults(kInclude);
}

TEST(RecordCreate, ChecksRequiredReferenceMembersInOrder) {
    try {
        (void)Note::Create(Guid(), std::nullopt);
        // FAIL returns from the test instead of throwing, so the handler below cannot swallow it.
        FAIL() << "no error";
    } catch (const ArgumentNullException& error) {
        EXPECT_STREQ(error.what(), "title is a required property for Note and cannot be null");
    }
    try {
        (void)EventInfo::Create(true);
        FAIL() << "no error";
    } catch (const ArgumentNullException& error) {
        EXPECT_STREQ(error.what(), "eventData is a required property for EventInfo and cannot be null");
    }
    // Arguments follow declaration order: Id, Title, Votes. Required plain values such as Pinned
    // may be left out, since only references can be null.
    Note made = Note::Create(Guid(), "title", 4);
    EXPECT_EQ(*made.Title, "title");
    EXPECT_EQ(made.Votes, 4);
}
