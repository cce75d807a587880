// Reading drawing files: the JSON text is parsed and checked whole into free entities first, and
// only then put into a database.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <set>

#include "db/acdb.h"
#include "ads/adsrb.h"
#include "db/dbfiling.h"
#include "host/drawing/drawinginternal.h"
#include "host/drawing/drawingjson.h"
#include "host/drawing/drawingscanner.h"
#include "host/drawing/drawingvalue.h"
#include "host/drawing/handletable.h"
#include "host/drawing/jsonfieldreader.h"
#include "win/filetext.h"
#include "win/printabletext.h"

namespace hostcontrol {

namespace {

// Handles below this one are the database's own (its tables and built-in records).
constexpr std::uint64_t kFirstFileHandle = 0x100;
// The largest value of a signed 64-bit number. With this cap, adding 1 to the largest handle in
// Builder::Build cannot wrap round to 0, and there is room above the file's handles for those the
// builder gives out.
constexpr std::uint64_t kLastFileHandle = 0x7FFFFFFFFFFFFFFF;
// Entities read before room is made for the rest from their length.
constexpr size_t kEntitiesMeasured = 256;

// The key under which names are compared: layers, text styles, blocks, groups and applications are
// all stored and looked up through this one function, in the parser and in the builder, so both
// must keep using it. The inner cast is needed because std::tolower is undefined for a negative
// char.
std::string Lower(const std::string& text) {
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// A name or value as a message quotes it: a short excerpt, shown as the user can read it.
std::string Quoted(const std::string& text) {
    return platformtext::QuotedExcerpt(text);
}

// ---- the parts of a drawing ----

const char* ValueName(AcDbXDataKind kind) {
    // Worded to follow "expected [code, " in ReadXData's refusal. The ranges named here are those
    // that ReadXDataValue tests, so the two switches must be changed together.
    switch (kind) {
    case AcDbXDataKind::kText:
        return "a text";
    case AcDbXDataKind::kPoint:
        return "[x, y, z], three finite numbers";
    case AcDbXDataKind::kReal:
        return "a finite number";
    case AcDbXDataKind::kShort:
        return "a whole number from -32768 to 32767";
    case AcDbXDataKind::kLong:
        return "a whole number from -2147483648 to 2147483647";
    case AcDbXDataKind::kNone:
        break;
    }
    return "a value";
}

// Whether value is a whole number from min to max, both included. max must not be negative: the
// unsigned branch casts it, and a negative one would turn into a huge bound.
bool IsWhole(const DrawingValue& value, long long min, long long max) {
    if (value.is_number_unsigned()) {
        // Compared as unsigned, because a large number would change sign in a signed read:
        // 18446744073709551615 would come out as -1 and pass for a number from -32768 to 32767.
        const std::uint64_t number = value.get<std::uint64_t>();
        // An unsigned number is at or above any min up to 0, so min is cast only when positive.
        // Cast regardless, -32768 would become 18446744073709518848 and refuse a plain 5.
        return number <= static_cast<std::uint64_t>(max) &&
               (min <= 0 || number >= static_cast<std::uint64_t>(min));
    }
    return value.is_number_integer() && value.get<std::int64_t>() >= min && value.get<std::int64_t>() <= max;
}

bool IsFiniteNumber(const DrawingValue& value) {
    // Tested as the double that ReadXDataValue stores, not as the long double read: where long
    // double is the wider type, 1e400 is finite in it but infinite once narrowed.
    return value.is_number() && std::isfinite(static_cast<double>(value.get<long double>()));
}

// The value of one [code, value] pair; false when it is not of the code's kind.
bool ReadXDataValue(const DrawingValue& value, AcDbXDataGroup& group) {
    // group.code must be set before the call, as it selects the kind. The kind then decides which
    // member is filled: text, values or integer; the others stay as they were constructed. After
    // false the group may be half filled, as [1, 2, "x"] has already written two coordinates, so
    // the caller has to drop it.
    switch (acdbXDataKind(group.code)) {
    case AcDbXDataKind::kText:
        if (!value.is_string()) return false;
        group.text = value.get<std::string>();
        return true;
    case AcDbXDataKind::kPoint:
        if (!value.is_array() || value.size() != 3) return false;
        for (size_t i = 0; i < 3; ++i) {
            if (!IsFiniteNumber(value[i])) return false;
            group.values[i] = static_cast<double>(value[i].get<long double>());
        }
        return true;
    case AcDbXDataKind::kReal:
        if (!IsFiniteNumber(value)) return false;
        group.values[0] = static_cast<double>(value.get<long double>());
        return true;
    case AcDbXDataKind::kShort:
        if (!IsWhole(value, -32768, 32767)) return false;
        // IsWhole has bounded the number, so narrowing it from 64 bits keeps its value.
        group.integer = static_cast<Adesk::Int32>(value.get<std::int64_t>());
        return true;
    case AcDbXDataKind::kLong:
        if (!IsWhole(value, INT32_MIN, INT32_MAX)) return false;
        group.integer = static_cast<Adesk::Int32>(value.get<std::int64_t>());
        return true;
    case AcDbXDataKind::kNone:
        break;
    }
    return false;
}

// "xdata": [[1001, "APP"], [code, value], ...]; the application names go to appNames.
std::vector<AcDbXDataGroup> ReadXData(const JsonFieldReader& fields, std::vector<std::string>& appNames) {
    // Groups come back in file order, and an absent member gives an empty list. appNames is shared
    // by the whole drawing and may take the same application from many entities; ReadTail sorts
    // out the repeats.
    std::vector<AcDbXDataGroup> groups;
    const DrawingValue* list = fields.Find("xdata");
    if (list == nullptr) return groups;
    // Here and throughout the parser, the code after a Fail relies on Fail not returning: the
    // lines below use the value as an array without another test.
    if (!list->is_array()) fields.Fail("xdata", "expected an array of [code, value] pairs");
    std::set<std::string> apps;
    for (size_t i = 0; i < list->size(); ++i) {
        const DrawingValue& pair = (*list)[i];
        // Pairs are counted from 1 in messages, so the first is "pair 1", whereas places such as
        // "layers[0]" count from 0.
        const std::string item = "pair " + std::to_string(i + 1) + ": ";
        // The tests run in this order so that pair[0] is touched only when there are two items.
        // The range also means that the code fits the short it is stored in below.
        if (!pair.is_array() || pair.size() != 2 || !IsWhole(pair[0], 1000, 1071))
            fields.Fail("xdata", item + "expected [code, value] with a code from 1000 to 1071");
        AcDbXDataGroup group;
        group.code = static_cast<short>(pair[0].get<std::int64_t>());
        const AcDbXDataKind kind = acdbXDataKind(group.code);
        // The range 1000 to 1071 has gaps. A code in a gap gets its own message here, before
        // ReadXDataValue could only say that the value does not fit.
        if (kind == AcDbXDataKind::kNone)
            fields.Fail("xdata", item + "no extended data of code " + std::to_string(group.code));
        // Each group belongs to the application named before it, so data ahead of the first name
        // would have no owner. An empty list passes, since the loop never runs.
        if (i == 0 && group.code != 1001)
            fields.Fail("xdata", item + "the data must begin with [1001, application]");
        if (!ReadXDataValue(pair[1], group))
            fields.Fail("xdata",
                        item + "expected [" + std::to_string(group.code) + ", " + ValueName(kind) + "]");
        // group.text is empty for kinds other than text, which therefore pass. A text holding a
        // NUL is refused because names are handed on through c_str(), where it would be cut short
        // at that point.
        if (HoldsNul(group.text)) fields.Fail("xdata", item + kNulReason);
        if (group.code == 1001) {
            if (group.text.empty()) fields.Fail("xdata", item + "an empty application name");
            // The set covers this one list and ignores case: "App" after "APP" is refused here,
            // while another entity may name the same application again.
            if (!apps.insert(Lower(group.text)).second)
                fields.Fail("xdata", item + "application " + Quoted(group.text) + " twice");
            appNames.push_back(group.text);
        }
        groups.push_back(group);
    }
    return groups;
}

// Reads one drawing into free entities. The order is fixed: the head (units, layers, styles,
// blocks), then model space, then paper space, then the tail with the groups and the checks across
// the drawing. An instance serves for one read only: ReadTail moves the content out, and a read
// that gave up or threw leaves names and handles behind that would show up as duplicates in a
// second one.
class Parser {
public:
    std::unique_ptr<ParsedDrawing::Content> Parse(const DrawingValue& root);
    // Why ParseStreamed gave up.
    enum class GaveUp { kNot, kText, kOrder };
    // The same read entity by entity from the text, refusing it as Parse would (a refusal found on
    // the way holds only once the rest of the text is seen to be JSON, with no member that should
    // have come before the entities). Null when the scanner gives up on the text (kText: the exact
    // parser then says why) or the members come in an order that the entities cannot be read in as
    // they come (kOrder).
    std::unique_ptr<ParsedDrawing::Content> ParseStreamed(const std::string& text, GaveUp& why);

private:
    void ReadHead(const JsonFieldReader& top);
    std::unique_ptr<ParsedDrawing::Content> ReadTail(const JsonFieldReader& top);
    // Two kinds of failure are kept apart: false means that the scanner gave up on the text, while
    // an entity that is refused is noted in refused and the scan goes on, returning true if the
    // rest is well formed.
    bool StreamEntities(DrawingScanner& scanner, const char* place, std::vector<ParsedEntity>& entities,
                        std::optional<DrawingError>& refused);
    static void ReserveForTheRest(std::vector<ParsedEntity>& entities, size_t read, size_t left);
    void ReadUnits(const JsonFieldReader& top);
    void ReadUcs(const JsonFieldReader& top);
    void ReadScale(const JsonFieldReader& top);
    void ReadLayers(const JsonFieldReader& top);
    void ReadTextStyles(const JsonFieldReader& top);
    void ReadGroups(const JsonFieldReader& top);
    void ReadAppIds(const JsonFieldReader& top);
    void ReadBlocks(const JsonFieldReader& top);
    // An entity's place: its list (by the name NameList gave it) and its index there.
    struct EntityPlace {
        size_t list;
        size_t index;
    };
    std::vector<ParsedEntity> ReadEntities(const DrawingValue* list, const std::string& place);
    size_t NameList(const std::string& place);
    // "entities[3]", "blocks[1].entities[0]".
    std::string PlaceText(const EntityPlace& place) const;
    static std::uint64_t PlaceNumber(const EntityPlace& place);
    static EntityPlace PlaceOf(std::uint64_t number);
    ParsedEntity ReadEntity(const DrawingValue& object, const EntityPlace& place);
    AcDbHandle ReadHandle(JsonFieldReader& fields, const EntityPlace& place);
    void CheckBlockReferences();
    void CheckNoBlockHoldsItself();
    void CheckEntityReferences();
    static void CheckNamedBack(const ParsedEntity& holder, const PendingEntityReference& r,
                               const ParsedEntity& target);
    // How a message names the reference r of holder.
    static std::string Where(const ParsedEntity& holder, const PendingEntityReference& r);

    // Filled while reading and moved out by ReadTail; null from then on.
    std::unique_ptr<ParsedDrawing::Content> m_content = std::make_unique<ParsedDrawing::Content>();
    // Lower-case layer and block names, for references.
    std::set<std::string> m_layers{"0"};
    // Starts with "standard", in lower case like every entry, so that an entity may name that
    // style in a drawing that lists none. For the same reason the layers start with "0".
    std::set<std::string> m_textStyles{"standard"};
    // Lower-case block name -> its index in m_content->blocks, which CheckNoBlockHoldsItself
    // follows from block to block.
    std::map<std::string, size_t> m_blocks;
    // Applications named by extended data, in file order.
    std::vector<std::string> m_xdataApps;
    // Handle -> where the first entity that has it stands.
    HandleTable m_handles;
    // The names of the lists of entities read.
    std::vector<std::string> m_lists;
};

// The member as an array, or null when it is absent. Null and an empty array are different
// answers: ReadBlocks refuses an xref block that has "entities", even an empty list.
const DrawingValue* ArrayField(const JsonFieldReader& fields, const char* field) {
    const DrawingValue* value = fields.Find(field);
    if (value != nullptr && !value->is_array()) fields.Fail(field, "expected an array");
    return value;
}

// Reads a document held whole in memory. The members are taken in the order of the calls below,
// whatever their order in the text, and the first refusal is thrown as a DrawingError.
std::unique_ptr<ParsedDrawing::Content> Parser::Parse(const DrawingValue& root) {
    JsonFieldReader top(root, "");
    ReadHead(top);
    const DrawingValue& entities = top.Require("entities");
    if (!entities.is_array()) top.Fail("entities", "expected an array");
    m_content->modelSpace = ReadEntities(&entities, "entities");
    m_content->paperSpace = ReadEntities(ArrayField(top, "paperSpace"), "paperSpace");
    return ReadTail(top);
}

// What comes before the entities: the entities are checked against the layers, text styles and
// blocks.
void Parser::ReadHead(const JsonFieldReader& top) {
    // ReadBlocks comes last because the entities inside blocks are checked against the layers and
    // text styles read before it. A block named by an entity is not checked yet, since it may
    // stand later in the list; CheckBlockReferences does that in the tail.
    ReadUnits(top);
    ReadUcs(top);
    ReadScale(top);
    ReadLayers(top);
    ReadTextStyles(top);
    ReadAppIds(top);
    ReadBlocks(top);
}

bool IsHeadMember(std::string_view name) {
    // These must be the members that ReadHead reads. One left out of the list and standing after
    // the entities would not stop the streamed read, and would be kept too late for ReadHead to
    // see it.
    static const char* const kHead[] = {"units", "ucs", "scale", "layers", "textStyles", "appids", "blocks"};
    for (const char* head : kHead)
        if (name == head) return true;
    return false;
}

// The top-level members other than the entities are kept as values (they are small) in file
// order; the entities of model space are read one at a time as they come, once the members read
// before them are all there, and so are those of paper space after them. Members in another order
// are read from their values at the end, as Parse reads them.
std::unique_ptr<ParsedDrawing::Content> Parser::ParseStreamed(const std::string& text, GaveUp& why) {
    DrawingScanner scanner(text);
    // Kept to the end of the function and never cleared, unlike the store of StreamEntities: the
    // names are views, and the values of the members are read again by the head and the tail.
    DrawingValueStore kept;
    std::vector<DrawingValue::Member> members;
    DrawingValue root = DrawingValue::Object(nullptr, 0);
    // top is made once, over root, while root is given a new value after each member. That lets
    // the same reader see the members as they arrive and remember which of them have been read.
    JsonFieldReader top(root, "");
    bool headRead = false;
    bool modelRead = false;
    bool paperRead = false;
    // The first refusal met; the rest of the text is only scanned then.
    std::optional<DrawingError> refused;
    // Set beforehand, so that a plain return of null while scanning means that the scanner gave
    // up. The one other case sets kOrder itself, and kNot is set once the end of the text is
    // reached.
    why = GaveUp::kText;
    if (!scanner.Object()) return nullptr;
    std::string_view name;
    while (scanner.Member(name, kept)) {
        // In {"entities": [...], "layers": [...]} the entities were checked before the layers were
        // known, so their result does not count. The pass ends at "layers", along with any refusal
        // met so far, and ReadContent reads the text again as one value.
        if (headRead && IsHeadMember(name)) {
            why = GaveUp::kOrder;
            return nullptr;
        }
        // A "paperSpace" that stands before "entities" is not streamed but kept as a value and
        // read at the end. Model space is thus always read first, and of two entities with one
        // handle the same one is reported as in Parse.
        const bool model = name == "entities";
        if (model || (name == "paperSpace" && modelRead)) {
            if (!headRead && !refused) {
                try {
                    ReadHead(top);
                } catch (const DrawingError& e) {
                    refused = e;
                }
            }
            // Set even when ReadHead was refused: a head member still to come might be what was
            // lacking, so it has to end the pass with kOrder instead of letting that refusal
            // stand.
            headRead = true;
            if (!StreamEntities(scanner, model ? "entities" : "paperSpace",
                                model ? m_content->modelSpace : m_content->paperSpace, refused))
                return nullptr;
            // Kept (empty) so that the check of unknown members sees it in its place.
            members.push_back({name, DrawingValue::Array(nullptr, 0)});
            // Rebuilt after each push, because a growing vector may move its members and root
            // would go on pointing to the old ones.
            root = DrawingValue::Object(members.data(), members.size());
            // The result is not needed. The call marks the member as read, so that RejectUnread in
            // ReadTail does not refuse it as unknown.
            top.Find(model ? "entities" : "paperSpace");
            (model ? modelRead : paperRead) = true;
            continue;
        }
        // The member is added with an empty value first and then scanned in place, so the value is
        // not moved afterwards.
        members.push_back({name, DrawingValue()});
        if (!scanner.Value(members.back().value, kept)) return nullptr;
        root = DrawingValue::Object(members.data(), members.size());
    }
    // Anything left after the closing brace of the drawing gives null with kText, so the exact
    // parser gets to word the refusal.
    if (!scanner.AtEnd()) return nullptr;
    why = GaveUp::kNot;
    if (refused) throw *refused;
    // No list of entities was met. The head is still read first, so that its refusals come before
    // the one for the missing "entities", as they do in Parse.
    if (!headRead) ReadHead(top);
    if (!modelRead) {
        const DrawingValue& entities = top.Require("entities");
        if (!entities.is_array()) top.Fail("entities", "expected an array");
        m_content->modelSpace = ReadEntities(&entities, "entities");
    }
    // Reached with a paper space that stood before the entities or with none at all; for the
    // latter ReadEntities takes the null and returns an empty list.
    if (!paperRead) m_content->paperSpace = ReadEntities(ArrayField(top, "paperSpace"), "paperSpace");
    return ReadTail(top);
}

bool Parser::StreamEntities(DrawingScanner& scanner, const char* place, std::vector<ParsedEntity>& entities,
                            std::optional<DrawingError>& refused) {
    // Where no array opens, why is still kText, so ReadContent turns to the exact parser and then
    // to Parse, which has the message for a member that is not an array.
    if (!scanner.Array()) return false;
    // One store serves all the entities and is cleared before each, so memory follows the largest
    // entity and not the whole list. ReadEntity must therefore copy whatever it keeps, as nothing
    // in item outlives its turn.
    DrawingValueStore store;
    DrawingValue item;
    const size_t named = NameList(place);
    const size_t left = scanner.Left();
    while (scanner.Item()) {
        store.Clear();
        if (!scanner.Value(item, store)) return false;
        // After a refusal the remaining entities are scanned but not built: the refusal counts
        // only if the rest of the text is JSON.
        if (refused) continue;
        try {
            // entities.size() is the entity's index in the text, because nothing is added after a
            // refusal. The places in messages are therefore the same as those from ReadEntities.
            entities.push_back(ReadEntity(item, {named, entities.size()}));
        } catch (const DrawingError& e) {
            refused = e;
            continue;
        }
        // Room is first made after 256 entities, when their average length means something, and
        // again each time the list is full, in case the estimate was too low.
        if (entities.size() >= kEntitiesMeasured &&
            (entities.size() == kEntitiesMeasured || entities.size() == entities.capacity()))
            ReserveForTheRest(entities, left - scanner.Left(), scanner.Left());
    }
    // Item returns false both at the end of the array and on a fault in the text; Failed tells the
    // two apart.
    return !scanner.Failed();
}

// Room for twice as many entities as the rest of the text holds at the length of those read (so
// that a large drawing's list is not moved as it grows: its first entities may well be longer than
// the rest, and room not written to takes no memory), but never more room than the rest of the
// text takes: a text whose first entities are short does not ask for more than its size.
void Parser::ReserveForTheRest(std::vector<ParsedEntity>& entities, size_t read, size_t left) {
    // At least 1, as length is a divisor on the next line. Example: 256 entities read from 51200
    // characters give 200 each; with 1000000 characters left, twice the 5000 expected is 10000. If
    // a ParsedEntity took 250 bytes, the second limit would lower that to 4000.
    const size_t length = std::max<size_t>(1, read / entities.size());
    const size_t more = std::min(2 * (left / length), left / sizeof(ParsedEntity));
    // The extra 1 leaves room for the next entity even when the estimate comes to 0 near the end
    // of the text.
    entities.reserve(entities.size() + more + 1);
}

// What comes after the entities: the groups name them, and the references are checked across the
// whole drawing.
std::unique_ptr<ParsedDrawing::Content> Parser::ReadTail(const JsonFieldReader& top) {
    // The groups are looked up in the table of handles, which is complete only now that all the
    // lists are read. They are also the last member read from top, so RejectUnread can follow at
    // once.
    ReadGroups(top);
    top.RejectUnread();
    // Applications named by extended data but not listed are registered after the listed ones.
    std::set<std::string> listed;
    for (const std::string& name : m_content->appIds)
        listed.insert(Lower(name));
    // With "appids" holding "APP" and the extended data naming "app", "Tool" and "Tool", only one
    // "Tool" is added: insert fails for names already there in any case.
    for (const std::string& name : m_xdataApps)
        if (listed.insert(Lower(name)).second) m_content->appIds.push_back(name);
    // This check must run before the next one, which looks blocks up by name with at() and counts
    // on every name being known.
    CheckBlockReferences();
    CheckNoBlockHoldsItself();
    CheckEntityReferences();
    // The parser has no content after this and cannot be used again.
    return std::move(m_content);
}

void Parser::ReadUnits(const JsonFieldReader& top) {
    static const std::pair<const char*, AcDb::UnitsValue> kUnits[] = {
        {"mm", AcDb::kUnitsMillimeters}, {"cm", AcDb::kUnitsCentimeters}, {"m", AcDb::kUnitsMeters},
        {"in", AcDb::kUnitsInches},      {"ft", AcDb::kUnitsFeet},        {"none", AcDb::kUnitsUndefined},
    };
    const std::string units = top.Text("units");
    // The comparison is exact, so "MM" is refused, unlike the names of layers or blocks, where
    // case does not matter.
    for (const auto& u : kUnits)
        if (units == u.first) {
            m_content->units = u.second;
            return;
        }
    top.Fail("units", "expected one of \"mm\", \"cm\", \"m\", \"in\", \"ft\", \"none\"");
}

void Parser::ReadScale(const JsonFieldReader& top) {
    m_content->scale = top.Number("scale", 1.0);
    // Written as a negation so that a NaN, which fails every comparison, would be refused too.
    if (!(m_content->scale > 0.0)) top.Fail("scale", "must be above 0");
}

void Parser::ReadTextStyles(const JsonFieldReader& top) {
    const DrawingValue* styles = ArrayField(top, "textStyles");
    if (styles == nullptr) return;
    // Repeats are looked for in a set of their own, because m_textStyles already holds "standard".
    // A drawing may thus list that style once, which gives it a font.
    std::set<std::string> seen;
    for (size_t i = 0; i < styles->size(); ++i) {
        const std::string place = "textStyles[" + std::to_string(i) + "]";
        const DrawingValue& item = (*styles)[i];
        // Thrown directly, since a field reader can only be made over an object; until then the
        // place is all there is to name the item by.
        if (!item.is_object()) throw DrawingError(place + ": expected an object");
        JsonFieldReader fields(item, place);
        ParsedTextStyle style;
        style.name = fields.Text("name");
        if (style.name.empty()) fields.Fail("name", "empty");
        style.font = fields.Text("font");
        fields.RejectUnread();
        if (!seen.insert(Lower(style.name)).second)
            fields.Fail("name", "text style " + Quoted(style.name) + " twice");
        m_textStyles.insert(Lower(style.name));
        m_content->textStyles.push_back(style);
    }
}

// After the entities: a group names entities by their handles.
void Parser::ReadGroups(const JsonFieldReader& top) {
    const DrawingValue* groups = ArrayField(top, "groups");
    if (groups == nullptr) return;
    std::set<std::string> seen;
    for (size_t i = 0; i < groups->size(); ++i) {
        const std::string place = "groups[" + std::to_string(i) + "]";
        const DrawingValue& item = (*groups)[i];
        if (!item.is_object()) throw DrawingError(place + ": expected an object");
        JsonFieldReader fields(item, place);
        ParsedGroup group;
        group.name = fields.Text("name");
        if (group.name.empty()) fields.Fail("name", "empty");
        if (Lower(group.name) == "*" || Lower(group.name) == "*a")
            fields.Fail("name", "an anonymous group needs its number (\"*A1\")");
        if (!seen.insert(Lower(group.name)).second)
            fields.Fail("name", "group " + Quoted(group.name) + " twice");
        const DrawingValue& entities = fields.Require("entities");
        if (!entities.is_array()) fields.Fail("entities", "expected an array of handles");
        std::set<std::uint64_t> members;
        for (size_t j = 0; j < entities.size(); ++j) {
            const std::string entry = "handle " + std::to_string(j + 1) + ": ";
            const DrawingValue& value = entities[j];
            // A value that is not a text becomes "" here, so that get is not called on the wrong
            // type; the next test refuses it. The NUL test is needed as well, since c_str() would
            // end the digits there and the rest would go unnoticed.
            const AcDbHandle handle(value.is_string() ? value.get<std::string>().c_str() : "");
            if (!value.is_string() || HoldsNul(value.get<std::string>()) || handle.isNull())
                fields.Fail("entities", entry + "expected a text of 1 to 16 hexadecimal digits");
            // The table holds the entities of all the lists, so a group may also name an entity
            // that stands inside a block.
            if (!m_handles.Has(handle.value()))
                fields.Fail("entities", entry + "no entity " + Quoted(value.get<std::string>()) + " in the drawing");
            // Compared by value and not by text, so two spellings of one handle count as the same
            // entity.
            if (!members.insert(handle.value()).second)
                fields.Fail("entities", entry + Quoted(value.get<std::string>()) + " twice");
            group.handles.push_back(handle);
        }
        fields.RejectUnread();
        m_content->groups.push_back(std::move(group));
    }
}

// "ucs": {"origin": point, "xAxis": vector, "yAxis": vector}; absent: the world system.
void Parser::ReadUcs(const JsonFieldReader& top) {
    const DrawingValue* ucs = top.Find("ucs");
    if (ucs == nullptr) return;
    if (!ucs->is_object()) top.Fail("ucs", "expected an object");
    JsonFieldReader fields(*ucs, "ucs");
    m_content->ucsOrigin = fields.Point("origin");
    m_content->ucsXAxis = fields.Point("xAxis").asVector();
    m_content->ucsYAxis = fields.Point("yAxis").asVector();
    fields.RejectUnread();
    // Both lengths are tested before the directions, since a zero vector has none to compare. The
    // axes need not be perpendicular: (1,0,0) with (1,1,0) passes, while (1,0,0) with (-2,0,0) is
    // refused as parallel.
    if (m_content->ucsXAxis.isZeroLength()) fields.Fail("xAxis", "must not be of zero length");
    if (m_content->ucsYAxis.isZeroLength()) fields.Fail("yAxis", "must not be of zero length");
    if (m_content->ucsXAxis.isParallelTo(m_content->ucsYAxis)) fields.Fail("yAxis", "parallel to xAxis");
    // Set only once everything has passed. Builder::Build sets a coordinate system only when it
    // finds this flag, so the world system stays otherwise.
    m_content->hasUcs = true;
}

void Parser::ReadLayers(const JsonFieldReader& top) {
    const DrawingValue* layers = ArrayField(top, "layers");
    if (layers == nullptr) return;
    for (size_t i = 0; i < layers->size(); ++i) {
        const std::string place = "layers[" + std::to_string(i) + "]";
        const DrawingValue& item = (*layers)[i];
        if (!item.is_object()) throw DrawingError(place + ": expected an object");
        JsonFieldReader fields(item, place);
        const std::string name = fields.Text("name");
        if (name.empty()) fields.Fail("name", "empty");
        const int color = static_cast<int>(fields.Integer("color", 1, 255));
        fields.RejectUnread();
        // Layer "0" is in m_layers from the start, so that entities can use it unlisted. Its
        // insert would fail the first time, which is why it is checked for repeats separately.
        const bool isZero = name == "0";
        if (!isZero && !m_layers.insert(Lower(name)).second)
            fields.Fail("name", "layer " + Quoted(name) + " twice");
        // Looking at the first entry is enough, because "0" is always put at the front: the file
        // order A, 0, B becomes 0, A, B.
        if (isZero && !m_content->layers.empty() && m_content->layers.front().first == "0")
            fields.Fail("name", "layer \"0\" twice");
        if (isZero)
            m_content->layers.insert(m_content->layers.begin(), {name, color});
        else
            m_content->layers.emplace_back(name, color);
    }
}

void Parser::ReadAppIds(const JsonFieldReader& top) {
    const DrawingValue* appIds = ArrayField(top, "appids");
    if (appIds == nullptr) return;
    std::set<std::string> seen;
    for (size_t i = 0; i < appIds->size(); ++i) {
        const DrawingValue& item = (*appIds)[i];
        const std::string place = "appids[" + std::to_string(i) + "]";
        // The items are plain texts without fields, so the messages are put together from the
        // place and thrown here instead of going through a field reader.
        if (!item.is_string() || item.get<std::string>().empty())
            throw DrawingError(place + ": expected an application name");
        const std::string name = item.get<std::string>();
        if (HoldsNul(name)) throw DrawingError(place + ": " + kNulReason);
        // Only the listed names are compared here. Those from extended data are gathered in
        // m_xdataApps and merged in ReadTail, so a name that occurs in both is no repeat.
        if (!seen.insert(Lower(name)).second) throw DrawingError(place + ": " + Quoted(name) + " twice");
        m_content->appIds.push_back(name);
    }
}

// The drawing file an xref block names: a relative path, with nothing else in the block.
std::string ReadXrefPath(const JsonFieldReader& fields, bool hasEntities) {
    // Only the form of the path is checked here. Whether the file exists is found out by
    // XrefReader::Follow, and only for a drawing that came through ReadDrawingFile.
    const std::string path = fields.Text("xref");
    if (path.empty()) fields.Fail("xref", "empty");
    if (HoldsNul(path)) fields.Fail("xref", kNulReason);
    if (std::filesystem::path(path).is_absolute())
        fields.Fail("xref", "expected a path relative to the drawing that names it");
    if (hasEntities) fields.Fail("xref", "a block that names a drawing file holds no entities of its own");
    return path;
}

bool IsLayoutName(const std::string& name) {
    // Compared without case, as blocks are looked up that way too: a block under one of these
    // names in any spelling would clash with the database's own layout record.
    const std::string lower = Lower(name);
    return lower == Lower(ACDB_MODEL_SPACE) || lower == Lower(ACDB_PAPER_SPACE);
}

void Parser::ReadBlocks(const JsonFieldReader& top) {
    const DrawingValue* blocks = ArrayField(top, "blocks");
    if (blocks == nullptr) return;
    for (size_t i = 0; i < blocks->size(); ++i) {
        const std::string place = "blocks[" + std::to_string(i) + "]";
        const DrawingValue& item = (*blocks)[i];
        if (!item.is_object()) throw DrawingError(place + ": expected an object");
        JsonFieldReader fields(item, place);
        ParsedBlock block;
        block.name = fields.Text("name");
        if (block.name.empty()) fields.Fail("name", "empty");
        if (IsLayoutName(block.name)) fields.Fail("name", Quoted(block.name) + " is a layout, not a block");
        if (block.name.size() == 2 && block.name[0] == '*')
            fields.Fail("name", "an anonymous block needs its number (\"*U1\")");
        // The index is the place the block is about to take; that holds because each turn of the
        // loop adds exactly one block, at its end. The first block thus gets 0.
        if (!m_blocks.emplace(Lower(block.name), m_content->blocks.size()).second)
            fields.Fail("name", "block " + Quoted(block.name) + " twice");
        // From here on messages speak of the block by name instead of by "blocks[0]".
        fields.SetSubject("block " + Quoted(block.name));
        block.origin = fields.Has("origin") ? fields.Point("origin") : AcGePoint3d::kOrigin;
        block.xdata = ReadXData(fields, m_xdataApps);
        const DrawingValue* entities = ArrayField(fields, "entities");
        block.entities = ReadEntities(entities, place + ".entities");
        // The pointer and not the size is tested, so a block with "xref" and an empty "entities"
        // list is refused as well.
        if (fields.Has("xref")) block.xref = ReadXrefPath(fields, entities != nullptr);
        fields.RejectUnread();
        m_content->blocks.push_back(std::move(block));
    }
}

std::vector<ParsedEntity> Parser::ReadEntities(const DrawingValue* list, const std::string& place) {
    std::vector<ParsedEntity> entities;
    if (list == nullptr) return entities;
    const size_t named = NameList(place);
    for (size_t i = 0; i < list->size(); ++i)
        entities.push_back(ReadEntity((*list)[i], {named, i}));
    return entities;
}

// Called before the first entity of a list is read, so that a message can already name it. The
// index stays good because names are only added; it is stored with each handle in place of the
// text.
size_t Parser::NameList(const std::string& place) {
    m_lists.push_back(place);
    return m_lists.size() - 1;
}

// A place as one number for the table of handles: the list in the high half, the index in the low.
std::uint64_t Parser::PlaceNumber(const EntityPlace& place) {
    // List 2 and index 5 give 0x0000000200000005, that is 8589934597; PlaceOf takes the number
    // apart again.
    return (static_cast<std::uint64_t>(place.list) << 32) | static_cast<std::uint32_t>(place.index);
}

Parser::EntityPlace Parser::PlaceOf(std::uint64_t number) {
    return {static_cast<size_t>(number >> 32), static_cast<size_t>(number & 0xFFFFFFFFU)};
}

std::string Parser::PlaceText(const EntityPlace& place) const {
    return m_lists[place.list] + "[" + std::to_string(place.index) + "]";
}

// Checks the handle, enters it in the table for the whole drawing and makes it the name by which
// later messages call the entity. The text is tested for NUL before it goes through c_str(), where
// such a handle would be cut short.
AcDbHandle Parser::ReadHandle(JsonFieldReader& fields, const EntityPlace& place) {
    const DrawingValue& value = fields.Require("handle");
    if (!value.is_string()) fields.Fail("handle", "expected a text of 1 to 16 hexadecimal digits");
    const std::string text = value.get<std::string>();
    if (HoldsNul(text)) fields.Fail("handle", kNulReason);
    const AcDbHandle handle(text.c_str());
    if (handle.isNull()) fields.Fail("handle", "expected a text of 1 to 16 hexadecimal digits, not 0");
    // Set as soon as the handle can be read, so that even the refusals just below say "entity 1A0"
    // and not "entities[3]".
    fields.SetSubject("entity " + text);
    // The 100 in the message is hexadecimal like the handles themselves, 256 in decimal.
    if (handle.value() < kFirstFileHandle)
        fields.Fail("handle", "handles below 100 belong to the drawing's own tables");
    if (handle.value() > kLastFileHandle) fields.Fail("handle", "larger than 7FFFFFFFFFFFFFFF");
    std::uint64_t taken = 0;
    // When the handle is in use, taken receives the place of the entity that had it first, which
    // PlaceOf and PlaceText turn back into text such as "blocks[1].entities[0]".
    if (!m_handles.Add(handle.value(), PlaceNumber(place), &taken))
        fields.Fail("handle", "duplicate handle (" + PlaceText(PlaceOf(taken)) + " has it too)");
    // Builder::Build starts its own handles above this one, so each accepted handle has to be
    // counted.
    m_content->largestHandle = std::max(m_content->largestHandle, handle.value());
    return handle;
}

ParsedEntity Parser::ReadEntity(const DrawingValue& object, const EntityPlace& place) {
    if (!object.is_object()) throw DrawingError(PlaceText(place) + ": expected an object");
    JsonFieldReader fields(object, PlaceText(place));
    ParsedEntity parsed;
    // Set before the first field is read, as the codec's own fields may name layers, text styles,
    // blocks and other entities. The reader fills the lists inside parsed through these pointers,
    // so parsed must stay where it is until the last field is read.
    fields.SetReferenceTargets(&m_layers, &m_textStyles, &parsed.references);
    fields.CollectEntityReferences(&parsed.entityReferences);
    parsed.handle = ReadHandle(fields, place);
    parsed.subject = fields.Subject();
    const std::string type = fields.Text("type");
    // The codec knows the fields of its class; this function reads only those that all entities
    // share, and the block name of an INSERT.
    const DrawingEntityCodec* codec = FindDrawingEntityCodec(type);
    if (codec == nullptr) fields.Fail("type", "unknown entity class " + Quoted(type));
    parsed.layer = fields.Text("layer");
    // The layer can be checked at once, because ReadHead has read them all. Blocks and other
    // entities may still follow in the text, so names of those are only collected here.
    if (m_layers.count(Lower(parsed.layer)) == 0)
        fields.Fail("layer", "no layer " + Quoted(parsed.layer) + " in the drawing");
    // An entity may have 0 and 256, which ReadLayers refuses for a layer. The value waits in a
    // variable until the codec has made the entity it belongs to.
    const int color = static_cast<int>(fields.Integer("color", 0, 256));
    const bool visible = fields.Flag("visible", true);
    if (type == "INSERT") parsed.block = fields.Text("block");
    parsed.xdata = ReadXData(fields, m_xdataApps);

    // The codec returns a new entity that belongs to no database yet. parsed owns it from here, so
    // a refusal further on frees it.
    parsed.entity.reset(codec->read(fields));
    if (!parsed.entity) fields.Fail("type", "the class made no entity");
    // A block named by a field counts as a block the entity holds, for the check of blocks that
    // would hold themselves.
    for (const ParsedReference& reference : parsed.references)
        if (reference.kind == DrawingReferenceKind::kBlock && parsed.block.empty()) parsed.block = reference.name;
    // Only now, after the codec has read its fields too, is a member still unread an unknown one.
    fields.RejectUnread();
    parsed.entity->setColorIndex(static_cast<Adesk::UInt16>(color));
    parsed.entity->setVisibility(visible ? AcDb::kVisible : AcDb::kInvisible);
    return parsed;
}

// Runs when all blocks are known, so a block may hold a reference to one listed after it. What
// passes here lets CheckNoBlockHoldsItself and Builder::AddEntities look the names up with at().
void Parser::CheckBlockReferences() {
    auto check = [&](const std::vector<ParsedEntity>& entities) {
        for (const ParsedEntity& e : entities) {
            if (e.entity->isKindOf(AcDbBlockReference::desc()) && m_blocks.count(Lower(e.block)) == 0)
                throw DrawingError(e.subject + ": block: no block " + Quoted(e.block) + " in the drawing");
            for (const ParsedReference& r : e.references)
                if (r.kind == DrawingReferenceKind::kBlock && m_blocks.count(Lower(r.name)) == 0)
                    throw DrawingError(e.subject + ": " + r.field + ": no block " + Quoted(r.name) + " in the drawing");
        }
    };
    for (const ParsedBlock& b : m_content->blocks)
        check(b.entities);
    check(m_content->modelSpace);
    check(m_content->paperSpace);
}

std::string ClassNames(const std::vector<const AcRxClass*>& classes) {
    // Joins the names as a sentence does: "A", "A or B", "A, B or C".
    std::string names;
    for (size_t i = 0; i < classes.size(); ++i) {
        names += i == 0 ? "" : (i + 1 == classes.size() ? " or " : ", ");
        names += classes[i]->dxfName();
    }
    return names;
}

// Every handle an entity refers to names an entity of the drawing of one of the reference's classes.
void Parser::CheckEntityReferences() {
    // Every entity by its handle (the handles differ), in the order of the handles: the holders are
    // checked in that order.
    std::vector<std::pair<std::uint64_t, const ParsedEntity*>> byHandle;
    // The index keeps pointers into the lists of m_content, so those lists must not grow or move
    // until the checks are done.
    auto index = [&](const std::vector<ParsedEntity>& entities) {
        for (const ParsedEntity& e : entities)
            byHandle.emplace_back(e.handle.value(), &e);
    };
    for (const ParsedBlock& b : m_content->blocks)
        index(b.entities);
    index(m_content->modelSpace);
    index(m_content->paperSpace);
    std::sort(byHandle.begin(), byHandle.end());
    // A binary search: lower_bound finds the first handle not below the one sought, which may be a
    // larger one, hence the test for equality. The comparison looks at the handle alone, so the
    // null beside it does not matter.
    auto find = [&](std::uint64_t handle) {
        const auto it = std::lower_bound(byHandle.begin(), byHandle.end(), std::make_pair(handle, nullptr),
                                         [](const auto& a, const auto& b) { return a.first < b.first; });
        return it != byHandle.end() && it->first == handle ? it : byHandle.end();
    };
    for (const auto& [handle, holder] : byHandle)
        for (const PendingEntityReference& r : holder->entityReferences) {
            const auto target = find(r.handle.value());
            if (target == byHandle.end())
                throw DrawingError(Where(*holder, r) + " names no entity of the drawing");
            // One fitting class is enough, and isKindOf also accepts classes derived from it. A
            // reference without any classes would fit nothing.
            bool fits = false;
            for (const AcRxClass* cls : r.reference.classes)
                fits = fits || target->second->entity->isKindOf(cls);
            if (!fits)
                throw DrawingError(Where(*holder, r) + " names a " +
                                   target->second->entity->isA()->dxfName() + ", not a " +
                                   ClassNames(r.reference.classes));
            CheckNamedBack(*holder, r, *target->second);
        }
}

std::string Parser::Where(const ParsedEntity& holder, const PendingEntityReference& r) {
    return holder.subject + ": " + r.field + ": handle " + r.handle.text();
}

// A reference that the referred entity must return: it names the holder among its references of
// the field, or (where that is allowed) it names nothing there.
void Parser::CheckNamedBack(const ParsedEntity& holder, const PendingEntityReference& r,
                            const ParsedEntity& target) {
    // A reference without the name of a field to be named back in is one-way and needs no answer.
    if (r.reference.back == nullptr) return;
    // The first other entity that the target names in that field, kept for the message. If the
    // holder comes later among several, the loop still returns without an error.
    const PendingEntityReference* other = nullptr;
    for (const PendingEntityReference& back : target.entityReferences) {
        if (back.field != r.reference.back) continue;
        if (back.handle == holder.handle) return;
        if (other == nullptr) other = &back;
    }
    // Example: 1A0 refers to 1B0. If 1B0 names 1A0 in the field, all is well; if it names nothing,
    // that passes only where backOptional is set; if it names only 1C0, it is refused either way.
    if (other == nullptr && r.reference.backOptional) return;
    const std::string named = other == nullptr ? "nothing" : "handle " + other->handle.text();
    throw DrawingError(Where(holder, r) + " (a " + target.entity->isA()->dxfName() + ") names " + named +
                       " in " + r.reference.back + ", not handle " + holder.handle.text());
}

// A block that holds a reference to itself, directly or through others, would have no end.
void Parser::CheckNoBlockHoldsItself() {
    const std::vector<ParsedBlock>& blocks = m_content->blocks;
    // kOpen marks the blocks on the path being walked, kDone those whose entities have all been
    // looked at. A done block is not entered again, so a block used many times is walked once.
    enum State { kNew, kOpen, kDone };
    std::vector<State> state(blocks.size(), kNew);
    // Depth-first walk without recursion: (block, next entity to look at).
    for (size_t start = 0; start < blocks.size(); ++start) {
        if (state[start] != kNew) continue;
        std::vector<std::pair<size_t, size_t>> path{{start, 0}};
        state[start] = kOpen;
        while (!path.empty()) {
            // These refer into path, and the emplace_back below may move it; they are not used
            // after that within the same turn.
            auto& [block, next] = path.back();
            if (next == blocks[block].entities.size()) {
                state[block] = kDone;
                path.pop_back();
                continue;
            }
            // Advanced before going into the block referred to, so that the walk resumes with the
            // following entity when it comes back.
            const ParsedEntity& e = blocks[block].entities[next++];
            if (e.block.empty()) continue;
            const size_t target = m_blocks.at(Lower(e.block));
            // If A holds B and B holds A, the walk opens A, then B, and then meets A still open.
            // If A merely holds B twice, B is done by the second time and nothing is wrong.
            if (state[target] == kOpen)
                throw DrawingError(e.subject + ": block: block " + Quoted(blocks[target].name) +
                                   " would hold itself");
            if (state[target] == kNew) {
                state[target] = kOpen;
                path.emplace_back(target, 0);
            }
        }
    }
}

// ---- building the database ----

// An xref block of some database and the place of the file it shows among the xref files.
using XrefLink = std::pair<AcDbObjectId, int>;

// Puts one parsed drawing into one new database; each xref file gets a builder of its own. Build
// is to be called once, as it moves the entities out of the content. Both the content and the
// database are held by reference and must outlive the builder.
class Builder {
public:
    Builder(ParsedDrawing::Content& content, AcDbDatabase& db) : m_content(content), m_db(db) {}
    void Build();
    // The xref blocks made, each with the file it is to show (-1: unresolved).
    const std::vector<XrefLink>& Links() const { return m_links; }

private:
    // Turns a failed status into a DrawingError. The loops below keep their status and break, and
    // call this only after closing their table, so that the exception does not leave the table
    // open.
    void Check(Acad::ErrorStatus es, const std::string& what) const {
        if (es != Acad::eOk) throw DrawingError("cannot build the drawing (" + what + ")");
    }
    // For the records that the file gives no handle: layers, styles, applications, blocks and
    // groups.
    AcDbHandle NextOwnHandle() { return AcDbHandle(m_nextHandle++); }
    void AddLayers();
    void AddTextStyles();
    void AddGroups();
    void AddAppIds();
    void AddBlocks();
    void AddEntities(AcDbObjectId block, std::vector<ParsedEntity>& entities);
    void ResolveEntityReferences(std::vector<ParsedEntity>& entities);
    void SetXData(AcDbObject* object, const std::vector<AcDbXDataGroup>& xdata);
    void LinkReferences(AcDbEntity* entity, const std::vector<ParsedReference>& references);
    Acad::ErrorStatus FindReferenced(const ParsedReference& reference, AcDbObjectId& id) const;

    ParsedDrawing::Content& m_content;
    AcDbDatabase& m_db;
    std::uint64_t m_nextHandle = 0;
    std::map<std::string, AcDbObjectId> m_blockIds;
    std::vector<XrefLink> m_links;
};

void Builder::Build() {
    // Starts above both the database's own records and the file's entities. The records below are
    // made before the entities, so with a lower start one of them might take a handle that an
    // entity is to have. With a seed of 0x100 and a largest handle of 0x2FF, they begin at 0x300.
    m_nextHandle = std::max(m_db.handseed().value(), m_content.largestHandle + 1);
    Check(m_db.setInsunits(m_content.units), "units");
    if (m_content.hasUcs) Check(m_db.setUcs(m_content.ucsOrigin, m_content.ucsXAxis, m_content.ucsYAxis), "ucs");
    Check(m_db.setDimscale(m_content.scale), "scale");
    // Layers, text styles and applications come first because blocks and entities name them, in
    // their fields or in extended data.
    AddLayers();
    AddTextStyles();
    AddAppIds();
    AddBlocks();
    // All blocks exist, still empty, before any gets its entities, so a reference can point to a
    // block listed later.
    for (ParsedBlock& block : m_content.blocks)
        AddEntities(m_blockIds.at(Lower(block.name)), block.entities);
    AddEntities(m_db.modelSpaceId(), m_content.modelSpace);
    AddEntities(m_db.paperSpaceId(), m_content.paperSpace);
    // A second pass, since an entity may refer to one that is added after it or in another list.
    for (ParsedBlock& block : m_content.blocks)
        ResolveEntityReferences(block.entities);
    ResolveEntityReferences(m_content.modelSpace);
    ResolveEntityReferences(m_content.paperSpace);
    // Last, as a group is filled with the ids of entities already in the database.
    AddGroups();
}

void Builder::AddTextStyles() {
    AcDbTextStyleTable* table = nullptr;
    Check(m_db.getTextStyleTable(table, AcDb::kForWrite), "text-style table");
    Acad::ErrorStatus es = Acad::eOk;
    for (const ParsedTextStyle& parsed : m_content.textStyles) {
        AcDbObjectId id;
        // A style that the database already has, such as its standard one, only gets the font from
        // the file; adding a second one of that name is avoided.
        if (table->getAt(parsed.name.c_str(), id) == Acad::eOk) {
            AcDbTextStyleTableRecord* standard = nullptr;
            es = acdbOpenObject(standard, id, AcDb::kForWrite);
            if (es != Acad::eOk) break;
            es = standard->setFileName(parsed.font.c_str());
            standard->close();
            continue;
        }
        auto* style = new AcDbTextStyleTableRecord;
        style->setName(parsed.name.c_str());
        style->setFileName(parsed.font.c_str());
        // Given before the record is added, so that it enters the database under the handle chosen
        // here.
        acdbHostPresetHandle(style, NextOwnHandle());
        es = table->add(style);
        // Until the add succeeds the record is still the builder's to delete. Afterwards it
        // belongs to the database and is only closed.
        if (es != Acad::eOk) {
            delete style;
            break;
        }
        style->close();
    }
    table->close();
    Check(es, "text styles");
}

void Builder::AddGroups() {
    AcDbDictionary* dictionary = nullptr;
    Check(m_db.getGroupDictionary(dictionary, AcDb::kForWrite), "group dictionary");
    Acad::ErrorStatus es = Acad::eOk;
    for (const ParsedGroup& parsed : m_content.groups) {
        auto* group = new AcDbGroup;
        acdbHostPresetHandle(group, NextOwnHandle());
        AcDbObjectId groupId;
        es = dictionary->setAt(parsed.name.c_str(), group, groupId);
        if (es != Acad::eOk) {
            delete group;
            break;
        }
        for (const AcDbHandle& handle : parsed.handles) {
            AcDbObjectId id;
            // The false asks only for objects that exist: no id is made for a handle the database
            // does not know.
            es = m_db.getAcDbObjectId(id, false, handle);
            if (es == Acad::eOk) es = group->append(id);
            if (es != Acad::eOk) break;
        }
        // Closed on failure as well. The dictionary owns the group since setAt succeeded, so it
        // must not be deleted here.
        group->close();
        if (es != Acad::eOk) break;
    }
    dictionary->close();
    Check(es, "groups");
}

void Builder::AddLayers() {
    AcDbLayerTable* table = nullptr;
    Check(m_db.getLayerTable(table, AcDb::kForWrite), "layer table");
    Acad::ErrorStatus es = Acad::eOk;
    for (const auto& [name, color] : m_content.layers) {
        // Every database has layer "0" already, so only its color is set.
        if (name == "0") {
            AcDbLayerTableRecord* zero = nullptr;
            es = acdbOpenObject(zero, m_db.layerZero(), AcDb::kForWrite);
            if (es != Acad::eOk) break;
            es = zero->setColorIndex(static_cast<Adesk::UInt16>(color));
            zero->close();
            continue;
        }
        auto* layer = new AcDbLayerTableRecord;
        layer->setName(name.c_str());
        layer->setColorIndex(static_cast<Adesk::UInt16>(color));
        acdbHostPresetHandle(layer, NextOwnHandle());
        es = table->add(layer);
        if (es != Acad::eOk) {
            delete layer;
            break;
        }
        layer->close();
    }
    table->close();
    Check(es, "layers");
}

void Builder::AddAppIds() {
    AcDbRegAppTable* table = nullptr;
    Check(m_db.getRegAppTable(table, AcDb::kForWrite), "APPID table");
    Acad::ErrorStatus es = Acad::eOk;
    // The list is the one ReadTail completed, so it includes the applications that only extended
    // data names, without repeats. They have to be registered before SetXData attaches data under
    // their names.
    for (const std::string& name : m_content.appIds) {
        auto* record = new AcDbRegAppTableRecord;
        record->setName(name.c_str());
        acdbHostPresetHandle(record, NextOwnHandle());
        es = table->add(record);
        if (es != Acad::eOk) {
            delete record;
            break;
        }
        record->close();
    }
    table->close();
    Check(es, "registered applications");
}

void Builder::AddBlocks() {
    AcDbBlockTable* table = nullptr;
    Check(m_db.getBlockTable(table, AcDb::kForWrite), "block table");
    Acad::ErrorStatus es = Acad::eOk;
    for (const ParsedBlock& parsed : m_content.blocks) {
        auto* block = new AcDbBlockTableRecord;
        block->setName(parsed.name.c_str());
        block->setOrigin(parsed.origin);
        block->setPathName(parsed.xref.c_str());
        acdbHostPresetHandle(block, NextOwnHandle());
        AcDbObjectId id;
        es = table->add(id, block);
        if (es != Acad::eOk) {
            delete block;
            break;
        }
        // Follows the add, since the applications that the data names are records of the database
        // the block now belongs to.
        SetXData(block, parsed.xdata);
        block->close();
        m_blockIds[Lower(parsed.name)] = id;
        // Only noted here: the databases of the xref files are not built yet. LinkXrefs joins them
        // at the end.
        if (!parsed.xref.empty()) m_links.emplace_back(id, parsed.xrefFile);
    }
    table->close();
    Check(es, "blocks");
}

void Builder::AddEntities(AcDbObjectId blockId, std::vector<ParsedEntity>& entities) {
    AcDbBlockTableRecord* block = nullptr;
    Check(acdbOpenObject(block, blockId, AcDb::kForWrite), "block");
    Acad::ErrorStatus es = Acad::eOk;
    for (ParsedEntity& parsed : entities) {
        AcDbEntity* entity = parsed.entity.get();
        // The parser has checked that the block exists, and AddBlocks has entered the id of each
        // one, so at() finds it.
        if (auto* ref = AcDbBlockReference::cast(entity))
            ref->setBlockTableRecord(m_blockIds.at(Lower(parsed.block)));
        acdbHostPresetHandle(entity, parsed.handle);
        // Let go before the database may take it: should the append run out of memory half-way,
        // the entity is the database's or lost, never freed twice.
        parsed.built = parsed.entity.release();
        es = block->appendAcDbEntity(entity);
        // The database did not take the entity, so parsed owns it again and frees it with the
        // content.
        if (es != Acad::eOk) {
            parsed.entity.reset(entity);
            parsed.built = nullptr;
            break;
        }
        // The layer, the extended data and the references all go by the names of records in the
        // database, so they are set once the entity is part of it.
        entity->setLayer(parsed.layer.c_str());
        SetXData(entity, parsed.xdata);
        LinkReferences(entity, parsed.references);
        entity->close();
    }
    block->close();
    Check(es, "entities");
}

// Hands every entity reference's sink the id of the entity it names; all entities are in now.
void Builder::ResolveEntityReferences(std::vector<ParsedEntity>& entities) {
    for (ParsedEntity& parsed : entities)
        for (const PendingEntityReference& r : parsed.entityReferences) {
            AcDbObjectId id;
            Check(m_db.getAcDbObjectId(id, false, r.handle), "references");
            // Goes through built, because the owning pointer was released when the entity was
            // added. A reference without a sink has only its existence checked.
            if (r.reference.sink != nullptr) r.reference.sink(*parsed.built, r.reference.slot, id);
        }
}

void Builder::SetXData(AcDbObject* object, const std::vector<AcDbXDataGroup>& xdata) {
    if (xdata.empty()) return;
    // The chain is freed whether or not the object accepted it, and before Check may throw.
    resbuf* chain = acdbXDataChain(xdata);
    const Acad::ErrorStatus es = chain != nullptr ? object->setXData(chain) : Acad::eOutOfMemory;
    acutRelRb(chain);
    Check(es, "extended data");
}

// The id of the named record of a symbol table of db.
template <class Table> Acad::ErrorStatus FindRecord(const AcDbDatabase& db, const std::string& name, AcDbObjectId& id) {
    Table* table = nullptr;
    Acad::ErrorStatus es = db.getSymbolTable(table, AcDb::kForRead);
    if (es != Acad::eOk) return es;
    es = table->getAt(name.c_str(), id);
    table->close();
    return es;
}

Acad::ErrorStatus Builder::FindReferenced(const ParsedReference& reference, AcDbObjectId& id) const {
    switch (reference.kind) {
    case DrawingReferenceKind::kLayer:
        return FindRecord<AcDbLayerTable>(m_db, reference.name, id);
    case DrawingReferenceKind::kTextStyle:
        return FindRecord<AcDbTextStyleTable>(m_db, reference.name, id);
    case DrawingReferenceKind::kBlock:
        return FindRecord<AcDbBlockTable>(m_db, reference.name, id);
    }
    // Reached only by a value outside the enumeration; the switch has no default, so that
    // compilers can warn when a new kind is not handled.
    return Acad::eKeyNotFound;
}

// Gives the entity's codec the id of every layer, text style or block its fields named.
void Builder::LinkReferences(AcDbEntity* entity, const std::vector<ParsedReference>& references) {
    if (references.empty()) return;
    // Found by the entity's own class name, as its type text is not kept. Each name is looked up
    // even for a codec without a link function, so a missing record is still an error.
    const DrawingEntityCodec* codec = FindDrawingEntityCodec(entity->isA()->dxfName());
    for (const ParsedReference& reference : references) {
        AcDbObjectId id;
        Check(FindReferenced(reference, id), "references");
        if (codec != nullptr && codec->link != nullptr) codec->link(*entity, reference.field.c_str(), id);
    }
}

} // namespace

// ---- ParsedDrawing and the entry points ----

ParsedDrawing::ParsedDrawing(std::unique_ptr<Content> content) : m_content(std::move(content)) {}

// Defined here, where Content is a complete type, as the unique_ptr needs that to delete it.
ParsedDrawing::~ParsedDrawing() = default;

namespace {

// The drawing of a text: read entity by entity where the scanner takes the text. Members in an
// order the entities cannot be read in as they come are read from the whole text as one value; a
// text the scanner gives up on goes to the exact parser, which refuses it with its message (or
// takes a rare form the scanner gave up on).
std::unique_ptr<ParsedDrawing::Content> ReadContent(const std::string& text) {
    Parser::GaveUp why = Parser::GaveUp::kNot;
    // Each attempt below uses a fresh Parser, because one that gave up has already stored names
    // and handles. A refusal is thrown from here straight to the caller, without a second read.
    std::unique_ptr<ParsedDrawing::Content> content = Parser().ParseStreamed(text, why);
    if (content) return content;
    DrawingValueStore store;
    DrawingValue root;
    DrawingScanner scanner(text);
    // Reads the whole text again from its start as one value. If that fails, the exact parser
    // takes over as it does for kText.
    if (why == Parser::GaveUp::kOrder && scanner.Value(root, store) && scanner.AtEnd())
        return Parser().Parse(root);
    // root may hold values from the attempt above; it is replaced right after the clearing and not
    // read in between. The store has to last until Parse returns.
    store.Clear();
    root = ValueOf(ParseDrawingJson(text), store);
    return Parser().Parse(root);
}

// Counts the entities that the content still owns. Builder::AddEntities releases them to the
// database, so the count is meaningful only before building.
size_t CountEntities(const ParsedDrawing::Content& content) {
    size_t count = 0;
    auto add = [&](const std::vector<ParsedEntity>& entities) {
        for (const ParsedEntity& e : entities)
            if (e.entity) ++count;
    };
    for (const ParsedBlock& b : content.blocks)
        add(b.entities);
    add(content.modelSpace);
    add(content.paperSpace);
    return count;
}

// Reads the xref files a drawing names, depth first, into the host drawing's list of files. The walk
// keeps its own stack of the files open, so that a long chain of references takes no more of the
// program's stack than a short one.
class XrefReader {
public:
    explicit XrefReader(ParsedDrawing::Content& host) : m_host(host) {}

