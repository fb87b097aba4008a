// The object graph an MS-NRBF stream carries: strings, class instances with named members, arrays
// and primitive values, with shared objects and cycles kept as references between nodes.
// It knows no program's classes and does no I/O: reader.h and writer.h turn it into bytes and back.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine::nrbf {

// PrimitiveTypeEnumeration; None marks "not a primitive".
enum class PrimitiveType : uint8_t {
    None = 0,
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
};

// BinaryTypeEnumeration: how a member or array element is declared.
enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// BinaryArrayTypeEnumeration.
enum class ArrayShape : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// A declared type: the BinaryType and its additional information.
struct TypeInfo {
    BinaryType binaryType = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::None;  // Primitive and PrimitiveArray only
    std::string className;                          // SystemClass and Class only
    std::string library;                            // Class only: the library's name

    bool operator==(const TypeInfo&) const = default;
};

// A class's metadata, shared by all its instances in a graph.
struct ClassInfo {
    std::string name;
    std::string library;  // empty for a system class (mscorlib)
    std::vector<std::string> memberNames;
    std::vector<TypeInfo> memberTypes;  // one per member name
    bool valueType = false;             // a struct: written inline under a negative id
};

struct ArrayInfo {
    ArrayShape shape = ArrayShape::Single;
    std::vector<int32_t> lengths;      // one per dimension
    std::vector<int32_t> lowerBounds;  // the *Offset shapes only, one per dimension
    TypeInfo element;
};

using NodeId = uint32_t;

enum class NodeKind : uint8_t { String, Object, Array };
enum class ValueKind : uint8_t { Null, Primitive, Node };

// A member or element: null, a primitive, or a reference to a node of the graph. Fixed-size
// primitives keep their little-endian bits; a Char keeps its code point; a Decimal's text lives in
// the graph (Graph::DecimalText).
struct Value {
    ValueKind kind = ValueKind::Null;
    PrimitiveType type = PrimitiveType::None;
    NodeId node = 0;
    uint64_t bits = 0;

    static Value Null() { return {}; }
    static Value Ref(NodeId id) { return {ValueKind::Node, PrimitiveType::None, id, 0}; }
    static Value Of(PrimitiveType type, uint64_t bits) { return {ValueKind::Primitive, type, 0, bits}; }
    static Value Int32(int32_t v) { return Of(PrimitiveType::Int32, static_cast<uint32_t>(v)); }
    static Value Boolean(bool v) { return Of(PrimitiveType::Boolean, v ? 1 : 0); }

    bool IsNull() const { return kind == ValueKind::Null; }
    bool IsNode() const { return kind == ValueKind::Node; }
    // The value if it is a primitive of exactly that type, else nothing.
    std::optional<int32_t> AsInt32() const;
    std::optional<bool> AsBoolean() const;

    bool operator==(const Value&) const = default;
};

class Graph {
public:
    // Adds a string object; equal texts added twice are two objects, as in .NET.
    NodeId AddString(std::string_view utf8);
    // Adds a string object whose text is not copied: it must outlive every use of the graph.
    NodeId AddStringView(std::string_view utf8);
    // Adds class metadata and returns its index for AddObject.
    uint32_t AddClass(ClassInfo info);
    // Adds an instance of class `classIndex` with every member null.
    NodeId AddObject(uint32_t classIndex);
    // Adds an array with every element null; its element count is the product of the lengths.
    NodeId AddArray(ArrayInfo info);
    // Sets member or element `index` of an object or array; out-of-range indices are ignored.
    void Set(NodeId node, size_t index, Value value);
    // Makes room for `nodes` more nodes, `textBytes` more bytes of copied text and `views` more
    // viewed strings.
    void Reserve(size_t nodes, size_t textBytes, size_t views = 0) {
        nodes_.reserve(nodes_.size() + nodes);
        text_.reserve(text_.size() + textBytes);
        views_.reserve(views_.size() + views);
    }
    // A Decimal primitive holding `text` (the invariant-culture form .NET writes).
    Value MakeDecimal(std::string_view text);

    // The accessors below take a node below NodeCount(); ClassOf and ArrayOf only an object or an
    // array node, which Kind tells.
    size_t NodeCount() const { return nodes_.size(); }
    size_t ClassCount() const { return classes_.size(); }
    // Bytes of string text in the graph, copied or not.
    size_t TextSize() const { return text_.size() + viewedTextSize_; }
    NodeKind Kind(NodeId node) const { return nodes_[node].kind; }
    // The id the node had in the stream it was read from; 0 for a node built in memory.
    int32_t StreamId(NodeId node) const { return nodes_[node].streamId; }
    // The text of a string node; empty for any other node.
    std::string_view Text(NodeId node) const;
    std::string_view DecimalText(const Value& value) const;
    // The members of an object or elements of an array (in row-major order); empty for a string.
    std::span<const Value> Items(NodeId node) const {
        const Node& n = nodes_[node];
        if (n.kind == NodeKind::String) return {};
        return items_[n.first];
    }
    uint32_t ClassIndex(NodeId object) const { return nodes_[object].type; }
    const ClassInfo& Class(uint32_t classIndex) const { return classes_[classIndex]; }
    const ClassInfo& ClassOf(NodeId object) const { return classes_[nodes_[object].type]; }
    const ArrayInfo& ArrayOf(NodeId array) const { return arrays_[nodes_[array].type]; }
    // The member called `name` of an object, or nothing if the node is no object or has no such member.
    std::optional<Value> Member(NodeId object, std::string_view name) const;

    // The root of the graph: a node, for a graph that can be written.
    Value root;

private:
    friend class GraphBuilder;

    // Kept small: most nodes of a real graph are strings.
    struct Node {
        NodeKind kind = NodeKind::String;
        int32_t streamId = 0;
        uint32_t type = 0;   // class index (Object), array index (Array), 1 for a viewed String
        uint32_t first = 0;  // String: text offset or index into views_; Object and Array: index into items_
        uint32_t size = 0;   // String: text size
    };

    std::vector<Node> nodes_;
    std::vector<std::vector<Value>> items_;
    std::vector<ClassInfo> classes_;
    std::vector<ArrayInfo> arrays_;
    std::string text_;  // every copied string's text, back to back
    std::vector<const char*> views_;
    size_t viewedTextSize_ = 0;
};

// A .NET type name with every assembly qualifier dropped, so names written against different
// library versions compare equal: "List`1[[System.String, mscorlib, ...]]" -> "List`1[[System.String]]".
std::string StripAssemblyNames(std::string_view typeName);

}  // namespace engine::nrbf
