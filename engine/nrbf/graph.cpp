/*
 * Builds and queries the graph's tables. Adding a node appends it to `nodes_` and points its
 * `first` field into a side table: a text offset, a view index or an items index. A node id is
 * therefore just a position and stays valid while the tables grow. Objects and arrays start with
 * null items that Set fills later, so shared objects and cycles can be wired up once their nodes
 * exist. The read side follows the same indices back.
 */
#include "engine/nrbf/graph.h"

#include <utility>

namespace engine::nrbf {

std::optional<int32_t> Value::AsInt32() const {
    if (kind != ValueKind::Primitive || type != PrimitiveType::Int32) return std::nullopt;
    // The bits are zero-extended, so narrowing to 32 bits first brings the sign back: -1 is kept
    // as 0xFFFFFFFF.
    return static_cast<int32_t>(static_cast<uint32_t>(bits));
}

std::optional<bool> Value::AsBoolean() const {
    if (kind != ValueKind::Primitive || type != PrimitiveType::Boolean) return std::nullopt;
    return bits != 0;
}

NodeId Graph::AddString(std::string_view utf8) {
    Node node;
    node.kind = NodeKind::String;
    // An offset, not a pointer, because `text_` may move as it grows; taken before the append, so
    // it marks where this text starts.
    node.first = static_cast<uint32_t>(text_.size());
    node.size = static_cast<uint32_t>(utf8.size());
    text_.append(utf8);
    nodes_.push_back(node);
    return static_cast<NodeId>(nodes_.size() - 1);
}

NodeId Graph::AddStringView(std::string_view utf8) {
    Node node;
    node.kind = NodeKind::String;
    node.type = 1;
    node.first = static_cast<uint32_t>(views_.size());
    node.size = static_cast<uint32_t>(utf8.size());
    views_.push_back(utf8.data());
    viewedTextSize_ += utf8.size();
    nodes_.push_back(node);
    return static_cast<NodeId>(nodes_.size() - 1);
}

uint32_t Graph::AddClass(ClassInfo info) {
    // Missing types are padded with the default, Object, so both lists have the same length.
    info.memberTypes.resize(info.memberNames.size());
    classes_.push_back(std::move(info));
    return static_cast<uint32_t>(classes_.size() - 1);
}

NodeId Graph::AddObject(uint32_t classIndex) {
    Node node;
    node.kind = NodeKind::Object;
    node.type = classIndex;
    node.first = static_cast<uint32_t>(items_.size());
    items_.emplace_back(classes_[classIndex].memberNames.size());
    nodes_.push_back(node);
    return static_cast<NodeId>(nodes_.size() - 1);
}

NodeId Graph::AddArray(ArrayInfo info) {
    size_t count = info.lengths.empty() ? 0 : 1;
    // Lengths {2, 3} give 6 elements; no dimensions, or a length of zero or less, gives 0.
    for (int32_t length : info.lengths) count *= length > 0 ? static_cast<size_t>(length) : 0;
    Node node;
    node.kind = NodeKind::Array;
    node.type = static_cast<uint32_t>(arrays_.size());
    node.first = static_cast<uint32_t>(items_.size());
    items_.emplace_back(count);
    arrays_.push_back(std::move(info));
    nodes_.push_back(node);
    return static_cast<NodeId>(nodes_.size() - 1);
}

void Graph::Set(NodeId node, size_t index, Value value) {
    // A string's `first` is no index into `items_`, so strings are turned away before the lookup.
    if (node >= nodes_.size() || nodes_[node].kind == NodeKind::String) return;
    auto& items = items_[nodes_[node].first];
    if (index < items.size()) items[index] = value;
}

Value Graph::MakeDecimal(std::string_view text) {
    // Offset in the high half, size in the low half: "1.5" added after 10 bytes of text gets (10
    // << 32) | 3.
    Value v = Value::Of(PrimitiveType::Decimal, (static_cast<uint64_t>(text_.size()) << 32) | text.size());
    text_.append(text);
    return v;
}

std::string_view Graph::Text(NodeId node) const {
    const Node& n = nodes_[node];
    if (n.kind != NodeKind::String) return {};
    if (n.type == 1) return std::string_view(views_[n.first], n.size);
    return std::string_view(text_).substr(n.first, n.size);
}

std::string_view Graph::DecimalText(const Value& value) const {
    if (value.kind != ValueKind::Primitive || value.type != PrimitiveType::Decimal) return {};
    size_t offset = value.bits >> 32;
    size_t size = value.bits & 0xffffffffu;
    // substr throws when the start lies past the end, so that case is answered here.
    if (offset > text_.size()) return {};
    return std::string_view(text_).substr(offset, size);
}

std::optional<Value> Graph::Member(NodeId object, std::string_view name) const {
    if (object >= nodes_.size() || nodes_[object].kind != NodeKind::Object) return std::nullopt;
    const ClassInfo& info = classes_[nodes_[object].type];
    const auto& items = items_[nodes_[object].first];
    for (size_t i = 0; i < info.memberNames.size() && i < items.size(); ++i) {
        if (info.memberNames[i] == name) return items[i];
    }
    return std::nullopt;
}

std::string StripAssemblyNames(std::string_view typeName) {
    // Inside a generic argument list an assembly qualifier is ", Name, Version=..., ..." up to the
    // closing bracket; arguments themselves are separated by "],[" with no space.
    std::string out;
    out.reserve(typeName.size());
    size_t i = 0;
    while (i < typeName.size()) {
        // "A[[B, x],[C, y]], z" becomes "A[[B],[C]]": each ", " jumps to the next "]", which is
        // then copied, and the last one finds none and ends the loop.
        if (typeName[i] == ',' && i + 1 < typeName.size() && typeName[i + 1] == ' ') {
            size_t close = typeName.find(']', i);
            if (close == std::string_view::npos) break;  // a top-level qualifier runs to the end
            i = close;
            continue;
        }
        out.push_back(typeName[i]);
        ++i;
    }
    return out;
}

}  // namespace engine::nrbf
