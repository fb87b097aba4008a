/*
 * Decodes a byte stream into a Graph in one forward pass. Decoder reads the header, then one
 * top-level record after another until MessageEnd, recursing into class members and array
 * elements, while GraphBuilder appends the nodes. References may point forward, so they are stored
 * as pending values that carry the id, and are swapped for node ids once every record is in.
 * Counts are checked against the bytes left, and node memory against a budget, before anything is
 * allocated for them. The first failure records a message with an offset and unwinds through false
 * returns.
 */
#include "engine/nrbf/reader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/nrbf/records.h"
#include "engine/nrbf/utf8.h"

namespace engine::nrbf {

// The reader's way into the graph: nodes with stream ids and items filled as records arrive.
class GraphBuilder {
public:
    // Holds a reference only, so the graph must outlive the builder and stay where it is.
    explicit GraphBuilder(Graph& graph) : g_(graph) {}

    NodeId NewString(std::string_view bytes, int32_t id) {
        Graph::Node node;
        node.kind = NodeKind::String;
        node.streamId = id;
        node.first = static_cast<uint32_t>(g_.text_.size());
        AppendDecodedUtf8(bytes, g_.text_);
        // Measured after decoding, since replaced bytes make the text longer than the raw input.
        node.size = static_cast<uint32_t>(g_.text_.size() - node.first);
        return Push(node);
    }
    NodeId NewObject(uint32_t classIndex, int32_t id) {
        Graph::Node node;
        node.kind = NodeKind::Object;
        node.streamId = id;
        node.type = classIndex;
        node.first = static_cast<uint32_t>(g_.items_.size());
        // One null per member from the start, so ReadClass can assign by index.
        g_.items_.emplace_back(g_.classes_[classIndex].memberNames.size());
        return Push(node);
    }
    NodeId NewArray(ArrayInfo info, int32_t id, size_t reserve) {
        Graph::Node node;
        node.kind = NodeKind::Array;
        node.streamId = id;
        node.type = static_cast<uint32_t>(g_.arrays_.size());
        node.first = static_cast<uint32_t>(g_.items_.size());
        // Unlike an object's items, these start empty and are pushed one by one; `reserve` is a
        // hint for capacity, not the element count.
        g_.items_.emplace_back().reserve(reserve);
        g_.arrays_.push_back(std::move(info));
        return Push(node);
    }
    uint32_t NewClass(ClassInfo info) {
        // Stored as given: the caller must supply one member type per member name.
        g_.classes_.push_back(std::move(info));
        return static_cast<uint32_t>(g_.classes_.size() - 1);
    }
    const ClassInfo& Class(uint32_t index) const { return g_.classes_[index]; }
    // Every object's and array's items, in node order.
    std::vector<std::vector<Value>>& AllItems() { return g_.items_; }
    // The reference is good only until the next NewObject or NewArray, which may move `items_`.
    // Fetch it again after reading a nested record.
    std::vector<Value>& Items(NodeId node) { return g_.items_[g_.nodes_[node].first]; }
    Value Decimal(std::string_view text) { return g_.MakeDecimal(text); }
    size_t NodeCount() const { return g_.nodes_.size(); }

private:
    NodeId Push(const Graph::Node& node) {
        g_.nodes_.push_back(node);
        return static_cast<NodeId>(g_.nodes_.size() - 1);
    }
    Graph& g_;
};

namespace {

// Also marks an unused slot in the id tables, so a lookup that finds nothing returns it too.
constexpr NodeId kPending = 0xFFFFFFFFu;  // a reference whose id is looked up after MessageEnd
constexpr int32_t kMaxRank = 32;           // .NET's limit on array dimensions

// Where a record stands: some records are only legal in some places.
enum class Slot { TopLevel, Member, Element };

// The smallest number of bytes one raw value of the type takes.
size_t MinSize(PrimitiveType t) {
    // For the fixed-size types this is the exact width, and ReadPrimitive reads that many bytes.
    // Char and Decimal vary in length, so 1 is only their lower bound. The default covers the
    // 8-byte types: Double, Int64, UInt64, TimeSpan and DateTime.
    switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte:
        case PrimitiveType::Char:
        case PrimitiveType::Decimal: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        default: return 8;
    }
}

// 4 is a gap in PrimitiveType, so it is refused along with 0 and everything above 16.
bool IsPrimitive(uint8_t t) { return t >= 1 && t <= 16 && t != 4; }

// Holds the state of one decode: the read position, the memory budget, the id tables and the graph
// being built. Its read methods return false on failure, and callers pass that straight up. It is
// meant for a single Run, which moves the graph out.
class Decoder {
public:
    Decoder(std::span<const uint8_t> bytes, const DecodeLimits& limits)
        : bytes_(bytes), limits_(limits), build_(graph_) {
        // Ids count up from 1 and each costs at least five bytes of stream, so nearly all fit a
        // flat table; it grows as ids arrive, so a small stream with one huge id costs nothing.
        denseLimit_ = bytes.size() / 5 + 64;
        // Reserving touches no memory; a node takes at least six bytes of stream.
        graph_.Reserve(bytes.size() / 6, bytes.size());
    }

