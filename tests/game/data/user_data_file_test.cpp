/*
 * Checks how saved user data is read from and written to the .NET binary format, using golden
 * files as the reference. A golden file's bytes come from its .nrbf file and the values expected
 * of it from the .json file of the same name. The refusal tests mostly start from typical.nrbf and
 * damage it on two levels: raw bytes are cut or patched, or the file is decoded to a graph,
 * changed and encoded again, so that the format still holds and only the content is wrong.
 */
#include "game/data/user_data_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"

namespace {

using trivium::DecodeUserData;
using trivium::EncodeUserData;
using trivium::UserData;
namespace nrbf = engine::nrbf;

std::string FixturePath(const std::string& name) { return std::string(TRIVIUM_FIXTURES) + "/nrbf/" + name; }

// A file that can't be opened gives an empty vector rather than an error, so a caller that needs
// the contents has to check for that.
std::vector<uint8_t> ReadFile(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The values the .NET tool printed after reading the golden file, as the game holds them: a null
// list as an empty one, without its null uuids.
UserData ExpectedValues(const std::string& name) {
    std::ifstream in(FixturePath(name + ".json"));
    // Keeps the keys in the order of the file, where plain json would sort them.
    auto json = nlohmann::ordered_json::parse(in);
    UserData data;
    data.categoryPointsAbsent = json["categoryPoints"].is_null();
    // A null has no items to go through, so an absent map stays empty and only its flag tells it
    // from a map that was present but empty.
    for (const auto& [key, value] : json["categoryPoints"].items()) data.categoryPoints[key] = value.get<int>();
    data.categoryQuestionsAskedAbsent = json["categoryQuestionsAsked"].is_null();
    for (const auto& [key, value] : json["categoryQuestionsAsked"].items()) {
        // Taking the reference creates the key even when the value is null or holds only null
        // uuids, so the category is kept with an empty list.
        auto& uuids = data.categoryQuestionsAsked[key];
        for (const auto& uuid : value)
            if (!uuid.is_null()) uuids.push_back(uuid.get<std::string>());
    }
    // A null here and in the two lines below leaves the default that UserData starts with.
    if (!json["credits"].is_null()) data.credits = json["credits"].get<int>();
    if (!json["showAds"].is_null()) data.showAds = json["showAds"].get<bool>();
    if (!json["showRatePopupCounter"].is_null()) data.showRatePopupCounter = json["showRatePopupCounter"].get<int>();
    return data;
}

struct Golden {
    const char* name;
    bool builtByAdds;  // so our writer must give the very same bytes
};

const Golden kGolden[] = {
    {"defaults", true},       {"optional_none", true},  {"maps_absent", true},   {"typical", true},
    {"non_ascii", true},      {"uuids_2000", true},     {"history_maps", false}, {"history_lists", false},
    {"other_shape", false},
    // Read by .NET though the game once refused them: nulls, a minor version other than 0, a
    // string id used twice, and more values (padding nulls) than the reader's old count limit.
    {"null_entries", false},  {"minor_version", false}, {"duplicate_string_id", false}, {"long_null_run", false},
};

TEST(UserDataFile, ReadsAndWritesTheGoldenFiles) {
    for (const Golden& g : kGolden) {
        SCOPED_TRACE(g.name);
        auto bytes = ReadFile(std::string(g.name) + ".nrbf");
        // Catches a missing fixture here, before it shows up as a puzzling decode error.
        ASSERT_FALSE(bytes.empty());
        UserData expected = ExpectedValues(g.name);
        auto read = DecodeUserData(bytes);
        ASSERT_TRUE(read) << read.ErrorMessage();
        EXPECT_EQ(read.Value(), expected);
        if (g.builtByAdds) {
            // Encodes the values from the JSON, not those just read, so a mistake in the reader
            // can't cancel out the same mistake in the writer.
            EXPECT_EQ(EncodeUserData(expected), bytes);
        }
        // Whatever the file's history or library, what we write reads back to the same values.
        for (std::string_view library : {trivium::kDefaultLibraryName, std::string_view("Assembly-CSharp, Version=1.4.2.0")}) {
            auto again = DecodeUserData(EncodeUserData(expected, library));
            ASSERT_TRUE(again) << again.ErrorMessage();
            EXPECT_EQ(again.Value(), expected);
        }
    }
}

TEST(UserDataFile, FirstRunDefaultsAreTheDefaultsFile) {
    EXPECT_EQ(EncodeUserData(trivium::DefaultUserData()), ReadFile("defaults.nrbf"));
}

// The one list whose capacity padding runs past two million values costs its own memory, not
// the padding's count times the file's size.
TEST(UserDataFile, ALongNullRunReadsToTheListItHolds) {
    auto read = DecodeUserData(ReadFile("long_null_run.nrbf"));
    ASSERT_TRUE(read) << read.ErrorMessage();
    EXPECT_EQ(read.Value().categoryQuestionsAsked.at("big-capacity").size(), 1u);
}

TEST(UserDataFile, RefusesEveryTruncationAndRandomBytes) {
    auto typical = ReadFile("typical.nrbf");
    // Goes from the empty input to one byte short of the whole file, so the complete file is the
    // one length left out.
    for (size_t n = 0; n < typical.size(); ++n) {
        std::vector<uint8_t> cut(typical.begin(), typical.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(DecodeUserData(cut)) << "first " << n << " bytes";
    }
    // A new seed on each run tries other bytes; the trace prints it with a failure so that the
    // same noise can be made again.
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    for (int i = 0; i < 500; ++i) {
        // Lengths run from 0 to 1999, so an empty input can turn up too.
        std::vector<uint8_t> noise(rng() % 2000);
        for (auto& b : noise) b = static_cast<uint8_t>(rng());
        EXPECT_FALSE(DecodeUserData(noise));
    }
}

// Patches at known places of typical.nrbf: the categoryPoints reference at 0x31d and the first
// uuid array (ArraySingleString) at 0x10f1.
TEST(UserDataFile, RefusesDanglingReferencesAndHugeLengths) {
    // Overwrites four bytes with `value`, lowest byte first: 999 is 0x3E7 and becomes E7 03 00 00.
    // The file is read anew for each call, so patches don't add up.
    auto patched = [](size_t offset, uint32_t value) {
        auto bytes = ReadFile("typical.nrbf");
        for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
        return bytes;
    };
    auto bytes = ReadFile("typical.nrbf");
    // Both offsets must still hold the expected record type. If the fixture is made again with
    // another layout, the test stops here instead of patching unrelated bytes and passing for the
    // wrong reason.
    ASSERT_EQ(bytes[0x31d], 0x09);
    ASSERT_EQ(bytes[0x10f1], 0x11);
    // The id follows the one-byte record type, hence 0x31e; 999 is there to match no object in the
    // file.
    EXPECT_FALSE(DecodeUserData(patched(0x31e, 999)));
    // Skips the type byte and the four-byte array id to reach the length. This value is the
    // largest kind of positive count, far beyond what the file holds; the next one has the top bit
    // set and is negative as an int32.
    EXPECT_FALSE(DecodeUserData(patched(0x10f1 + 5, 0x7FFFFFF0)));
    EXPECT_FALSE(DecodeUserData(patched(0x10f1 + 5, 0x80000000)));
}

// Takes typical.nrbf apart as a graph, changes one thing, and writes it again.
struct TypicalGraph {
    // Must stay declared before `root`, which is initialised from it. A new TypicalGraph decodes
    // the file again, so changes to one don't reach another.
    nrbf::Graph g = nrbf::Decode(ReadFile("typical.nrbf")).Value();
    nrbf::NodeId root = g.root.node;
    // Follows a member's reference to the node it names. The member has to exist, as the result of
    // the lookup is used unchecked.
    nrbf::NodeId Node(nrbf::NodeId from, const char* member) const { return g.Member(from, member)->node; }
    nrbf::NodeId Element(nrbf::NodeId array, size_t i) const { return g.Items(array)[i].node; }
    // Position of the member in its class's list of names, which is also its slot in the object.
    // An unknown name gives the number of members, one past the last slot, so callers must pass a
    // name the class has.
    size_t Index(nrbf::NodeId object, const char* member) const {
        const auto& names = g.ClassOf(object).memberNames;
        return static_cast<size_t>(std::find(names.begin(), names.end(), member) - names.begin());
    }
    void Set(nrbf::NodeId object, const char* member, nrbf::Value v) { g.Set(object, Index(object, member), v); }

    nrbf::NodeId Points() const { return Node(root, "categoryPoints"); }
    nrbf::NodeId Asked() const { return Node(root, "categoryQuestionsAsked"); }
    // Walks from the root to the map, to its KeyValuePairs array, to entry `i`; `i` must be within
    // the entries typical.nrbf has.
    nrbf::NodeId PointsPair(size_t i) const { return Element(Node(Points(), "KeyValuePairs"), i); }
    nrbf::NodeId AskedPair(size_t i) const { return Element(Node(Asked(), "KeyValuePairs"), i); }
    // The uuid list of category `i`: the object in the entry's value, whose strings sit in
    // `_items` and whose count is `_size`.
    nrbf::NodeId List(size_t i) const { return Node(AskedPair(i), "value"); }
};

TEST(UserDataFile, RefusesMembersOfTheWrongType) {
    using nrbf::Value;
    struct Case {
        const char* what;
        std::function<void(TypicalGraph&)> change;
    };
    // Many cases point a member at another node already in the graph, so the reference resolves
    // and only the kind of its target is wrong. Where a map or a list is made its own content, a
    // reader that followed references without checking their kind could go round in circles.
    const Case cases[] = {
        {"credits holds a bool", [](TypicalGraph& t) { t.Set(t.root, "credits", Value::Boolean(true)); }},
        {"showAds holds an int", [](TypicalGraph& t) { t.Set(t.root, "showAds", Value::Int32(1)); }},
        {"counter holds a string", [](TypicalGraph& t) { t.Set(t.root, "showRatePopupCounter", Value::Ref(t.Node(t.PointsPair(0), "key"))); }},
        {"points map is the other map", [](TypicalGraph& t) { t.Set(t.root, "categoryPoints", Value::Ref(t.Asked())); }},
        {"asked map is a list", [](TypicalGraph& t) { t.Set(t.root, "categoryQuestionsAsked", Value::Ref(t.List(0))); }},
        {"points entry is a list entry", [](TypicalGraph& t) { t.g.Set(t.Node(t.Points(), "KeyValuePairs"), 0, Value::Ref(t.AskedPair(0))); }},
        {"points value is a string", [](TypicalGraph& t) {
             // Works on a copy of the class, so the other entries keep theirs. Member 1, the
             // value, is loosened to Object so that a string can be stored there at all.
             nrbf::ClassInfo loose = t.g.ClassOf(t.PointsPair(0));
             loose.memberTypes[1] = {nrbf::BinaryType::Object, nrbf::PrimitiveType::None, {}, {}};
             nrbf::NodeId pair = t.g.AddObject(t.g.AddClass(loose));
             t.g.Set(pair, 0, t.g.Items(t.PointsPair(0))[0]);
             // Text that would parse as a number, so a reader that converted it instead of
             // checking the type would be caught.
             t.g.Set(pair, 1, Value::Ref(t.g.AddString("120")));
             t.g.Set(t.Node(t.Points(), "KeyValuePairs"), 0, Value::Ref(pair));
         }},
        {"asked value is an int", [](TypicalGraph& t) { t.Set(t.AskedPair(1), "value", Value::Int32(3)); }},
        {"key is an int", [](TypicalGraph& t) { t.Set(t.PointsPair(2), "key", Value::Int32(3)); }},
        {"entry is null", [](TypicalGraph& t) { t.g.Set(t.Node(t.Points(), "KeyValuePairs"), 1, Value::Null()); }},
        {"duplicate key", [](TypicalGraph& t) { t.Set(t.PointsPair(1), "key", Value::Ref(t.Node(t.PointsPair(0), "key"))); }},
        {"entries are the map itself", [](TypicalGraph& t) { t.Set(t.Points(), "KeyValuePairs", Value::Ref(t.Points())); }},
        {"no entries but buckets", [](TypicalGraph& t) { t.Set(t.Points(), "KeyValuePairs", Value::Null()); }},
        {"comparer is a string", [](TypicalGraph& t) { t.Set(t.Asked(), "Comparer", Value::Ref(t.Node(t.PointsPair(0), "key"))); }},
        {"list items are the list", [](TypicalGraph& t) { t.Set(t.List(2), "_items", Value::Ref(t.List(2))); }},
        {"list items are the entry array", [](TypicalGraph& t) { t.Set(t.List(2), "_items", Value::Ref(t.Node(t.Asked(), "KeyValuePairs"))); }},
        {"list size past its items", [](TypicalGraph& t) { t.Set(t.List(0), "_size", Value::Int32(5)); }},
        {"list size negative", [](TypicalGraph& t) { t.Set(t.List(0), "_size", Value::Int32(-1)); }},
        {"uuid is a list", [](TypicalGraph& t) { t.g.Set(t.Node(t.List(3), "_items"), 2, Value::Ref(t.List(3))); }},
    };
    for (const Case& c : cases) {
        // A fresh graph per case, so that a refusal is due to this one change.
        TypicalGraph t;
        c.change(t);
        auto bytes = nrbf::Encode(t.g);
        // The changed graph has to encode, or the refusal below would say nothing about
        // DecodeUserData.
        ASSERT_TRUE(bytes) << c.what;
        EXPECT_FALSE(DecodeUserData(bytes.Value())) << c.what;
    }
    // The counterpart to the cases above: decoded and encoded again without a change, the file is
    // accepted, so the rewriting alone is not what gets them refused.
    TypicalGraph untouched;
    auto bytes = nrbf::Encode(untouched.g);
    ASSERT_TRUE(bytes);
    EXPECT_TRUE(DecodeUserData(bytes.Value()));
}

TEST(UserDataFile, RefusesARootOfAnotherClass) {
    TypicalGraph t;
    nrbf::ClassInfo other = t.g.ClassOf(t.root);
    other.name = "Settings";
    nrbf::NodeId settings = t.g.AddObject(t.g.AddClass(other));
    // Copies the member values over slot by slot, so the new root differs from the accepted one in
    // its class name only.
    for (size_t i = 0; i < other.memberNames.size(); ++i) t.g.Set(settings, i, t.g.Items(t.root)[i]);
    t.g.root = nrbf::Value::Ref(settings);
    auto bytes = nrbf::Encode(t.g);
    ASSERT_TRUE(bytes);
    auto read = DecodeUserData(bytes.Value());
    ASSERT_FALSE(read);
    // The message has to name the class that was found, so that the log shows what the file held.
    EXPECT_NE(read.ErrorMessage().find("Settings"), std::string::npos);

    // Next, a root that lacks the expected members altogether: one of the uuid lists.
    t.g.root = nrbf::Value::Ref(t.List(0));
    EXPECT_FALSE(DecodeUserData(nrbf::Encode(t.g).Value()));
}

}  // namespace
