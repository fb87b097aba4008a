/*
 * Converts the player's progress to and from .NET BinaryFormatter bytes, with an nrbf graph as the
 * halfway form in both directions. Encoding lets GraphWriter turn a UserData into a graph of
 * dictionaries, pairs, lists and strings, which nrbf then writes out. Decoding has nrbf parse the
 * bytes into a graph first, and GraphReader then checks and copies it member by member, stopping
 * at the first mismatch. Both directions take their .NET class names from Names(). The sizing
 * helpers are for writing only: they work out the bucket counts and capacities that .NET
 * collections would have reached.
 */
#include "game/data/user_data_file.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/nrbf/graph.h"
#include "engine/nrbf/reader.h"
#include "engine/nrbf/writer.h"

namespace trivium {
namespace {

namespace nrbf = engine::nrbf;
using nrbf::BinaryType;
using nrbf::NodeId;
using nrbf::NodeKind;
using nrbf::PrimitiveType;
using nrbf::Value;

// ---- .NET type names -------------------------------------------------------------------------------

constexpr std::string_view kCoreLibrary = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

// Gives each type argument brackets of its own, because the library name contains commas that
// would otherwise read as argument separators. System.String becomes [System.String, mscorlib,
// ...], and Generic puts a second pair of brackets around the whole argument list.
std::string Arg(std::string_view type) {
    std::string arg(1, '[');
    arg.append(type).append(", ").append(kCoreLibrary).push_back(']');
    return arg;
}
std::string Generic(std::string_view name, std::string_view a) { return std::string(name) + "[" + Arg(a) + "]"; }
std::string Generic(std::string_view name, std::string_view a, std::string_view b) {
    return std::string(name) + "[" + Arg(a) + "," + Arg(b) + "]";
}

// The order of the fields matters: askedMap and askedPair are built from list, and members are
// initialised in the order they are declared, so list has to stay above them.
struct TypeNames {
    std::string list = Generic("System.Collections.Generic.List`1", "System.String");
    std::string pointsMap = Generic("System.Collections.Generic.Dictionary`2", "System.String", "System.Int32");
    std::string askedMap = Generic("System.Collections.Generic.Dictionary`2", "System.String", list);
    std::string comparer = Generic("System.Collections.Generic.GenericEqualityComparer`1", "System.String");
    std::string pointsPair = Generic("System.Collections.Generic.KeyValuePair`2", "System.String", "System.Int32");
    std::string askedPair = Generic("System.Collections.Generic.KeyValuePair`2", "System.String", list);
    std::string nullableInt = Generic("System.Nullable`1", "System.Int32");
    std::string nullableBool = Generic("System.Nullable`1", "System.Boolean");
};

// Built once, on the first call, and then shared by the writer and the reader, so the long names
// are not assembled again for each object.
const TypeNames& Names() {
    static const TypeNames names;
    return names;
}

// The position of a name here is its slot number in GraphWriter::Build, which also lists the
// member types in this order. Moving a name means changing the types and the Set calls with it.
constexpr std::array<std::string_view, 5> kUserDataMembers = {
    "categoryPoints", "categoryQuestionsAsked", "credits", "showAds", "showRatePopupCounter"};

// ---- how .NET sizes a collection built by adds ----------------------------------------------------

constexpr std::array<int32_t, 72> kPrimes = {
    3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353, 431, 521, 631, 761, 919,
    1103, 1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103, 12143, 14591, 17519,
    21023, 25229, 30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363, 156437, 187751, 225307,
    270371, 324449, 389357, 467237, 560689, 672827, 807403, 968897, 1162687, 1395263, 1674319, 2009191,
    2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
// Growth stops at this size once doubling would pass it, which keeps the bucket count within an
// int32_t.
constexpr int64_t kMaxPrimeArrayLength = 0x7FEFFFFD;

// Trial division by odd numbers up to the square root. The 64-bit divisor keeps d * d from
// overflowing for candidates near INT32_MAX. GetPrime calls this only for values past its table.
bool IsPrime(int64_t n) {
    if (n % 2 == 0) return n == 2;
    for (int64_t d = 3; d * d <= n; d += 2) {
        if (n % d == 0) return false;
    }
    return true;
}

// HashHelpers.GetPrime: the first table prime >= min, past the table the first suitable odd prime.
int64_t GetPrime(int64_t min) {
    for (int32_t p : kPrimes) {
        if (p >= min) return p;
    }
    // Setting the lowest bit makes the first candidate odd, and steps of 2 keep it odd. The test
    // on i - 1 rejects some primes, and it has to stay for the sizes to agree with those .NET
    // picks.
    for (int64_t i = min | 1; i < INT32_MAX; i += 2) {
        if (IsPrime(i) && (i - 1) % 101 != 0) return i;
    }
    return min;
}

// The bucket count of a Dictionary after `count` adds from new: 3 at the first add, and each add
// that finds it full grows it to GetPrime(2 x count).
int32_t HashSizeAfterAdds(size_t count) {
    if (count == 0) return 0;
    // GetPrime(0) gives 3, the first table entry. For 4 entries, 3 is too small, so 6 is looked up
    // and gives 7; for 8 entries, 7 leads to 14 and so to 17.
    int64_t size = GetPrime(0);
    while (size < static_cast<int64_t>(count)) {
        int64_t doubled = 2 * size;
        size = doubled > kMaxPrimeArrayLength && kMaxPrimeArrayLength > size ? kMaxPrimeArrayLength : GetPrime(doubled);
    }
    return static_cast<int32_t>(size);
}

// The capacity of a List after `count` adds from new: 0, then 4, doubling when full.
int32_t CapacityAfterAdds(size_t count) {
    if (count == 0) return 0;
    // 5 adds give 8 and 9 adds give 16. Doubling stops above INT32_MAX / 2 so that the result
    // still fits an int32_t, and a count beyond that point is used as the capacity itself.
    int64_t capacity = 4;
    while (capacity < static_cast<int64_t>(count) && capacity < INT32_MAX / 2) capacity *= 2;
    return static_cast<int32_t>(std::max<int64_t>(capacity, static_cast<int64_t>(count)));
}

// Counts are Int32 in the .NET format, so a larger size is held at INT32_MAX instead of wrapping
// to a negative number.
int32_t Count(size_t n) { return static_cast<int32_t>(std::min<size_t>(n, INT32_MAX)); }

// ---- writing ---------------------------------------------------------------------------------------

nrbf::TypeInfo Primitive(PrimitiveType t) { return {BinaryType::Primitive, t, {}, {}}; }
// For binary types that are complete without a class name or a primitive type, here String and
// StringArray.
nrbf::TypeInfo Typed(BinaryType t) { return {t, PrimitiveType::None, {}, {}}; }
nrbf::TypeInfo SystemClass(std::string name) { return {BinaryType::SystemClass, PrimitiveType::None, std::move(name), {}}; }

// Builds one graph and is then used up, since Build moves the graph out. The optional node ids
// remember objects that must exist only once in the graph, so that later uses refer to the same
// node instead of adding an equal one.
class GraphWriter {
public:
    explicit GraphWriter(std::string_view libraryName) : library_(libraryName) {}

    // The root object is added first and its slots are filled afterwards. A slot is set only when
    // the progress has a value for it, so an absent map or an empty optional leaves its slot
    // untouched.
    nrbf::Graph Build(const UserData& data) {
        const TypeNames& n = Names();
        nrbf::ClassInfo root{"UserData", library_, {kUserDataMembers.begin(), kUserDataMembers.end()}, {}, false};
        // A Nullable`1 member is declared by its boxed value's class when it has one.
        root.memberTypes = {SystemClass(n.pointsMap), SystemClass(n.askedMap),
                            SystemClass(data.credits ? "System.Int32" : n.nullableInt),
                            SystemClass(data.showAds ? "System.Boolean" : n.nullableBool),
                            SystemClass(data.showRatePopupCounter ? "System.Int32" : n.nullableInt)};
        size_t strings = data.categoryPoints.size();
        // One string for the category key and one for each uuid, so a category with 10 answers
        // adds 11.
        for (const auto& [key, uuids] : data.categoryQuestionsAsked) strings += 1 + uuids.size();
        // The 3 covers the pair, the list and the items array that an asked category brings
        // besides its strings.
        g_.Reserve(strings + 3 * data.categoryQuestionsAsked.size() + 16, 0, strings);
        NodeId object = g_.AddObject(g_.AddClass(std::move(root)));
        g_.root = Value::Ref(object);
        // The flag decides, not the size: an empty map that is not absent is still written as a
        // Dictionary, with a HashSize of 0.
        if (!data.categoryPointsAbsent) g_.Set(object, 0, PointsMap(data.categoryPoints));
        if (!data.categoryQuestionsAskedAbsent) g_.Set(object, 1, AskedMap(data.categoryQuestionsAsked));
        if (data.credits) g_.Set(object, 2, Value::Int32(*data.credits));
        if (data.showAds) g_.Set(object, 3, Value::Boolean(*data.showAds));
        if (data.showRatePopupCounter) g_.Set(object, 4, Value::Int32(*data.showRatePopupCounter));
        return std::move(g_);
    }

private:
    // Both maps share EqualityComparer<string>.Default.
    Value Comparer() {
        // Made when the first map is written; the second map then refers to the same node.
        if (!comparer_) comparer_ = g_.AddObject(g_.AddClass({Names().comparer, {}, {}, {}, false}));
        return Value::Ref(*comparer_);
    }

    // "" is always the one String.Empty; every other text is a string object of its own. The
    // graph only lives while the progress it views is being written.
    Value Text(const std::string& text) {
        if (!text.empty()) return Value::Ref(g_.AddStringView(text));
        if (!empty_) empty_ = g_.AddString("");
        return Value::Ref(*empty_);
    }

    // A Dictionary`2 filled by adds; one that never held an entry has no KeyValuePairs member.
    NodeId Dictionary(const std::string& name, const std::string& pairName, size_t count, NodeId& pairs) {
        // The order of the member names fixes the slots used below: Version 0, Comparer 1,
        // HashSize 2 and, only for a map with entries, KeyValuePairs 3.
        nrbf::ClassInfo info{name, {}, {"Version", "Comparer", "HashSize"}, {}, false};
        info.memberTypes = {Primitive(PrimitiveType::Int32), SystemClass(Names().comparer), Primitive(PrimitiveType::Int32)};
        if (count > 0) {
            info.memberNames.push_back("KeyValuePairs");
            info.memberTypes.push_back(SystemClass(pairName + "[]"));
        }
        NodeId map = g_.AddObject(g_.AddClass(std::move(info)));
        // Each add raises the version by one, so a map filled only by adds has a version equal to
        // its count.
        g_.Set(map, 0, Value::Int32(Count(count)));
        g_.Set(map, 1, Comparer());
        g_.Set(map, 2, Value::Int32(HashSizeAfterAdds(count)));
        if (count > 0) {
            // The array is exactly as long as the map, while HashSize is usually larger: 4 entries
            // give an array of 4 and a HashSize of 7. For an empty map, pairs keeps the caller's
            // 0, which is never used because the caller's loop has nothing to go through.
            pairs = g_.AddArray({nrbf::ArrayShape::Single, {Count(count)}, {}, SystemClass(pairName)});
            g_.Set(map, 3, Value::Ref(pairs));
        }
        return map;
    }

    // Dictionary makes the map node and its pair array first; this method then fills the array in
    // the map's own order, which keeps the order of the entries in the file. The pair class is
    // added once and shared by all entries.
    Value PointsMap(const engine::OrderedMap<std::string, int>& map) {
        const TypeNames& n = Names();
        NodeId pairs = 0;
        NodeId node = Dictionary(n.pointsMap, n.pointsPair, map.size(), pairs);
        // The closing true is set for the two pair classes only: KeyValuePair is a value type in
        // .NET, while the map, list, comparer and root are reference types.
        uint32_t pairClass =
            g_.AddClass({n.pointsPair, {}, {"key", "value"}, {Typed(BinaryType::String), Primitive(PrimitiveType::Int32)}, true});
        size_t i = 0;
        for (const auto& [key, points] : map) {
            NodeId pair = g_.AddObject(pairClass);
            g_.Set(pair, 0, Text(key));
            g_.Set(pair, 1, Value::Int32(points));
            g_.Set(pairs, i++, Value::Ref(pair));
        }
        return Value::Ref(node);
    }

    // Works like PointsMap, except that each value is a list object made by List. The list class
    // is added once here and handed to each call.
    Value AskedMap(const engine::OrderedMap<std::string, std::vector<std::string>>& map) {
        const TypeNames& n = Names();
        NodeId pairs = 0;
        NodeId node = Dictionary(n.askedMap, n.askedPair, map.size(), pairs);
        uint32_t pairClass =
            g_.AddClass({n.askedPair, {}, {"key", "value"}, {Typed(BinaryType::String), SystemClass(n.list)}, true});
        // List fills these members by slot number, so _items, _size and _version must stay 0, 1
        // and 2.
        uint32_t listClass = g_.AddClass({n.list, {}, {"_items", "_size", "_version"},
                                          {Typed(BinaryType::StringArray), Primitive(PrimitiveType::Int32),
                                           Primitive(PrimitiveType::Int32)},
                                          false});
        size_t i = 0;
        for (const auto& [key, uuids] : map) {
            NodeId pair = g_.AddObject(pairClass);
            g_.Set(pair, 0, Text(key));
            g_.Set(pair, 1, List(listClass, uuids));
            g_.Set(pairs, i++, Value::Ref(pair));
        }
        return Value::Ref(node);
    }

    // A List`1 filled by adds: _items is its capacity long, and every list never added to shares
    // the one static empty array.
    Value List(uint32_t listClass, const std::vector<std::string>& uuids) {
        NodeId list = g_.AddObject(listClass);
        NodeId items;
        if (uuids.empty()) {
            if (!emptyArray_) emptyArray_ = g_.AddArray({nrbf::ArrayShape::Single, {0}, {}, Typed(BinaryType::String)});
            items = *emptyArray_;
        } else {
            // Five uuids make an array of 8 whose last 3 slots are not set; _size tells how many
            // are in use.
            items = g_.AddArray({nrbf::ArrayShape::Single, {CapacityAfterAdds(uuids.size())}, {}, Typed(BinaryType::String)});
            for (size_t i = 0; i < uuids.size(); ++i) g_.Set(items, i, Text(uuids[i]));
        }
        g_.Set(list, 0, Value::Ref(items));
        g_.Set(list, 1, Value::Int32(Count(uuids.size())));
        // As with the maps, one version step for each add makes _version equal to _size.
        g_.Set(list, 2, Value::Int32(Count(uuids.size())));
        return Value::Ref(list);
    }

    std::string library_;
    nrbf::Graph g_;
    std::optional<NodeId> comparer_;
    std::optional<NodeId> empty_;
    std::optional<NodeId> emptyArray_;
};

// ---- reading ---------------------------------------------------------------------------------------

enum class Kind : uint8_t { Unknown, Other, PointsMap, AskedMap, PointsPair, AskedPair, List };

// Checks a decoded graph and copies it into a UserData. The helpers return false on a mismatch
// after leaving the message in error_, and Read turns that into the result. The graph is held by
// reference, so it must outlive the reader.
class GraphReader {
public:
    // One kind for each class in the graph, indexed by class and not by node, all Unknown until
    // the first lookup.
    explicit GraphReader(const nrbf::Graph& graph) : g_(graph), kinds_(graph.ClassCount(), Kind::Unknown) {}

    nrbf::Result<UserData> Read() {
        UserData data;
        if (!g_.root.IsNode() || g_.Kind(g_.root.node) != NodeKind::Object) return Fail("the root is not an object");
        NodeId root = g_.root.node;
        if (g_.ClassOf(root).name != "UserData") return Fail("the root is a " + g_.ClassOf(root).name + ", not UserData");
        // The chain stops at the first member that fails, so error_ describes that one, and the
        // partly filled data is dropped.
        if (!ReadMap(root, "categoryPoints", Kind::PointsMap, data.categoryPointsAbsent, data.categoryPoints) ||
            !ReadMap(root, "categoryQuestionsAsked", Kind::AskedMap, data.categoryQuestionsAskedAbsent,
                     data.categoryQuestionsAsked) ||
            !ReadOptional(root, "credits", PrimitiveType::Int32, data.credits) ||
            !ReadOptional(root, "showAds", PrimitiveType::Boolean, data.showAds) ||
            !ReadOptional(root, "showRatePopupCounter", PrimitiveType::Int32, data.showRatePopupCounter)) {
            return nrbf::Error{error_};
        }
        return data;
    }

private:
    nrbf::Error Fail(std::string message) { return {"progress file: " + message}; }
    // Returns false so that a failed check can record its message and leave in one statement.
    bool Bad(std::string message) {
        error_ = "progress file: " + std::move(message);
        return false;
    }

    // Sorts a node by its class name and remembers the answer for the class, so a thousand pairs
    // of one class cost one name comparison. Assembly names are stripped on both sides, which lets
    // a file match even if it was written against another version of the core library. A class
    // that fits none of the names is stored as Other, not Unknown, so it is not compared again.
    Kind KindOf(NodeId node) {
        if (g_.Kind(node) != NodeKind::Object) return Kind::Other;
        Kind& kind = kinds_[g_.ClassIndex(node)];
        if (kind == Kind::Unknown) {
            const TypeNames& n = Names();
            std::string name = nrbf::StripAssemblyNames(g_.ClassOf(node).name);
            kind = name == nrbf::StripAssemblyNames(n.pointsMap)    ? Kind::PointsMap
                   : name == nrbf::StripAssemblyNames(n.askedMap)   ? Kind::AskedMap
                   : name == nrbf::StripAssemblyNames(n.pointsPair) ? Kind::PointsPair
                   : name == nrbf::StripAssemblyNames(n.askedPair)  ? Kind::AskedPair
                   : name == nrbf::StripAssemblyNames(n.list)       ? Kind::List
                                                                    : Kind::Other;
        }
        return kind;
    }
    bool Is(const Value& v, Kind kind) { return v.IsNode() && KindOf(v.node) == kind; }
    bool IsString(const Value& v) { return v.IsNode() && g_.Kind(v.node) == NodeKind::String; }

    // An Int32 member that must be there.
    bool Int32Member(NodeId object, std::string_view name, const std::string& where, int32_t& out) {
        auto v = g_.Member(object, name);
        if (!v || !v->AsInt32()) return Bad(where + " has no Int32 " + std::string(name));
        out = *v->AsInt32();
        return true;
    }

    template <class Map>
    bool ReadMap(NodeId root, std::string_view name, Kind kind, bool& absent, Map& out) {
        auto member = g_.Member(root, name);
        // A missing member and a null one count the same; both leave the map empty with its flag
        // set.
        absent = !member || member->IsNull();
        if (absent) return true;
        std::string where(name);
        if (!Is(*member, kind)) return Bad(where + " is not the expected Dictionary");
        NodeId map = member->node;
        // Version only has to be present as an Int32, as its value is not used. HashSize is
        // compared with the entries further down.
        int32_t version, hashSize;
        if (!Int32Member(map, "Version", where, version) || !Int32Member(map, "HashSize", where, hashSize)) return false;
        if (hashSize < 0) return Bad(where + " has a negative HashSize");
        auto comparer = g_.Member(map, "Comparer");
        // A null comparer is accepted, and an object of any class will do, because the reader
        // never uses the comparer itself.
        if (!comparer || !(comparer->IsNull() || (comparer->IsNode() && g_.Kind(comparer->node) == NodeKind::Object))) {
            return Bad(where + " has no comparer object");
        }
        auto pairs = g_.Member(map, "KeyValuePairs");
        if (!pairs || pairs->IsNull()) {
            // Only a map that never had buckets may leave its entries out.
            if (hashSize != 0) return Bad(where + " has no KeyValuePairs");
            return true;
        }
        if (!pairs->IsNode() || g_.Kind(pairs->node) != NodeKind::Array || g_.ArrayOf(pairs->node).lengths.size() != 1) {
            return Bad(where + ".KeyValuePairs is not an array");
        }
        auto items = g_.Items(pairs->node);
        if (hashSize == 0 && !items.empty()) return Bad(where + " has entries but no buckets");
        // The entries must match the kind of map, so a points map holding pairs with lists is
        // refused.
        Kind pairKind = kind == Kind::PointsMap ? Kind::PointsPair : Kind::AskedPair;
        for (const Value& item : items) {
            if (!Is(item, pairKind)) return Bad(where + " holds an entry of another type");
            auto key = g_.Member(item.node, "key");
            auto value = g_.Member(item.node, "value");
            if (!key || !IsString(*key)) return Bad(where + " has an entry without a string key");
            if (!value) return Bad(where + " has an entry without a value");
            std::string text(g_.Text(key->node));
            // This has to come before out[text], which would return the existing entry and let a
            // second one overwrite its points or append to its list.
            if (out.contains(text)) return Bad(where + " has the key \"" + text + "\" twice");
            // The value type of the map picks the ReadEntry overload, int or list of strings. The
            // path passed along names the entry in messages, as in categoryPoints["abc"].
            if (!ReadEntry(*value, where + "[\"" + text + "\"]", out[text])) return false;
        }
        return true;
    }

    bool ReadEntry(const Value& v, const std::string& where, int& out) {
        if (!v.AsInt32()) return Bad(where + " is not an Int32");
        out = *v.AsInt32();
        return true;
    }

    bool ReadEntry(const Value& v, const std::string& where, std::vector<std::string>& out) {
        if (v.IsNull()) return true;  // read as an empty list
        if (!Is(v, Kind::List)) return Bad(where + " is not a List<string>");
        int32_t size;
        if (!Int32Member(v.node, "_size", where, size)) return false;
        // _version may be missing, but if it is there it must be an Int32; its value is not used.
        if (auto version = g_.Member(v.node, "_version"); version && !version->AsInt32()) {
            return Bad(where + "._version is not an Int32");
        }
        auto items = g_.Member(v.node, "_items");
        if (!items) return Bad(where + " has no _items");
        if (items->IsNull()) {
            if (size != 0) return Bad(where + " has a _size but no _items");
            return true;
        }
        if (!items->IsNode() || g_.Kind(items->node) != NodeKind::Array ||
            g_.ArrayOf(items->node).element.binaryType != BinaryType::String ||
            g_.ArrayOf(items->node).lengths.size() != 1) {
            return Bad(where + "._items is not a string array");
        }
        auto elements = g_.Items(items->node);
        // _size may be smaller than the array, since a list keeps spare capacity: with 5 uuids in
        // an array of 8, only the first 5 are read. Refusing a larger _size keeps the index in the
        // loop below within the array and the reservation no bigger than the array.
        if (size < 0 || static_cast<size_t>(size) > elements.size()) return Bad(where + "._size is out of range");
        out.reserve(size);
        for (int32_t i = 0; i < size; ++i) {
            // The result can therefore be shorter than _size.
            if (elements[i].IsNull()) continue;  // no question has a null uuid
            if (!IsString(elements[i])) return Bad(where + " holds a uuid that is not a string");
            out.emplace_back(g_.Text(elements[i].node));
        }
        return true;
    }

    template <class T>
    bool ReadOptional(NodeId root, std::string_view name, PrimitiveType type, std::optional<T>& out) {
        auto v = g_.Member(root, name);
        // Leaves the optional empty and still succeeds; no default is put in its place.
        if (!v || v->IsNull()) return true;
        // Checking kind and type here is what allows the values below to be dereferenced without
        // another test.
        if (v->kind != nrbf::ValueKind::Primitive || v->type != type) {
            return Bad(std::string(name) + " is not " + (type == PrimitiveType::Int32 ? "an Int32" : "a Boolean"));
        }
        // Chosen at compile time from T, so the caller must pass the PrimitiveType that belongs to
        // it: Boolean for bool, Int32 for int.
        if constexpr (std::is_same_v<T, bool>) {
            out = *v->AsBoolean();
        } else {
            out = *v->AsInt32();
        }
        return true;
    }

    const nrbf::Graph& g_;
    std::vector<Kind> kinds_;
    std::string error_;
};

}  // namespace

std::vector<uint8_t> EncodeUserData(const UserData& data, std::string_view libraryName) {
    std::vector<uint8_t> out;
    EncodeUserData(data, out, libraryName);
    return out;
}

void EncodeUserData(const UserData& data, std::vector<uint8_t>& out, std::string_view libraryName) {
    // The graph holds views of the strings in data, so data must stay unchanged until EncodeInto
    // has finished.
    nrbf::Graph graph = GraphWriter(libraryName).Build(data);
    // The graph above always matches its own metadata, so this cannot fail.
    (void)nrbf::EncodeInto(graph, out);
}

nrbf::Result<UserData> DecodeUserData(std::span<const uint8_t> bytes) {
    auto graph = nrbf::Decode(bytes);
    if (!graph) return nrbf::Error{"progress file: " + graph.ErrorMessage()};
    // The reader copies each text into strings of its own, so the returned progress does not
    // depend on the graph, which ends with this function.
    return GraphReader(graph.Value()).Read();
}

}  // namespace trivium