    // host is the content read from path.
    void Resolve(const std::filesystem::path& path);

private:
    // A file of the chain of references being walked, and its next block to look at.
    struct OpenFile {
        // Points to the host's content or to one held by a unique_ptr in the host's xrefFiles, so
        // it stays good when that list grows.
        ParsedDrawing::Content* drawing;
        std::filesystem::path path;
        // The canonical path, so that different spellings of one file are recognised as the same.
        std::string key;
        size_t next;
    };

    void Warn(const std::filesystem::path& from, const ParsedBlock& block, const std::string& target,
              const std::string& why) {
        m_host.warnings.push_back(from.string() + ": block " + Quoted(block.name) + ": xref " + target + " " + why +
                                  ", left unresolved");
    }
    // Follows one xref block of the innermost open file.
    void Follow(ParsedBlock& block);

    ParsedDrawing::Content& m_host;
    // Canonical path -> the file's index in the host's xrefFiles. The host itself is not entered;
    // it is recognised by being on the chain.
    std::map<std::string, int> m_files;
    std::vector<OpenFile> m_chain;
};

void XrefReader::Resolve(const std::filesystem::path& path) {
    std::error_code ec;
    m_chain.push_back({&m_host, path, std::filesystem::weakly_canonical(path, ec).string(), 0});
    while (!m_chain.empty()) {
        // Follow may push onto m_chain and so move its elements; file is not used after that call,
        // and next has already been advanced. block lies in the drawing's own list and is not
        // affected.
        OpenFile& file = m_chain.back();
        if (file.next == file.drawing->blocks.size()) {
            m_chain.pop_back();
            continue;
        }
        ParsedBlock& block = file.drawing->blocks[file.next++];
        if (!block.xref.empty()) Follow(block);
    }
}

void XrefReader::Follow(ParsedBlock& block) {
    std::error_code ec;
    const std::filesystem::path from = m_chain.back().path;
    // The path is taken from the folder of the drawing that names it, not of the host:
    // "../parts/b.json" named in "/d/a/main.json" gives "/d/parts/b.json".
    const std::filesystem::path target = (from.parent_path() / block.xref).lexically_normal();
    // A missing file, like a circular one below, only adds a warning and leaves the block
    // unresolved. A file that exists but cannot be read, or is not a valid drawing, ends the whole
    // read with an error.
    if (!std::filesystem::exists(target, ec)) {
        Warn(from, block, target.string(), "does not exist");
        return;
    }
    const std::string key = std::filesystem::weakly_canonical(target, ec).string();
    // Must come before the lookup in m_files, which also holds the files still open on the chain.
    // When the host names A, A names B and B names A, the other order would link A into itself.
    for (const OpenFile& open : m_chain)
        if (open.key == key) {
            Warn(from, block, target.string(), "would reopen a drawing on its own chain of references");
            return;
        }
    // Read before and no longer on the chain, so its own references have been followed already.
    // All the blocks that name a file share one index, and the file is read once.
    const auto known = m_files.find(key);
    if (known != m_files.end()) {
        block.xrefFile = known->second;
        return;
    }
    // The host drawing is not among the levels counted.
    if (m_chain.size() > kMaxXrefDepth)
        throw DrawingError(from.string() + ": block " + Quoted(block.name) + ": xref " + target.string() +
                           ": references nested deeper than " + std::to_string(kMaxXrefDepth) + " files");
    std::string text;
    std::string why;
    if (!platformfile::ReadWholeFile(target.string(), text, why))
        throw DrawingError(target.string() + ": " + why);
    std::unique_ptr<ParsedDrawing::Content> file;
    try {
        file = ReadContent(text);
    } catch (const DrawingError& e) {
        throw DrawingError(target.string() + ": " + e.what());
    }
    // Taken before the push below, so it is the index that the file is about to get.
    block.xrefFile = static_cast<int>(m_host.xrefFiles.size());
    m_files.emplace(key, block.xrefFile);
    m_host.xrefFiles.push_back(std::move(file));
    // On top of the chain, the new file is what Resolve walks next; the drawing that named it goes
    // on with its next block afterwards.
    m_chain.push_back({m_host.xrefFiles.back().get(), target, key, 0});
}

// Shows each xref file's model space in the blocks that name it.
void LinkXrefs(const std::vector<XrefLink>& links, const std::vector<AcDbDatabase*>& files) {
    // The blocks may lie in the host's database or in that of any xref file, while the index
    // always refers to the one list of files. A negative index marks a block left unresolved,
    // which stays without a database.
    for (const auto& [blockId, file] : links) {
        if (file < 0) continue;
        AcDbBlockTableRecord* block = nullptr;
        if (acdbOpenObject(block, blockId, AcDb::kForWrite) != Acad::eOk)
            throw DrawingError("cannot build the drawing (xref blocks)");
        const Acad::ErrorStatus es = block->setXrefDatabase(files[static_cast<size_t>(file)]);
        block->close();
        if (es != Acad::eOk) throw DrawingError("cannot build the drawing (xref blocks)");
    }
}

} // namespace

size_t ParsedDrawing::EntityCount() const {
    // The xref files are added once each, however many blocks show them.
    size_t count = CountEntities(*m_content);
    for (const auto& file : m_content->xrefFiles)
        count += CountEntities(*file);
    return count;
}

const std::vector<std::string>& ParsedDrawing::Warnings() const {
    return m_content->warnings;
}

// Turns every exception listed into null and a message, which is written only if error is not
// null. std::bad_alloc is caught before std::exception, from which it derives. Xref paths are not
// followed here; ReadDrawingFile does that.
std::unique_ptr<ParsedDrawing> ParseDrawing(const std::string& text, std::string* error) {
    try {
        return std::make_unique<ParsedDrawing>(ReadContent(text));
    } catch (const DrawingError& e) {
        if (error != nullptr) *error = e.what();
    } catch (const std::bad_alloc&) {
        if (error != nullptr) *error = "out of memory";
    } catch (const std::exception& e) {
        if (error != nullptr) *error = std::string("cannot read the drawing: ") + e.what();
    }
    return nullptr;
}

std::unique_ptr<ParsedDrawing> ReadDrawingFile(const std::string& path, std::string* error) {
    try {
        std::string text;
        std::string why;
        if (!platformfile::ReadWholeFile(path, text, why)) {
            if (error != nullptr) *error = path + ": " + why;
            return nullptr;
        }
        std::string reason;
        // A separate text for the reason, so that the path can be put in front of it and error may
        // be null.
        std::unique_ptr<ParsedDrawing> drawing = ParseDrawing(text, &reason);
        if (!drawing) {
            if (error != nullptr) *error = path + ": " + reason;
            return nullptr;
        }
        // path is needed again here, since the xref paths are taken from its folder. A refusal in
        // one of those files is thrown as a DrawingError that already names the file.
        XrefReader(drawing->content()).Resolve(path);
        return drawing;
    } catch (const DrawingError& e) {
        if (error != nullptr) *error = e.what();
    } catch (const std::bad_alloc&) {
        if (error != nullptr) *error = path + ": out of memory";
    } catch (const std::exception& e) {
        if (error != nullptr) *error = path + ": cannot read the drawing: " + e.what();
    }
    return nullptr;
}

// The caller owns the database returned; on failure it is null. Either way the drawing is used up,
// as its entities move into the database while it is being built, so it can be built only once.
AcDbDatabase* BuildDatabase(ParsedDrawing& drawing, std::string* error) {
    AcDbDatabase* db = nullptr;
    try {
        db = new AcDbDatabase;
        ParsedDrawing::Content& host = drawing.content();
        Builder builder(host, *db);
        builder.Build();
        // A copy, because the links of each xref file are added to it below.
        std::vector<XrefLink> links = builder.Links();
        std::vector<AcDbDatabase*> files;
        // Built in the order of xrefFiles, so that files has the same indexes as the links.
        for (auto& file : host.xrefFiles) {
            auto* xref = new AcDbDatabase;
            // Handed to db before it is filled, so that an exception from its build leaves it with
            // db, the only database deleted below.
            db->hostAdoptXrefDatabase(xref);
            files.push_back(xref);
            Builder fileBuilder(*file, *xref);
            fileBuilder.Build();
            links.insert(links.end(), fileBuilder.Links().begin(), fileBuilder.Links().end());
        }
        // Done when all the databases exist, as a file may show one that was read after it.
        LinkXrefs(links, files);
        return db;
    } catch (const DrawingError& e) {
        if (error != nullptr) *error = e.what();
    } catch (const std::bad_alloc&) {
        if (error != nullptr) *error = "out of memory";
    } catch (const std::exception& e) {
        if (error != nullptr) *error = std::string("cannot build the drawing: ") + e.what();
    }
    // Reached only after an exception. db is declared outside the try block for this, and is still
    // null if its own construction failed.
    delete db;
    return nullptr;
}

} // namespace hostcontrol
