/*
 * Turns a Graph into an MS-NRBF byte stream, breadth-first from the root. Run writes the header
 * and then works through queue_; WriteObject and WriteArray hand their slots to WriteSlot, which
 * writes primitives, nulls, new strings and structs in typed slots in place, and turns other nodes
 * into references, queued at first mention. One counter numbers objects, structs and libraries
 * alike, so the order in which ids are requested shapes the output. The first error ends the walk
 * and empties the buffer.
 */
#include "engine/nrbf/writer.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/nrbf/records.h"
#include "engine/nrbf/utf8.h"

namespace engine::nrbf {
namespace {

// Depth 0 is the object taken from the queue, so 64 levels of inline structs fit below it. The
// bound also ends the recursion when a struct contains itself.
constexpr uint32_t kMaxStructDepth = 64;
constexpr NodeId kNoObject = 0xFFFFFFFFu;

// The default covers the 8-byte types; Char, Decimal and Boolean never get here from Primitive,
// which handles them itself.
size_t RawSize(PrimitiveType t) {
    switch (t) {
        case PrimitiveType::Boolean:
        case PrimitiveType::Byte:
        case PrimitiveType::SByte: return 1;
        case PrimitiveType::Int16:
        case PrimitiveType::UInt16: return 2;
        case PrimitiveType::Int32:
        case PrimitiveType::UInt32:
        case PrimitiveType::Single: return 4;
        default: return 8;
    }
}

// Holds references to the graph and the buffer, so both must outlive it. Run is meant for one call
// per instance: ids, queue and class metadata are not reset.
class Encoder {
public:
    Encoder(const Graph& graph, std::vector<uint8_t>& out) : g_(graph), out_(out), ids_(graph.NodeCount(), 0) {
        out_.clear();
    }

    Result<size_t> Run() {
        // Checked first because ObjectId indexes ids_ with the node unchecked.
        if (!g_.root.IsNode() || g_.root.node >= g_.NodeCount()) return Error{"the root is not an object"};
        // Text plus a few bytes of record per node is close; class names are the rest.
        size_t estimate = 4096 + g_.TextSize() + g_.NodeCount() * 8;
        for (size_t c = 0; c < g_.ClassCount(); ++c) estimate += g_.Class(c).name.size();
        out_.reserve(estimate);
        bool isNew;
        // The header carries the root's id, so it is handed out before anything else and is always
        // 1.
        int32_t rootId = ObjectId(g_.root.node, isNew);
        Byte(RecordType::SerializedStreamHeader);
        I32(rootId);
        I32(-1);
        I32(1);
        I32(0);
        queue_.push_back(g_.root.node);
        // Goes by index because writing a node can append to queue_ and move its storage. A node
        // is queued only when it gets its id, so cycles come to an end.
        for (size_t head = 0; head < queue_.size() && error_.empty(); ++head) {
            NodeId node = queue_[head];
            switch (g_.Kind(node)) {
                // Only a string root arrives here; other strings are written where they are first
                // mentioned.
                case NodeKind::String:
                    Byte(RecordType::BinaryObjectString);
                    I32(ids_[node]);
                    String(g_.Text(node));
                    break;
                case NodeKind::Object:
                    // Reached from the queue, the object asks for its own library first.
                    LibraryId(g_.ClassOf(node).library);
                    WriteObject(node, ids_[node], 0);
                    break;
                case NodeKind::Array: WriteArray(node); break;
            }
        }
        // Drops the partial stream, so the caller sees either a complete one or an empty buffer.
        if (!error_.empty()) {
            out_.clear();
            return Error{error_};
        }
        Byte(RecordType::MessageEnd);
        return out_.size();
    }

private:
    // ---- bytes ------------------------------------------------------------------------------------