    Result<Graph> Run() {
        // A partly built graph is dropped with the decoder; the caller sees either a whole graph
        // or an error.
        if (!ReadStream()) return Error{error_};
        return std::move(graph_);
    }

private:
    // ---- errors and raw reads -------------------------------------------------------------------

    bool Fail(std::string message) {
        // Keeps the first message only, so a failure deep inside a record is not overwritten on
        // the way out. The offset comes from `errorAt_`, which must be set beforehand; returning
        // false lets callers write `return Fail(...)`.
        if (error_.empty()) error_ = std::move(message) + " at offset " + std::to_string(errorAt_);
        return false;
    }
    bool FailAt(size_t at, std::string message) {
        errorAt_ = at;
        return Fail(std::move(message));
    }
    bool FailHere(std::string message) {
        errorAt_ = pos_;
        return Fail(std::move(message));
    }
    // Cannot wrap below zero, because `pos_` moves only after a check that the bytes are there.
    // New read code must keep to that.
    size_t Remaining() const { return bytes_.size() - pos_; }

    bool Need(size_t n) {
        if (Remaining() < n) return FailHere("truncated stream");
        return true;
    }
    bool ReadU8(uint8_t& v) {
        if (!Need(1)) return false;
        v = bytes_[pos_++];
        return true;
    }
    bool ReadLE(size_t n, uint64_t& v) {
        if (!Need(n)) return false;
        v = 0;
        // Lowest byte first: the bytes 2C 01 give 0x2C + (1 << 8) = 300. `n` may be at most 8, and
        // the unread high bits stay zero.
        for (size_t i = 0; i < n; ++i) v |= uint64_t(bytes_[pos_ + i]) << (8 * i);
        pos_ += n;
        return true;
    }
    bool ReadI32(int32_t& v) {
        if (!Need(4)) return false;
        const uint8_t* p = bytes_.data() + pos_;
        // Assembled unsigned, so the top byte can reach the sign bit without a signed shift; the
        // last cast yields the negative number.
        v = static_cast<int32_t>(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24);
        pos_ += 4;
        return true;
    }
    // A count that must not be negative; each counted item takes at least `minBytes` further bytes.
    bool ReadCount(int32_t& v, size_t minBytes, const char* what) {
        // Kept so that an error points at the count itself and not at the bytes after it.
        size_t at = pos_;
        if (!ReadI32(v)) return false;
        if (v < 0) return FailAt(at, std::string("negative ") + what);
        // Dividing the remaining bytes avoids a product that could overflow. With 100 bytes left
        // and 4 per item, 25 passes and 26 fails. A `minBytes` of 0 skips the check, for arrays
        // whose elements may be covered by a null run.
        if (minBytes > 0 && static_cast<size_t>(v) > Remaining() / minBytes) {
            return FailAt(at, std::string(what) + " larger than the rest of the stream");
        }
        return true;
    }
    // LengthPrefixedString: 7-bit length groups, low first, at most five bytes for an int32.
    bool ReadRawString(std::string_view& out) {
        size_t at = pos_;
        uint32_t length = 0;
        for (int shift = 0;; shift += 7) {
            uint8_t b;
            if (!ReadU8(b)) return false;
            // The fifth byte supplies bits 28 to 30 only, so the length stays within an int32. A
            // set continuation bit also exceeds 0x07, which is what ends the loop after five
            // bytes.
            if (shift == 28 && b > 0x07) return FailAt(at, "string length out of range");
            // Bytes AC 02 give 0x2C | (2 << 7) = 44 + 256 = 300.
            length |= uint32_t(b & 0x7F) << shift;
            if (!(b & 0x80)) break;
        }
        if (length > Remaining()) return FailAt(at, "string longer than the rest of the stream");
        // A view into the input, not a copy; callers decode or copy it into the graph or a string.
        out = std::string_view(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        return true;
    }
    bool ReadText(std::string& out) {
        std::string_view raw;
        if (!ReadRawString(raw)) return false;
        out.clear();
        AppendDecodedUtf8(raw, out);
        return true;
    }
    // Charges the memory of a new object: its own record, `values` values and `text` bytes of text.
    bool Charge(size_t values, size_t text = 0) {
        constexpr size_t kObjectBytes = 64;  // a node and its bookkeeping, rounded up
        // Cannot wrap, since `bytesUsed_` grows only after the check below has passed.
        size_t left = limits_.maxBytes - bytesUsed_;
        size_t fixed = kObjectBytes + text;
        // The order matters: `text` is tested alone first, so a wrapped sum in `fixed` is never
        // relied on, and `left - fixed` is computed only once `fixed` is known to fit. Where a
        // Value takes 16 bytes, an object with 3 members costs 64 + 48 = 112.
        if (text > left || fixed > left || values > (left - fixed) / sizeof(Value)) {
            return FailHere("graph larger than the decode limit");
        }
        bytesUsed_ += fixed + values * sizeof(Value);
        return true;
    }

    // ---- ids --------------------------------------------------------------------------------------

    bool Register(int32_t id, NodeId node) {
        // Maps a stream id to its node. Callers do this before reading the node's contents, while
        // `errorAt_` still points at the record that owns the id.
        if (id <= 0) return true;  // structs have negative ids and cannot be referenced
        NodeId* slot;
        if (static_cast<size_t>(id) < denseLimit_) {
            if (static_cast<size_t>(id) >= denseIds_.size()) {
                // At least doubles, so ids that count up by one do not cause a resize each time.
                // New slots are filled with kPending, meaning unused.
                denseIds_.resize(std::max<size_t>(static_cast<size_t>(id) + 1, denseIds_.size() * 2), kPending);
            }
            slot = &denseIds_[id];
        } else {
            auto [it, added] = sparseIds_.try_emplace(id, kPending);
            slot = &it->second;
        }
        // As in .NET, a string may take the id of an earlier string, and references then mean
        // the later one; any other reuse of an id is refused.
        if (*slot != kPending &&
            !(graph_.Kind(*slot) == NodeKind::String && graph_.Kind(node) == NodeKind::String)) {
            return Fail("object id " + std::to_string(id) + " used twice");
        }
        *slot = node;
        return true;
    }
    NodeId Lookup(int32_t id) const {
        // Must split ids between the two tables at the same limit as Register, or a registered id
        // would not be found. Returns kPending for an id that no record has claimed.
        if (id <= 0) return kPending;
        if (static_cast<size_t>(id) < denseLimit_) return static_cast<size_t>(id) < denseIds_.size() ? denseIds_[id] : kPending;
        auto it = sparseIds_.find(id);
        return it == sparseIds_.end() ? kPending : it->second;
    }

    // ---- primitives -------------------------------------------------------------------------------

    bool ReadPrimitiveType(PrimitiveType& t) {
        uint8_t raw;
        if (!ReadU8(raw)) return false;
        // The type byte has already been consumed, so the error points one byte back.
        if (!IsPrimitive(raw)) return FailAt(pos_ - 1, "bad primitive type " + std::to_string(raw));
        t = static_cast<PrimitiveType>(raw);
        return true;
    }
    bool ReadPrimitive(PrimitiveType t, Value& out) {
        uint64_t bits = 0;
        switch (t) {
            case PrimitiveType::Boolean:
                if (!ReadLE(1, bits)) return false;
                // Any non-zero byte becomes 1, so that two true values compare equal as Values.
                bits = bits != 0;
                break;
            case PrimitiveType::Char: {
                // One UTF-16 unit written as UTF-8: one to three bytes, never a surrogate.
                if (!Need(1)) return false;
                uint8_t b0 = bytes_[pos_];
                // The lead byte gives the length. 0x80 to 0xC1 cannot start a valid sequence, and
                // 0xF0 upward would need four bytes and so more than one UTF-16 unit; both get 0
                // and are refused.
                size_t n = b0 < 0x80 ? 1 : b0 >= 0xC2 && b0 < 0xE0 ? 2 : b0 >= 0xE0 && b0 < 0xF0 ? 3 : 0;
                if (n == 0 || Remaining() < n) return FailHere("bad char");
                std::string_view seq(reinterpret_cast<const char*>(bytes_.data() + pos_), n);
                if (!IsValidUtf8(seq)) return FailHere("bad char");
                // Drops the marker bits and joins the rest: C3 A9 gives (3 << 6) | 0x29 = 233,
                // which is U+00E9.
                bits = n == 1   ? b0
                       : n == 2 ? (uint32_t(b0 & 0x1F) << 6) | (bytes_[pos_ + 1] & 0x3F)
                                : (uint32_t(b0 & 0x0F) << 12) | (uint32_t(bytes_[pos_ + 1] & 0x3F) << 6) |
                                      (bytes_[pos_ + 2] & 0x3F);
                pos_ += n;
                break;
            }
            case PrimitiveType::Decimal: {
                size_t at = pos_;
                std::string_view text;
                if (!ReadRawString(text)) return false;
                bool ok = !text.empty() && text.size() <= 64;
                for (char c : text) ok = ok && ((c >= '0' && c <= '9') || c == '-' || c == '.');
                if (!ok) return FailAt(at, "bad decimal");
                // Returned directly, because a Decimal's bits locate its text in the graph and are
                // not the number itself.
                out = build_.Decimal(text);
                return true;
            }
            default:
                if (!ReadLE(MinSize(t), bits)) return false;
        }
        out = Value::Of(t, bits);
        return true;
    }

    // ---- type information -------------------------------------------------------------------------

    bool ReadLibraryName(std::string& out) {
        size_t at = pos_;
        int32_t id;
        if (!ReadI32(id)) return false;
        // The library record must come before the class or array that names it; there is no second
        // look later, as there is for object references.
        auto it = libraries_.find(id);
        if (it == libraries_.end()) return FailAt(at, "unknown library id " + std::to_string(id));
        out = it->second;
        return true;
    }
    bool ReadBinaryType(TypeInfo& t) {
        uint8_t raw;
        if (!ReadU8(raw)) return false;
        if (raw > 7) return FailAt(pos_ - 1, "bad member type " + std::to_string(raw));
        t.binaryType = static_cast<BinaryType>(raw);
        return true;
    }
    bool ReadAdditionalInfo(TypeInfo& t) {
        // Reads what follows the type byte, if anything. String, Object, ObjectArray and
        // StringArray carry no more data, so they succeed without moving `pos_`.
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: return ReadPrimitiveType(t.primitive);
            case BinaryType::SystemClass: return ReadText(t.className);
            case BinaryType::Class: return ReadText(t.className) && ReadLibraryName(t.library);
            default: return true;
        }
    }
    bool ReadLibrary() {
        size_t at = pos_;
        int32_t id;
        std::string name;
        if (!ReadI32(id) || !ReadText(name)) return false;
        // Libraries have a table of their own, so a library id may equal an object id without a
        // clash.
        if (!libraries_.try_emplace(id, std::move(name)).second) {
            return FailAt(at, "library id " + std::to_string(id) + " used twice");
        }
        return true;
    }

