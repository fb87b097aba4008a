/*
 * Checks the NRBF reader and writer against each other, against stored streams and against streams
 * built by hand, record by record. Bytes go through Decode into a Graph of nodes and back through
 * Encode. Accepted input is judged by the contents of the graph and by what writing it again
 * gives, refused input by a piece of the error message. The tests share no state and may run in
 * any order, but the golden, size-limit and mutation tests need their fixture files.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"
#include "stream_bytes.h"

namespace {

using namespace engine::nrbf;
using nrbf_test::Bytes;
using nrbf_test::ReadFixture;

const char* const kGoldenFiles[] = {"defaults.nrbf",   "optional_none.nrbf", "maps_absent.nrbf", "typical.nrbf",
                                    "non_ascii.nrbf",  "uuids_2000.nrbf",    "history_maps.nrbf",
                                    "history_lists.nrbf", "null_entries.nrbf", "other_shape.nrbf"};

// The graph keeps everything .NET's writer decides by (identity, structs, metadata, capacities),
// so writing what was read gives back the very bytes, history and all.
TEST(NrbfCodec, RewritesEveryGoldenFileByteForByte) {
    for (const char* name : kGoldenFiles) {
        SCOPED_TRACE(name);
        auto bytes = ReadFixture(name);
        // A failed ASSERT leaves the whole test, so the files after it go unchecked in that run. A
        // mismatch in the final EXPECT only records a failure, and the loop goes on to the next
        // name.
        ASSERT_FALSE(bytes.empty());
        auto graph = Decode(bytes);
        ASSERT_TRUE(graph) << graph.ErrorMessage();
        auto again = Encode(graph.Value());
        ASSERT_TRUE(again) << again.ErrorMessage();
        EXPECT_EQ(again.Value(), bytes);
    }
}

// Reads a stream that must decode, then checks that writing and reading it again is stable.
Graph DecodeStable(const std::vector<uint8_t>& bytes) {
    // Only EXPECT can be used here, because a fatal ASSERT needs a function that returns void.
    // Each failure therefore records itself and hands back an empty Graph, so callers check kind
    // or size before they index into the result.
    auto graph = Decode(bytes);
    EXPECT_TRUE(graph) << graph.ErrorMessage();
    if (!graph) return {};
    auto once = Encode(graph.Value());
    EXPECT_TRUE(once) << once.ErrorMessage();
    if (!once) return {};
    auto reread = Decode(once.Value());
    EXPECT_TRUE(reread) << reread.ErrorMessage();
    if (!reread) return {};
    auto twice = Encode(reread.Value());
    // The second writing is compared with the first, not with the input: a stream built by hand
    // need not spell a graph the way the writer would.
    EXPECT_TRUE(twice && twice.Value() == once.Value());
    return std::move(graph).Value();
}

TEST(NrbfCodec, ReadsRecordsDotNetWritesForOtherGraphs) {
    // object[] { 7 (boxed), "a", null x3, null x300, the same "a", 'é', 1.5m }
    Bytes mixed;
    // Record 16 is an object array: id 1, then its length. The elements below add up to it: 1 + 1
    // + 3 + 300 + 1 + 1 + 1 = 308. A changed run of nulls must change the length too, and shifts
    // the indexes checked below.
    mixed.Header().U8(16).I32(1).I32(308);
    mixed.U8(8).U8(8).I32(7);
    mixed.U8(6).I32(2).Str("a");
    // Record 13 holds its run length in one byte and record 14 in four, so both forms are read.
    // The runs of 3 and 300 fill indexes 2 to 4 and 5 to 304.
    mixed.U8(13).U8(3).U8(14).I32(300);
    mixed.U8(9).I32(2);
    // A char travels as UTF-8 but is kept as one UTF-16 unit: the bytes C3 A9 become 0xE9.
    mixed.U8(8).U8(3).Raw("\xC3\xA9");
    mixed.U8(8).U8(5).Str("1.5");
    mixed.End();
    Graph g = DecodeStable(mixed.data);
    ASSERT_EQ(g.Kind(g.root.node), NodeKind::Array);
    auto items = g.Items(g.root.node);
    // Fatal on a mismatch, since the checks below index as far as 307.
    ASSERT_EQ(items.size(), 308u);
    EXPECT_EQ(items[0].AsInt32(), 7);
    EXPECT_EQ(g.Text(items[1].node), "a");
    EXPECT_TRUE(items[2].IsNull() && items[304].IsNull());
    EXPECT_EQ(items[305].node, items[1].node);  // one shared string object
    EXPECT_EQ(items[306].type, PrimitiveType::Char);
    EXPECT_EQ(items[306].bits, 0xE9u);
    EXPECT_EQ(g.DecimalText(items[307]), "1.5");

    // int[2,3] as a BinaryArray of raw Int32 values, and a SingleOffset string[] starting at 5.
    Bytes rect;
    // After id 1 come shape 2 (rectangular), rank 2, one length per dimension, then element type 0
    // (primitive) and primitive type 8 (Int32). The values follow bare, without a record byte
    // each, so exactly 2 * 3 = 6 of them must be written.
    rect.Header().U8(7).I32(1).U8(2).I32(2).I32(2).I32(3).U8(0).U8(8);
    for (int i = 0; i < 6; ++i) rect.I32(i * 10);
    rect.End();
    g = DecodeStable(rect.data);
    EXPECT_EQ(g.ArrayOf(g.root.node).lengths, (std::vector<int32_t>{2, 3}));
    // Items are flat with the last dimension running fastest, so index 5 is element [1,2], the
    // sixth value written: 5 * 10 = 50.
    EXPECT_EQ(g.Items(g.root.node)[5].AsInt32(), 50);

    Bytes offset;
    // Shape 3 adds a lower bound for each dimension after the lengths: here rank 1, length 2,
    // lower bound 5. The elements are the string "x" and a null (record 10).
    offset.Header().U8(7).I32(1).U8(3).I32(1).I32(2).I32(5).U8(1).U8(6).I32(2).Str("x").U8(10).End();
    g = DecodeStable(offset.data);
    EXPECT_EQ(g.ArrayOf(g.root.node).lowerBounds, (std::vector<int32_t>{5}));

    // A class without member types (each member a record), a library named just before a
    // nested struct, and a member that refers back to its own object.
    Bytes untyped;
    // Record 12 gives a library an id, and a class record names its library by that id, so the
    // library has to come first in the stream.
    untyped.Header().U8(12).I32(2).Str("Lib");
    untyped.U8(3).I32(1).Str("Node").I32(3).Str("self").Str("pos").Str("n").I32(2);
    // The object refers to id 1, its own, while its members are still being read. The reader must
    // know the id before the object is complete.
    untyped.U8(9).I32(1);
    untyped.U8(12).I32(3).Str("Geo");
    // A negative id marks a struct stored in place, which is what valueType reports below. The
    // layout is one member "x" of type Int32, library 3, and then the value 6 itself.
    untyped.U8(5).I32(-4).Str("Point").I32(1).Str("x").U8(0).U8(8).I32(3).I32(6);
    // Primitive type 9 is Int64. The two 32-bit halves, low half first, together spell -5.
    untyped.U8(8).U8(9).I32(-5).I32(-1);
    untyped.End();
    g = DecodeStable(untyped.data);
    NodeId root = g.root.node;
    EXPECT_EQ(g.ClassOf(root).library, "Lib");
    EXPECT_EQ(g.Member(root, "self")->node, root);
    auto pos = g.Member(root, "pos");
    ASSERT_TRUE(pos && pos->IsNode());
    EXPECT_TRUE(g.ClassOf(pos->node).valueType);
    EXPECT_EQ(g.ClassOf(pos->node).library, "Geo");
    EXPECT_EQ(g.Member(pos->node, "x")->bits, 6u);
    EXPECT_EQ(g.Member(root, "n")->type, PrimitiveType::Int64);
}

TEST(NrbfCodec, WritesEveryPrimitiveTypeAsItReadsIt) {
    const PrimitiveType types[] = {PrimitiveType::Boolean, PrimitiveType::Byte,     PrimitiveType::Char,
                                   PrimitiveType::Double,  PrimitiveType::Int16,    PrimitiveType::Int32,
                                   PrimitiveType::Int64,   PrimitiveType::SByte,    PrimitiveType::Single,
                                   PrimitiveType::TimeSpan, PrimitiveType::DateTime, PrimitiveType::UInt16,
                                   PrimitiveType::UInt32,  PrimitiveType::UInt64};
    for (PrimitiveType t : types) {
        SCOPED_TRACE(static_cast<int>(t));
        Graph g;
        NodeId array = g.AddArray({ArrayShape::Single, {2}, {}, {BinaryType::Primitive, t, {}, {}}});
        // Each byte of the pattern differs, so swapped or dropped bytes show. Char and Boolean
        // need values that are valid for them: 0x20AC takes three bytes in UTF-8 and is not a
        // surrogate, and a Boolean is 0 or 1.
        uint64_t bits = t == PrimitiveType::Char ? 0x20AC : t == PrimitiveType::Boolean ? 1 : 0x8877665544332211ull;
        g.Set(array, 0, Value::Of(t, bits));
        g.Set(array, 1, Value::Of(t, 0));
        g.root = Value::Ref(array);
        auto bytes = Encode(g);
        ASSERT_TRUE(bytes);
        auto back = Decode(bytes.Value());
        ASSERT_TRUE(back) << back.ErrorMessage();
        // A value comes back with only the bits its type has room for: Int16 keeps 0x2211 of the
        // pattern, and Int32 keeps 0x44332211. Decimal is not in the list, as it is stored as
        // text; the mixed array above covers it.
        uint64_t mask = 0;
        switch (t) {
            case PrimitiveType::Boolean: case PrimitiveType::Byte: case PrimitiveType::SByte: mask = 0xFF; break;
            case PrimitiveType::Int16: case PrimitiveType::UInt16: case PrimitiveType::Char: mask = 0xFFFF; break;
            case PrimitiveType::Int32: case PrimitiveType::UInt32: case PrimitiveType::Single: mask = 0xFFFFFFFF; break;
            default: mask = ~0ull;
        }
        EXPECT_EQ(back.Value().Items(back.Value().root.node)[0], Value::Of(t, bits & mask));
    }
}

// One broken stream. The error text is searched for as a substring, so it need hold only the words
// that tell this fault from the others.
struct Damaged {
    const char* what;
    const char* error;  // part of the message that names the fault
    std::vector<uint8_t> bytes;
};

std::vector<Damaged> DamagedStreams() {
    // Every call builds a new stream, so the bytes appended for one case do not reach the next.
    auto header = [] { return Bytes().Header(); };
    // Each case should break one rule and keep the rest, or another check may answer first. Some
    // numbers matter: a string length has at most five 7-bit groups, so a sixth is out of range;
    // 0x10000 * 0x10000 is 2^32, which wraps to 0 in 32 bits; and the four bytes of the bad char
    // encode one character that needs two UTF-16 units.
    std::vector<Damaged> cases = {
        {"empty", "truncated", {}},
        {"no header", "no stream header", Bytes().U8(1).I32(1).data},
        {"format 2.0", "version", Bytes().U8(0).I32(1).I32(-1).I32(2).I32(0).End().data},
        {"no message end", "truncated", header().U8(6).I32(1).Str("a").data},
        {"string past the end", "string longer", header().U8(6).I32(1).U8(50).Raw("abc").data},
        {"string length of six groups", "string length out of range", header().U8(6).I32(1).Raw("\xFF\xFF\xFF\xFF\xFF\x01").data},
        {"negative member count", "negative member count", header().U8(4).I32(1).Str("C").I32(-1).End().data},
        {"member count past the end", "member count larger", header().U8(4).I32(1).Str("C").I32(0x7FFFFFFF).End().data},
        {"huge primitive array", "array longer", header().U8(15).I32(1).I32(0x7FFFFFFF).U8(8).End().data},
        {"huge object array of nulls", "decode limit", header().U8(16).I32(1).I32(0x7FFFFFFF).U8(14).I32(0x7FFFFFFF).End().data},
        {"huge rectangular array", "decode limit", header().U8(7).I32(1).U8(2).I32(2).I32(0x10000).I32(0x10000).U8(2).End().data},
        {"null run past the array", "past the end of the array", header().U8(16).I32(1).I32(2).U8(13).U8(3).End().data},
        {"null run of zero", "bad null run", header().U8(16).I32(1).I32(2).U8(13).U8(0).End().data},
        {"null run as a member", "outside an array", header().U8(4).I32(1).Str("C").I32(1).Str("m").U8(2).U8(13).U8(2).End().data},
        {"dangling reference", "missing object 7", header().U8(16).I32(1).I32(1).U8(9).I32(7).End().data},
        {"reference to id 0", "reference to id 0", header().U8(16).I32(1).I32(1).U8(9).I32(0).End().data},
        {"reference to a library", "missing object 2", header().U8(12).I32(2).Str("L").U8(16).I32(1).I32(1).U8(9).I32(2).End().data},
        {"root never written", "missing object 5", Bytes().Header(5).U8(6).I32(1).Str("a").End().data},
        // An array and a string under one id (two strings may share one, as in .NET).
        {"id used twice", "used twice", header().U8(16).I32(1).I32(1).U8(6).I32(1).Str("a").End().data},
        {"two arrays under one id", "used twice",
         header().U8(16).I32(1).I32(1).U8(16).I32(2).I32(0).U8(16).I32(1).I32(0).U8(16).I32(2).I32(0).End().data},
        {"unknown metadata", "metadata 9 not found", header().U8(1).I32(1).I32(9).End().data},
        {"unknown library", "unknown library", header().U8(5).I32(1).Str("C").I32(0).I32(3).End().data},
        {"primitive type 4", "bad primitive type", header().U8(15).I32(1).I32(1).U8(4).U8(0).End().data},
        {"primitive type String", "bad primitive type", header().U8(15).I32(1).I32(1).U8(18).U8(0).End().data},
        {"member type 8", "bad member type", header().U8(4).I32(1).Str("C").I32(1).Str("m").U8(8).End().data},
        {"bad array shape", "bad array shape", header().U8(7).I32(1).U8(6).I32(1).I32(1).U8(2).End().data},
        {"jagged rank 2", "bad array rank", header().U8(7).I32(1).U8(1).I32(2).I32(1).I32(1).U8(2).End().data},
        {"method call record", "out of place", header().U8(21).I32(0).End().data},
        {"top-level reference", "out of place", header().U8(9).I32(1).End().data},
        {"top-level struct", "without an object id", header().U8(4).I32(-1).Str("S").I32(0).End().data},
        {"bad char", "bad char", header().U8(15).I32(1).I32(1).U8(3).U8(0xF0).U8(0x9F).U8(0x8E).U8(0xB5).End().data},
        {"bad decimal", "bad decimal", header().U8(15).I32(1).I32(1).U8(5).Str("1e5x").End().data},
    };
    // Structs nested past the depth limit: each holds the next as its one member.
    Bytes deep = header();
    // The outer object has one member of type Object (2), so a whole record follows as its value.
    // Every struct below declares the same kind of member and leaves it open for the next one.
    deep.U8(4).I32(1).Str("Box").I32(1).Str("v").U8(2);
    // A character, not a one-letter string: g++ 12 at -O3 warns falsely (-Wrestrict, GCC bug 105329) on those.
    for (int i = 0; i < 200; ++i) deep.U8(4).I32(-2 - i).Str('S' + std::to_string(i)).I32(1).Str("v").U8(2);
    // The null fills the member of the innermost struct. The stream is thereby complete, and its
    // depth is the only thing to refuse.
    deep.U8(10).End();
    cases.push_back({"nested too deeply", "nested too deeply", deep.data});
    return cases;
}

TEST(NrbfCodec, RefusesDamagedStreams) {
    for (const Damaged& c : DamagedStreams()) {
        auto graph = Decode(c.bytes);
        EXPECT_FALSE(graph) << c.what;
        // Checking the message as well as the refusal shows that the stream failed for the
        // intended reason, not for some earlier slip in how the case was built.
        EXPECT_NE(graph.ErrorMessage().find(c.error), std::string::npos) << c.what << ": " << graph.ErrorMessage();
    }
}

TEST(NrbfCodec, HonoursTheSizeLimit) {
    auto bytes = ReadFixture("uuids_2000.nrbf");
    // The same bytes pass under the default limits, so the refusal below can come only from the
    // lower maxBytes of 65536.
    EXPECT_TRUE(Decode(bytes));
    DecodeLimits tight;
    tight.maxBytes = 64 << 10;
    EXPECT_FALSE(Decode(bytes, tight));
}

// Random bytes and random damage to a real file must come back as an answer, never a crash.
TEST(NrbfCodec, SurvivesRandomAndMutatedInput) {
    // The seed differs from run to run. The same number gives mt19937 the same sequence, so
    // putting it here in place of random_device repeats a run.
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    auto typical = ReadFixture("typical.nrbf");
    for (int round = 0; round < 3000; ++round) {
        std::vector<uint8_t> bytes;
        if (round % 3 == 0) {
            bytes.resize(rng() % 300);
            for (auto& b : bytes) b = static_cast<uint8_t>(rng());
            // A stream opens with record type 0, its header. Setting it lets the noise get past
            // the first byte.
            if (!bytes.empty()) bytes[0] = 0;
        } else {
            bytes = typical;
            // Between one and eight bytes are overwritten. Two may fall on the same place, or a
            // byte may get its old value, so some rounds still hold a valid stream.
            for (int k = 1 + rng() % 8; k > 0; --k) bytes[rng() % bytes.size()] = static_cast<uint8_t>(rng());
        }
        auto graph = Decode(bytes);
        // Neither outcome is asserted, since a damaged stream may still decode. What does decode
        // goes through the writer too, which may accept or refuse it.
        if (graph) (void)Encode(graph.Value());
    }
}

TEST(NrbfCodec, WriterRefusesGraphsThatContradictTheirMetadata) {
    Graph noRoot;
    EXPECT_FALSE(Encode(noRoot));

    Graph wrongPrimitive;
    uint32_t cls = wrongPrimitive.AddClass({"C", {}, {"n"}, {{BinaryType::Primitive, PrimitiveType::Int32, {}, {}}}, false});
    NodeId object = wrongPrimitive.AddObject(cls);
    wrongPrimitive.Set(object, 0, Value::Boolean(true));
    // The class declares its member as Int32 while the object holds a Boolean. The writer has to
    // compare the two, because raw member values carry no type of their own in the stream.
    wrongPrimitive.root = Value::Ref(object);
    EXPECT_FALSE(Encode(wrongPrimitive));

    Graph dangling;
    NodeId array = dangling.AddArray({ArrayShape::Single, {1}, {}, {BinaryType::Object, PrimitiveType::None, {}, {}}});
    // The array is the only node in this graph, so a reference to node 99 leads nowhere.
    dangling.Set(array, 0, Value::Ref(99));
    dangling.root = Value::Ref(array);
    EXPECT_FALSE(Encode(dangling));
}

TEST(NrbfTypeNames, DropAssemblyQualifiers) {
    // The comma before an assembly name and the comma between two type arguments look alike; only
    // the bracket depth tells them apart. The qualifiers go at each level of nesting, while the
    // comma in "],[" stays.
    EXPECT_EQ(StripAssemblyNames("System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, "
                                 "Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.Collections.Generic."
                                 "List`1[[System.String, mscorlib, Version=4.0.0.0]], mscorlib]]"),
              "System.Collections.Generic.Dictionary`2[[System.String],[System.Collections.Generic.List`1[[System.String]]]]");
    EXPECT_EQ(StripAssemblyNames("UserData"), "UserData");
    // The empty brackets belong to an array type and hold no arguments. They stay, and the name
    // after them goes.
    EXPECT_EQ(StripAssemblyNames("A[], Lib"), "A[]");
}

}  // namespace