    void Byte(uint8_t b) { out_.push_back(b); }
    void Byte(RecordType t) { out_.push_back(static_cast<uint8_t>(t)); }
    // Shifts the value out low byte first, so the result does not depend on the host's byte order.
    void LE(uint64_t v, size_t n) {
        for (size_t i = 0; i < n; ++i) out_.push_back(static_cast<uint8_t>(v >> (8 * i)));
    }
    void I32(int32_t v) { LE(static_cast<uint32_t>(v), 4); }
    void String(std::string_view text) {
        // Repair comes before the length is counted, since U+FFFD can change the byte count. After
        // it, `text` views scratch_ and holds only until the next repair.
        if (!IsValidUtf8(text)) {
            scratch_.clear();
            AppendEncodedUtf8(text, scratch_);
            text = scratch_;
        }
        // The length goes out seven bits at a time, lowest first, with the top bit set while more
        // follow: 300 becomes AC 02. An empty string is a single 0.
        for (size_t n = text.size(); ; n >>= 7) {
            if (n < 0x80) {
                Byte(static_cast<uint8_t>(n));
                break;
            }
            Byte(static_cast<uint8_t>((n & 0x7F) | 0x80));
        }
        out_.insert(out_.end(), text.begin(), text.end());
    }
    void Primitive(const Value& v) {
        switch (v.type) {
            case PrimitiveType::Char: {
                // A char is one UTF-16 unit; a lone surrogate is written as U+FFFD.
                uint32_t cp = static_cast<uint32_t>(v.bits);
                if (cp > 0xFFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
                if (cp < 0x80) {
                    Byte(static_cast<uint8_t>(cp));
                } else if (cp < 0x800) {
                    Byte(static_cast<uint8_t>(0xC0 | (cp >> 6)));
                    Byte(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
                } else {
                    // U+20AC becomes E2 82 AC. Three bytes are the most needed, as larger values
                    // were replaced above.
                    Byte(static_cast<uint8_t>(0xE0 | (cp >> 12)));
                    Byte(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3F)));
                    Byte(static_cast<uint8_t>(0x80 | (cp & 0x3F)));
                }
                break;
            }
            case PrimitiveType::Decimal: String(g_.DecimalText(v)); break;
            case PrimitiveType::Boolean: Byte(v.bits != 0 ? 1 : 0); break;
            default: LE(v.bits, RawSize(v.type));
        }
    }
    // Keeps the first message, the one nearest the cause, and returns false so that callers can
    // fail in one statement.
    bool Fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return false;
    }

    // ---- ids, as .NET's ObjectWriter hands them out -----------------------------------------------

    // Every request moves the counter, except one for the very object asked for last; an object
    // seen before keeps its id, so a repeated reference uses up a number.
    int32_t ObjectId(NodeId node, bool& isNew) {
        // From a fresh counter, asking for A, A, B, A gives 1, 1, 2, 1. The last request uses up
        // 3, so the next new object gets 4.
        if (node == previous_) {
            isNew = false;
            return previousId_;
        }
        int32_t counter = counter_++;
        // Zero can mark "no id yet" because the counter starts at 1.
        isNew = ids_[node] == 0;
        if (isNew) ids_[node] = counter;
        previous_ = node;
        previousId_ = ids_[node];
        return previousId_;
    }
    // Structs are written inline, each under a fresh negative id.
    int32_t StructId() { return -(counter_++); }

    // Writes the BinaryLibrary record the first time a library is named; system classes have none.
    int32_t LibraryId(const std::string& library) {
        if (library.empty()) return 0;
        auto it = libraries_.find(library);
        if (it != libraries_.end()) return it->second;
        // Counted nulls belong to slots before this record, so they must go out ahead of it.
        FlushNulls();
        int32_t id = counter_++;
        previous_ = kNoObject;  // .NET asks with a fresh string object
        libraries_.emplace(library, id);
        Byte(RecordType::BinaryLibrary);
        I32(id);
        String(library);
        return id;
    }

    // Writes the pending nulls in the smallest record that holds the count: one alone, 2 to 255
    // with a byte count, 256 and more with a 32-bit count.
    void FlushNulls() {
        if (nullRun_ == 0) return;
        if (nullRun_ == 1) {
            Byte(RecordType::ObjectNull);
        } else if (nullRun_ < 256) {
            Byte(RecordType::ObjectNullMultiple256);
            Byte(static_cast<uint8_t>(nullRun_));
        } else {
            Byte(RecordType::ObjectNullMultiple);
            I32(static_cast<int32_t>(nullRun_));
        }
        nullRun_ = 0;
    }

    // ---- records ----------------------------------------------------------------------------------

    bool CheckNode(const Value& v) {
        // Has to pass before the node is used to index ids_ or to ask the graph about it.
        if (v.IsNode() && v.node >= g_.NodeCount()) return Fail("reference to a node out of range");
        return true;
    }

    // The library a member's value (or, when null, its declared type) belongs to; .NET names
    // these before it writes the object that holds them.
    void NameMemberLibrary(const TypeInfo& declared, const Value& v) {
        // For a value that is present, its own class or array element type decides, not the
        // declared type.
        if (declared.binaryType == BinaryType::Primitive || declared.binaryType == BinaryType::String) return;
        if (v.IsNull()) {
            if (declared.binaryType == BinaryType::Class) LibraryId(declared.library);
        } else if (v.IsNode() && g_.Kind(v.node) == NodeKind::Object) {
            LibraryId(g_.ClassOf(v.node).library);
        } else if (v.IsNode() && g_.Kind(v.node) == NodeKind::Array) {
            LibraryId(g_.ArrayOf(v.node).element.library);
        }
    }