    // ---- records ----------------------------------------------------------------------------------

    bool ReadStream() {
        uint8_t type;
        if (!ReadU8(type)) return false;
        if (type != uint8_t(RecordType::SerializedStreamHeader)) return FailAt(0, "no stream header");
        int32_t rootId, headerId, major, minor;
        if (!ReadI32(rootId) || !ReadI32(headerId) || !ReadI32(major) || !ReadI32(minor)) return false;
        // .NET reads any minor version of format 1.
        if (major != 1) return FailAt(9, "unsupported format version " + std::to_string(major));
        for (;;) {
            size_t at = pos_;
            if (!ReadU8(type)) return false;
            if (type == uint8_t(RecordType::MessageEnd)) break;
            if (type == uint8_t(RecordType::BinaryLibrary)) {
                if (!ReadLibrary()) return false;
                continue;
            }
            Value v;
            if (!ReadRecord(type, at, Slot::TopLevel, 0, v, nullptr)) return false;
            // At top level ReadRecord refuses references and nulls, so `v.node` is a real node
            // here and StreamId can index with it. A negative id, allowed for an inline struct, is
            // refused because nothing could refer to the record.
            if (!v.IsNode() || graph_.StreamId(v.node) <= 0) {
                return FailAt(at, "top-level record without an object id");
            }
        }
        // Runs only after MessageEnd, when every id is known, so forward references and cycles
        // need no special care. A string id that was used again resolves to the last string, even
        // for references read before it.
        for (auto& items : build_.AllItems()) {
            for (Value& v : items) {
                if (v.IsNode() && v.node == kPending && !Resolve(v)) return false;
            }
        }
        // The header's root id is dressed up as a pending reference so that Resolve can handle it
        // like any other. A root id that is zero, negative or unclaimed fails there.
        Value root = Value::Ref(kPending);
        root.bits = static_cast<uint32_t>(rootId);
        // The root id sits right after the header's type byte, so errors about it point to offset
        // 1.
        errorAt_ = 1;
        if (!Resolve(root)) return false;
        graph_.root = root;
        return true;
    }