    void TypeInfos(const std::vector<TypeInfo>& types) {
        // Two passes, because the format wants the type bytes of all members together before the
        // details of any of them.
        for (const TypeInfo& t : types) Byte(static_cast<uint8_t>(t.binaryType));
        for (const TypeInfo& t : types) AdditionalInfo(t);
    }
    void AdditionalInfo(const TypeInfo& t) {
        switch (t.binaryType) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: Byte(static_cast<uint8_t>(t.primitive)); break;
            case BinaryType::SystemClass: String(t.className); break;
            case BinaryType::Class:
                String(t.className);
                I32(LibraryId(t.library));
                break;
            default: break;
        }
    }

    bool WriteObject(NodeId node, int32_t id, uint32_t depth) {
        if (depth > kMaxStructDepth) return Fail("structs nested too deeply");
        uint32_t classIndex = g_.ClassIndex(node);
        const ClassInfo& info = g_.Class(classIndex);
        auto items = g_.Items(node);
        if (items.size() != info.memberNames.size() || info.memberTypes.size() != info.memberNames.size()) {
            return Fail("members of " + info.name + " do not match its metadata");
        }
        // Runs over all members before the object's record begins, as a library record may not
        // fall inside it. CheckNode goes first since NameMemberLibrary looks the node up.
        for (size_t i = 0; i < items.size(); ++i) {
            if (!CheckNode(items[i])) return false;
            NameMemberLibrary(info.memberTypes[i], items[i]);
        }
        // Metadata goes out once per class name; a later instance with the same member names and
        // types points back to it, one with another shape writes its own and takes the slot.
        std::string key = info.library + '\n' + info.name;
        auto it = metadata_.find(key);
        // The same class index settles it at once; otherwise names and types are compared, so two
        // equal entries in the class table share one metadata record.
        bool reuse = it != metadata_.end() &&
                     (it->second.classIndex == classIndex ||
                      (g_.Class(it->second.classIndex).memberNames == info.memberNames &&
                       g_.Class(it->second.classIndex).memberTypes == info.memberTypes));
        if (reuse) {
            Byte(RecordType::ClassWithId);
            I32(id);
            // Points to the object that carried the metadata; that id is negative if it was an
            // inline struct.
            I32(it->second.id);
        } else {
            bool system = info.library.empty();
            // Both callers have already named this library, so this only looks up its id.
            int32_t libraryId = system ? 0 : LibraryId(info.library);
            Byte(system ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
            I32(id);
            String(info.name);
            I32(static_cast<int32_t>(info.memberNames.size()));
            for (const auto& name : info.memberNames) String(name);
            TypeInfos(info.memberTypes);
            if (!system) I32(libraryId);
            // Stored before the members are written, so that a struct of the same class inside
            // this object can already refer back to it.
            metadata_[key] = {id, classIndex};
        }
        for (size_t i = 0; i < items.size(); ++i) {
            if (!WriteSlot(info.memberTypes[i], items[i], false, depth)) return false;
        }
        return true;
    }

    // A member (or an array element when `element`) declared as `declared` holding `v`.
    bool WriteSlot(const TypeInfo& declared, const Value& v, bool element, uint32_t depth) {
        // These slots have no record around the value, so a reader knows its size only from the
        // declared type; the two must match exactly.
        if (declared.binaryType == BinaryType::Primitive) {
            if (v.kind != ValueKind::Primitive || v.type != declared.primitive || v.type == PrimitiveType::None) {
                return Fail("a primitive slot holds something else");
            }
            Primitive(v);
            return true;
        }
        if (v.IsNull()) {
            // Only array elements gather into runs; each null member gets its own record.
            if (element) {
                ++nullRun_;
            } else {
                Byte(RecordType::ObjectNull);
            }
            return true;
        }
        // A value ends the run of nulls before it. This also means that a struct element starts
        // its members with no nulls pending.
        FlushNulls();
        if (v.kind == ValueKind::Primitive) {
            if (v.type == PrimitiveType::None) return Fail("a primitive without a type");
            // The slot's declared type does not give the primitive's type here, so a type byte
            // goes ahead of the value.
            Byte(RecordType::MemberPrimitiveTyped);
            Byte(static_cast<uint8_t>(v.type));
            Primitive(v);
            return true;
        }
        if (!CheckNode(v)) return false;
        NodeId node = v.node;
        NodeKind kind = g_.Kind(node);
        // A struct goes inline only where the slot names a more specific type. In an Object slot
        // it is boxed: it gets a positive id and waits in the queue like a class instance.
        if (kind == NodeKind::Object && g_.ClassOf(node).valueType && declared.binaryType != BinaryType::Object) {
            // Called before StructId, so a newly named library takes the lower number.
            LibraryId(g_.ClassOf(node).library);
            return WriteObject(node, StructId(), depth + 1);
        }
        bool isNew;
        int32_t id = ObjectId(node, isNew);
        // The first mention carries the text itself; later ones fall through to a reference.
        if (kind == NodeKind::String && isNew) {
            Byte(RecordType::BinaryObjectString);
            I32(id);
            String(g_.Text(node));
            return true;
        }
        if (isNew) queue_.push_back(node);
        // The reference may point forward, to an object still waiting in the queue.
        Byte(RecordType::MemberReference);
        I32(id);
        return true;
    }

    bool WriteArray(NodeId node) {
        const ArrayInfo& info = g_.ArrayOf(node);
        auto items = g_.Items(node);
        size_t count = info.lengths.empty() ? 0 : 1;
        // Multiplies the dimensions: lengths 2 and 3 need six items, and 2 and 0 need none.
        for (int32_t length : info.lengths) count *= length > 0 ? static_cast<size_t>(length) : 0;
        bool offset = info.shape == ArrayShape::SingleOffset || info.shape == ArrayShape::JaggedOffset ||
                      info.shape == ArrayShape::RectangularOffset;
        // Checked before the array writes any bytes; shapes with offsets also need one lower bound
        // per dimension.
        if (info.lengths.empty() || count != items.size() || (offset && info.lowerBounds.size() != info.lengths.size())) {
            return Fail("array elements do not match its lengths");
        }
        // Named up front so that AdditionalInfo finds the id ready. Otherwise the library record
        // would land in the middle of the array's.
        LibraryId(info.element.library);
        int32_t id = ids_[node];
        BinaryType element = info.element.binaryType;
        // The short array records hold one length and no shape, so jagged, offset and
        // multi-dimensional arrays need BinaryArray, as do elements of other types.
        bool single = info.shape == ArrayShape::Single && info.lengths.size() == 1;
        if (single && element == BinaryType::Primitive) {
            Byte(RecordType::ArraySinglePrimitive);
            I32(id);
            I32(info.lengths[0]);
            Byte(static_cast<uint8_t>(info.element.primitive));
        } else if (single && (element == BinaryType::String || element == BinaryType::Object)) {
            Byte(element == BinaryType::String ? RecordType::ArraySingleString : RecordType::ArraySingleObject);
            I32(id);
            I32(info.lengths[0]);
        } else {
            Byte(RecordType::BinaryArray);
            I32(id);
            Byte(static_cast<uint8_t>(info.shape));
            I32(static_cast<int32_t>(info.lengths.size()));
            for (int32_t length : info.lengths) I32(length);
            if (offset) {
                for (int32_t bound : info.lowerBounds) I32(bound);
            }
            Byte(static_cast<uint8_t>(element));
            AdditionalInfo(info.element);
        }
        for (const Value& v : items) {
            if (!WriteSlot(info.element, v, true, 0)) return false;
        }
        // Nulls at the end have no later value to push them out; left pending, they would spill
        // into the next record. A value followed by three nulls ends with one record of count 3.
        FlushNulls();
        return true;
    }

    // Remembers which object's record carried a class's metadata, and the class entry to compare
    // later instances with.
    struct Metadata {
        int32_t id;
        uint32_t classIndex;
    };

    const Graph& g_;
    std::vector<uint8_t>& out_;
    std::vector<int32_t> ids_;  // per node; 0 until the node is given one
    // Nodes in the order of first mention. Entries are never removed; Run only moves its index
    // forward.
    std::vector<NodeId> queue_;
    // Library name to the id its record was written with.
    std::unordered_map<std::string, int32_t> libraries_;
    std::unordered_map<std::string, Metadata> metadata_;
    // Shared by objects, structs and libraries, so no number is given out twice.
    int32_t counter_ = 1;
    NodeId previous_ = kNoObject;
    int32_t previousId_ = 0;
    // Nulls of the current array not yet written; back at zero once the array is finished.
    uint32_t nullRun_ = 0;
    std::string scratch_;
    // Empty means no failure so far, which is what Run's loop tests.
    std::string error_;
};

}  // namespace

Result<std::vector<uint8_t>> Encode(const Graph& graph) {
    std::vector<uint8_t> out;
    auto written = Encoder(graph, out).Run();
    if (!written) return Error{written.ErrorMessage()};
    return out;
}

// The buffer's old contents are lost even on failure, but its capacity stays, so one vector can
// serve many calls. Success returns the number of bytes written.
Result<size_t> EncodeInto(const Graph& graph, std::vector<uint8_t>& out) { return Encoder(graph, out).Run(); }

}  // namespace engine::nrbf