    bool Resolve(Value& v) {
        // A pending value carries its stream id in `bits`; replacing it with a fresh Ref clears
        // them again.
        int32_t id = static_cast<int32_t>(static_cast<uint32_t>(v.bits));
        NodeId node = Lookup(id);
        if (node == kPending) return Fail("reference to missing object " + std::to_string(id));
        v = Value::Ref(node);
        return true;
    }

    // Reads the record whose type byte (at offset `at`) was just read. `nullRun` receives the count
    // of an ObjectNullMultiple record, which only arrays may hold.
    bool ReadRecord(uint8_t type, size_t at, Slot slot, uint32_t depth, Value& out, uint32_t* nullRun) {
        // Libraries may come before any record; each one costs bytes, so this loop ends.
        while (type == uint8_t(RecordType::BinaryLibrary) && slot != Slot::TopLevel) {
            if (!ReadLibrary()) return false;
            // Moves on to the record after the library, so later errors name that record's own
            // type byte.
            at = pos_;
            if (!ReadU8(type)) return false;
        }
        // Each nesting level is a real recursive call, so this bounds the stack. Top-level records
        // are at depth 0: with a limit of 2, depths 0, 1 and 2 pass and 3 fails.
        if (depth > limits_.maxDepth) return FailAt(at, "records nested too deeply");
        // From here a plain Fail in the record's reader reports the record's start. Reading a
        // nested record moves this, so those calls have to come before any contents are read.
        errorAt_ = at;
        // These records create a node and may stand in any slot; the second switch holds those
        // that are legal only inside a class or array.
        switch (static_cast<RecordType>(type)) {
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes: return ReadClass(static_cast<RecordType>(type), depth, out);
            case RecordType::BinaryObjectString: return ReadString(out);
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: return ReadArray(static_cast<RecordType>(type), depth, out);
            default: break;
        }
        if (slot == Slot::TopLevel) return Fail("record " + std::to_string(type) + " out of place");
        switch (static_cast<RecordType>(type)) {
            case RecordType::MemberPrimitiveTyped: {
                // A primitive in a place declared as something wider, such as Object, brings its
                // own type byte.
                PrimitiveType t;
                return ReadPrimitiveType(t) && ReadPrimitive(t, out);
            }
            case RecordType::MemberReference: {
                int32_t id;
                if (!ReadI32(id)) return false;
                if (id <= 0) return Fail("reference to id " + std::to_string(id));
                // Not looked up yet even if the id is already known; ReadStream resolves all
                // references together.
                out = Value::Ref(kPending);
                out.bits = static_cast<uint32_t>(id);
                return true;
            }
            case RecordType::ObjectNull: out = Value::Null(); return true;
            case RecordType::ObjectNullMultiple256:
            case RecordType::ObjectNullMultiple: {
                if (slot != Slot::Element || nullRun == nullptr) return Fail("null run outside an array");
                uint64_t count;
                // The two record types differ only in the width of the count: four bytes here, one
                // byte for the 256 form.
                if (!ReadLE(type == uint8_t(RecordType::ObjectNullMultiple) ? 4 : 1, count)) return false;
                // Zero must be refused, because ReadArray takes a run of 0 to mean that one
                // ordinary element was read.
                if (count == 0 || count > 0x7FFFFFFF) return Fail("bad null run");
                *nullRun = static_cast<uint32_t>(count);
                out = Value::Null();
                return true;
            }
            default: return Fail("unknown or unsupported record " + std::to_string(type));
        }
    }

    bool ReadString(Value& out) {
        int32_t id;
        std::string_view raw;
        if (!ReadI32(id) || !ReadRawString(raw)) return false;
        if (id <= 0) return Fail("string without an object id");
        // Bytes that are not UTF-8 become U+FFFD, three bytes each.
        if (!Charge(0, raw.size() * 3)) return false;
        NodeId node = build_.NewString(raw, id);
        out = Value::Ref(node);
        return Register(id, node);
    }

    bool ReadValue(Slot slot, uint32_t depth, Value& out, uint32_t* nullRun) {
        // Taken before the type byte, so it is the record's offset.
        size_t at = pos_;
        uint8_t type;
        return ReadU8(type) && ReadRecord(type, at, slot, depth, out, nullRun);
    }

    bool ReadClass(RecordType type, uint32_t depth, Value& out) {
        int32_t id;
        if (!ReadI32(id)) return false;
        // Negative ids pass, since structs use them.
        if (id == 0) return Fail("object id 0");
        uint32_t classIndex;
        if (type == RecordType::ClassWithId) {
            int32_t metadataId;
            if (!ReadI32(metadataId)) return false;
            // The id names an earlier instance that spelled out the class; its layout is shared
            // and not read again.
            auto it = metadata_.find(metadataId);
            if (it == metadata_.end()) return Fail("class metadata " + std::to_string(metadataId) + " not found");
            classIndex = it->second;
        } else {
            ClassInfo info;
            int32_t count;
            // A member name takes at least its one length byte, so the count is bounded by the
            // bytes left before the lists are resized to it.
            if (!ReadText(info.name) || !ReadCount(count, 1, "member count")) return false;
            info.memberNames.resize(count);
            for (auto& name : info.memberNames) {
                if (!ReadText(name)) return false;
            }
            info.memberTypes.resize(count);
            bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                         type == RecordType::ClassWithMembersAndTypes;
            // The stream holds all type bytes first and all additional information after them,
            // hence two loops. Without types the entries keep their default, Object, and each
            // member is read as a full record.
            if (typed) {
                for (auto& t : info.memberTypes) {
                    if (!ReadBinaryType(t)) return false;
                }
                for (auto& t : info.memberTypes) {
                    if (!ReadAdditionalInfo(t)) return false;
                }
            }
            // Without types every member is a record of its own (untyped primitives cannot be read).
            if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
                if (!ReadLibraryName(info.library)) return false;
            }
            info.valueType = id < 0;
            classIndex = build_.NewClass(std::move(info));
            // Done before the members are read, so that a member of the same class, like the next
            // link of a list, can already refer to this metadata by id. Negative ids are entered
            // too, so structs can share a layout.
            if (!metadata_.try_emplace(id, classIndex).second) {
                return Fail("class metadata id " + std::to_string(id) + " used twice");
            }
        }
        // Each member takes at least one byte. ClassWithId needs this check most: its member count
        // comes from earlier metadata and was not measured against what is left now.
        size_t members = build_.Class(classIndex).memberNames.size();
        if (members > Remaining()) return Fail("more members than bytes left");
        if (!Charge(members)) return false;
        NodeId node = build_.NewObject(classIndex, id);
        if (!Register(id, node)) return false;
        for (size_t i = 0; i < members; ++i) {
            // Copy what is needed: reading nested records may grow the class table.
            BinaryType bt = build_.Class(classIndex).memberTypes[i].binaryType;
            PrimitiveType pt = build_.Class(classIndex).memberTypes[i].primitive;
            Value v;
            // A declared primitive is stored raw with no record type byte; anything else is a
            // complete record. The null pointer means a null run is not accepted among members.
            bool ok = bt == BinaryType::Primitive ? ReadPrimitive(pt, v) : ReadValue(Slot::Member, depth + 1, v, nullptr);
            if (!ok) return false;
            // Items is called after the read, since a nested record may have moved the table.
            build_.Items(node)[i] = v;
        }
        out = Value::Ref(node);
        return true;
    }

    bool ReadArray(RecordType type, uint32_t depth, Value& out) {
        ArrayInfo info;
        int32_t id;
        if (!ReadI32(id)) return false;
        if (id <= 0) return Fail("array without an object id");
        size_t count = 0;
        if (type == RecordType::BinaryArray) {
            uint8_t shape;
            int32_t rank;
            if (!ReadU8(shape)) return false;
            if (shape > 5) return Fail("bad array shape " + std::to_string(shape));
            info.shape = static_cast<ArrayShape>(shape);
            // Each dimension has a four-byte length to come, so the rank is bounded before
            // `lengths` is resized.
            if (!ReadCount(rank, 4, "array rank")) return false;
            bool rectangular = info.shape == ArrayShape::Rectangular || info.shape == ArrayShape::RectangularOffset;
            if (rank < 1 || rank > kMaxRank || (!rectangular && rank != 1)) return Fail("bad array rank");
            info.lengths.resize(rank);
            count = 1;
            // Lengths {2, 3, 4} take the count through 2, 6 and 24, and one zero length keeps it
            // at 0. A count that reaches the cap is more than Charge can grant, so it fails before
            // any element is read.
            for (auto& length : info.lengths) {
                if (!ReadCount(length, 0, "array length")) return false;
                // Capped past what the memory bound allows, so the product cannot overflow.
                count = length == 0 || count == 0 ? 0 : std::min(count * length, limits_.maxBytes / sizeof(Value) + 1);
            }
            if (info.shape == ArrayShape::SingleOffset || info.shape == ArrayShape::JaggedOffset ||
                info.shape == ArrayShape::RectangularOffset) {
                info.lowerBounds.resize(rank);
                for (auto& bound : info.lowerBounds) {
                    if (!ReadI32(bound)) return false;
                }
            }
            if (!ReadBinaryType(info.element) || !ReadAdditionalInfo(info.element)) return false;
        } else {
            // The short forms have one dimension and no shape or bounds; only the primitive form
            // adds a type byte after the length.
            int32_t length;
            if (!ReadCount(length, 0, "array length")) return false;
            info.lengths = {length};
            count = static_cast<size_t>(length);
            if (type == RecordType::ArraySinglePrimitive) {
                info.element.binaryType = BinaryType::Primitive;
                if (!ReadPrimitiveType(info.element.primitive)) return false;
            } else {
                info.element.binaryType =
                    type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object;
            }
        }
        bool primitive = info.element.binaryType == BinaryType::Primitive;
        // Raw elements each need their bytes in the stream. Other arrays are not held to this, as
        // a null run can cover many elements in a few bytes; Charge limits those.
        if (primitive && count > Remaining() / MinSize(info.element.primitive)) {
            return Fail("array longer than the rest of the stream");
        }
        if (!Charge(count)) return false;
        // Copied now, because the next line moves `info` into the graph.
        PrimitiveType pt = info.element.primitive;
        // Reserves no more slots than there are bytes left, so a short stream that declares a long
        // array does not claim the space up front.
        NodeId node = build_.NewArray(std::move(info), id, std::min(count, Remaining()));
        if (!Register(id, node)) return false;
        size_t filled = 0;
        // `filled` equals the number of items stored so far, and elements arrive in row-major
        // order whatever the rank.
        while (filled < count) {
            size_t at = pos_;
            Value v;
            uint32_t run = 0;
            // The common element, a new string, skips the general record dispatch.
            if (!primitive && Remaining() > 0 && bytes_[pos_] == uint8_t(RecordType::BinaryObjectString)) {
                // Steps over the type byte and sets the error offset, as ReadRecord would have
                // done for ReadString.
                ++pos_;
                errorAt_ = at;
                if (!ReadString(v)) return false;
                build_.Items(node).push_back(v);
                ++filled;
                continue;
            }
            if (primitive ? !ReadPrimitive(pt, v) : !ReadValue(Slot::Element, depth + 1, v, &run)) return false;
            // Fetched after the read for the same reason as in ReadClass: nested arrays and
            // objects may move the table.
            auto& items = build_.Items(node);
            if (run > 0) {
                // Compared with the space left so that nothing is added up: with 4 of 10 filled, a
                // run of 6 passes and 7 fails.
                if (run > count - filled) return FailAt(at, "null run past the end of the array");
                // The added Values are default-constructed, which makes them null.
                items.resize(items.size() + run);
                filled += run;
            } else {
                items.push_back(v);
                ++filled;
            }
        }
        out = Value::Ref(node);
        return true;
    }

    // Borrowed, so the input must stay alive during the decode. The finished graph has its own
    // copy of all text and no longer needs it.
    std::span<const uint8_t> bytes_;
    DecodeLimits limits_;
    Graph graph_;
    // Refers to `graph_` above, so a Decoder must not be copied or moved.
    GraphBuilder build_;
    size_t pos_ = 0;
    // Where the next Fail will say the problem is; set when a record starts and by FailAt and
    // FailHere.
    size_t errorAt_ = 0;
    size_t bytesUsed_ = 0;
    std::string error_;
    // Ids below this go to `denseIds_`, the rest to `sparseIds_`. A 1000-byte stream gets 1000 / 5
    // + 64 = 264. It must not change once ids are registered.
    size_t denseLimit_ = 0;
    std::vector<NodeId> denseIds_;
    std::unordered_map<int32_t, NodeId> sparseIds_;
    std::unordered_map<int32_t, std::string> libraries_;
    // Class index by the id of the instance that defined the class, negative ids included.
    std::unordered_map<int32_t, uint32_t> metadata_;
};

}  // namespace

Result<Graph> Decode(std::span<const uint8_t> bytes, const DecodeLimits& limits) {
    // A fresh Decoder per call keeps decodes independent of each other.
    return Decoder(bytes, limits).Run();
}

}  // namespace engine::nrbf
