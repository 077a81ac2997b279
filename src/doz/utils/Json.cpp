/*
 * Writes objects as JSON text by walking their type descriptors. toJson attaches a writer to the
 * sink, and writeValue then picks a form for the value by its kind and recurses through fields,
 * elements and map members. The low-level write calls share that one writer, so setWriter or
 * toJson has to come first. Field lists, tags, serializers and prototype values are kept per type,
 * keyed by the descriptor's address. An IOException from the sink reaches the caller as a
 * SerializationException.
 */
#include "doz/utils/Json.h"

#include <algorithm>

#include "doz/files/FileHandle.h"
#include "doz/io/FileStreams.h"
#include "doz/io/IOException.h"
#include "doz/io/Writer.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/JsonTypes.h"
#include "doz/utils/detail/Throw.h"
#include "doz/utils/reflect/ClassReflection.h"
#include "doz/utils/reflect/ReflectionException.h"

namespace doz::utils {

using reflect::Kind;
using reflect::ObjectRef;
using reflect::TypeDescriptor;

namespace {

std::string where(std::string_view name, const TypeDescriptor& type) {
    return std::string(name) + " (" + type.fullName + ")";
}

// The value's comparison with a prototype value must never fail the write: a container of
// elements without equality cannot compare, and is then written.
bool sameValue(const TypeDescriptor& storage, const void* value, const void* prototype) {
    // Without an equality function the values count as different, so the field is written rather
    // than dropped.
    if (!storage.equals) return false;
    try {
        return storage.equals(value, prototype);
    } catch (const std::exception&) {
        return false;
    }
}

// Runs a writer call, reporting a failure of the sink as a serialization failure.
template <typename F>
void guardSink(F&& f) {
    // Only IOException is translated, with the original kept as the cause; other exceptions pass
    // through unchanged.
    try {
        f();
    } catch (const io::IOException&) {
        throw SerializationException(std::current_exception());
    }
}

}  // namespace

Json::DepthGuard::DepthGuard(int32_t& depth) : depth(depth) {
    if (++this->depth > maxDepth) {
        // A constructor that throws gets no destructor call, so the level is taken back here;
        // otherwise the shared count would stay one too high for later writes.
        --this->depth;
        throw SerializationException("Nesting too deep: more than " + std::to_string(maxDepth) + " levels.");
    }
}

// ---- metadata and configuration

Json::FieldMetadata::FieldMetadata(const reflect::Field& f) : field(f) {
    const TypeDescriptor& type = field.getType();
    const bool map = type.key != nullptr || type.containerKind == reflect::ContainerKind::IntMap ||
                     type.containerKind == reflect::ContainerKind::LongMap || type.containerKind == reflect::ContainerKind::ObjectIntMap ||
                     type.containerKind == reflect::ContainerKind::ObjectFloatMap;
    // A map's element type is its last type argument: two arguments give index 1, one gives index
    // 0. Other containers use the first argument, and a field that is no container has no element
    // type.
    elementType = type.kind == Kind::Container ? (map ? field.getElementType(static_cast<int32_t>(type.typeArguments.size()) - 1)
                                                      : field.getElementType(0))
                                               : nullptr;
    deprecated = field.isAnnotationPresent(reflect::typeOf<reflect::DeprecatedAnnotation>());
}

Json::Json() : reader(std::make_unique<JsonReader>()) {}

Json::Json(JsonWriter::OutputType outputType) : reader(std::make_unique<JsonReader>()), outputType(outputType) {}

Json::~Json() = default;

void Json::addClassTag(std::string tag, const TypeDescriptor& type) {
    // The tag is copied into the first map and moved into the second, so this order matters.
    // Giving a type a second tag changes what is written for it, while the earlier tag still finds
    // the type. The descriptor is held by address and must outlive this object.
    tagToClass[tag] = &type;
    classToTag[&type] = std::move(tag);
}

const TypeDescriptor* Json::getClass(std::string_view tag) const {
    const auto found = tagToClass.find(std::string(tag));
    return found == tagToClass.end() ? nullptr : found->second;
}

const std::string* Json::getTag(const TypeDescriptor& type) const {
    const auto found = classToTag.find(&type);
    return found == classToTag.end() ? nullptr : &found->second;
}

void Json::setSerializer(const TypeDescriptor& type, std::shared_ptr<Serializer> serializer) {
    classToSerializer[&type] = std::move(serializer);
}

// Returns a borrowed pointer, or null when none is registered; ownership stays with the map, so
// replacing the entry can end the serializer's life.
Json::Serializer* Json::getSerializer(const TypeDescriptor& type) const {
    const auto found = classToSerializer.find(&type);
    return found == classToSerializer.end() ? nullptr : found->second.get();
}

// Builds the list of written fields on a type's first use and returns the kept one afterwards.
// Later changes by setElementType and setDeprecated are made in that kept list, so they last for
// this object's following writes.
Json::FieldList& Json::fieldList(const TypeDescriptor& type) {
    auto& slot = typeToFields[&type];
    if (slot) return *slot;
    std::vector<const TypeDescriptor*> chain;
    // The chain runs from the type up to its root and is then walked backwards, so inherited
    // fields come before the type's own.
    for (const TypeDescriptor* t = &type; t; t = t->superType ? t->superType->type : nullptr) chain.push_back(t);
    auto list = std::make_unique<FieldList>();
    for (auto t = chain.rbegin(); t != chain.rend(); ++t) {
        for (reflect::Field& field : reflect::ClassReflection::getDeclaredFields(**t)) {
            if (field.isTransient() || field.isStatic() || field.isSynthetic()) continue;
            field.setAccessible(true);
            const auto known = list->index.find(field.getName());
            if (known != list->index.end()) {
                // A redeclared name takes over the inherited field's place instead of adding a
                // second entry. A base with a, b and a subtype with b, c give a, b, c, where b is
                // the subtype's field.
                list->fields[known->second] = FieldMetadata(field);
            } else {
                list->index.emplace(field.getName(), list->fields.size());
                list->fields.emplace_back(field);
            }
        }
    }
    std::vector<std::string> names;
    names.reserve(list->fields.size());
    for (const auto& m : list->fields) names.push_back(m.field.getName());
    // Sorting works on names alone, and the metadata is then picked in the resulting order. A name
    // missing from the list adds no field, and a name missing from the result drops its field.
    sortFields(type, names);
    std::vector<FieldMetadata> ordered;
    ordered.reserve(names.size());
    for (const auto& name : names) {
        const auto known = list->index.find(name);
        if (known != list->index.end()) ordered.push_back(list->fields[known->second]);
    }
    list->fields = std::move(ordered);
    // The old positions refer to the order before sorting, so the index is rebuilt. With fields b,
    // a sorted to a, b, the entry for a changes from 1 to 0.
    list->index.clear();
    for (size_t i = 0; i < list->fields.size(); ++i) list->index.emplace(list->fields[i].field.getName(), i);
    slot = std::move(list);
    return *slot;
}

const std::vector<Json::FieldMetadata>& Json::getFields(const TypeDescriptor& type) { return fieldList(type).fields; }

// Null means the type has no written field of that name, which includes transient, static and
// synthetic fields, as these are left out of the list.
const Json::FieldMetadata* Json::findField(const TypeDescriptor& type, std::string_view name) {
    FieldList& list = fieldList(type);
    const auto found = list.index.find(std::string(name));
    return found == list.index.end() ? nullptr : &list.fields[found->second];
}

void Json::sortFields(const TypeDescriptor&, std::vector<std::string>& names) {
    // Names compare by UTF-16 units, which differs from byte order beyond the basic plane: U+1F600
    // starts with unit D83D and sorts before U+FF01, although its UTF-8 bytes are larger. With
    // sorting off, the names keep declaration order, inherited ones first.
    if (sortFields_) std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return utf8ToUtf16(a) < utf8ToUtf16(b); });
}

void Json::setElementType(const TypeDescriptor& type, std::string_view fieldName, const TypeDescriptor* elementType) {
    FieldList& list = fieldList(type);
    const auto found = list.index.find(std::string(fieldName));
    if (found == list.index.end()) throw SerializationException("Field not found: " + where(fieldName, type));
    // Replaces the element type derived from the declaration; null removes it, and writeElements
    // or writeMembers then falls back to the container's own declared element type.
    list.fields[found->second].elementType = elementType;
}

void Json::setDeprecated(const TypeDescriptor& type, std::string_view fieldName, bool deprecated) {
    FieldList& list = fieldList(type);
    const auto found = list.index.find(std::string(fieldName));
    if (found == list.index.end()) throw SerializationException("Field not found: " + where(fieldName, type));
    list.fields[found->second].deprecated = deprecated;
}

std::string Json::convertToString(const void* value, const TypeDescriptor& type) const {
    switch (type.kind) {
        case Kind::Enum: {
            // A negative ordinal becomes a huge number in this cast, so the bounds test below
            // turns it into "null" as well.
            const auto o = static_cast<size_t>(type.ordinalOf(value));
            const auto& names = enumNames ? type.enumNames : type.enumTexts;
            return o < names.size() ? names[o] : "null";
        }
        case Kind::String: return *static_cast<const std::string*>(value);
        case Kind::Int: return std::to_string(*static_cast<const int32_t*>(value));
        case Kind::Long: return std::to_string(*static_cast<const int64_t*>(value));
        // An empty holder gives "null"; otherwise the held value is converted by the rules of the
        // target type.
        case Kind::Nullable: {
            const void* held = type.held(value);
            return held ? convertToString(held, *type.target) : "null";
        }
        // Kinds without a case of their own use the type's text function, or the type's full name
        // when it has none.
        default: return type.text ? type.text(value) : type.fullName;
    }
}

// ---- writing

JsonWriter& Json::requireWriter() {
    if (!writer) throwIllegalStateException("No writer set: call setWriter or toJson first.");
    return *writer;
}

// A sink that already is a JsonWriter is used directly and stays the caller's; any other sink gets
// a wrapper owned here. Both receive the current output settings, which replace those a passed
// writer had.
void Json::setWriter(io::Writer& sink) {
    if (auto* json = dynamic_cast<JsonWriter*>(&sink)) {
        writer = json;
        ownedWriter.reset();
    } else {
        ownedWriter = std::make_unique<JsonWriter>(sink);
        writer = ownedWriter.get();
    }
    writer->setOutputType(outputType);
    writer->setQuoteLongValues(quoteLongValues);
}

std::string Json::toJson(ObjectRef value, const TypeDescriptor* knownType, const TypeDescriptor* elementType) {
    io::StringWriter sink;
    toJson(value, knownType, elementType, sink);
    // toJson has closed the writer by now, so the buffer holds the complete text and can be moved
    // out.
    return std::move(sink.buffer());
}

// Runs one complete write: attach the writer, write the value, close, detach. This object has a
// single writer slot, so a nested toJson on the same object replaces the outer writer and leaves
// none attached when it returns.
void Json::toJson(ObjectRef value, const TypeDescriptor* knownType, const TypeDescriptor* elementType, io::Writer& sink) {
    setWriter(sink);
    try {
        writeValue(value, knownType, elementType);
    } catch (...) {
        try {
            // The writer is closed after a failure too. An error from this close is swallowed, so
            // the rethrow below still reports the write failure.
            writer->close();
        } catch (const std::exception&) {
            // The write failure is the one to report.
        }
        // Detaching makes a later write call fail in requireWriter instead of reaching a sink that
        // may no longer exist.
        writer = nullptr;
        ownedWriter.reset();
        throw;
    }
    try {
        // Closing can still hit a failing sink, so an IOException here is reported in the same
        // form as one during the write.
        writer->close();
    } catch (const io::IOException&) {
        writer = nullptr;
        ownedWriter.reset();
        throw SerializationException(std::current_exception());
    }
    writer = nullptr;
    ownedWriter.reset();
}

void Json::toJsonFile(ObjectRef value, const TypeDescriptor* knownType, const TypeDescriptor* elementType, const std::string& path) {
    // The text is made in full first, so a mapping failure never touches the file, and the file
    // is replaced by a rename only once every byte is on the device.
    try {
        writeFile(toJson(value, knownType, elementType), path);
    } catch (const std::exception&) {
        // Failures while mapping the value arrive here too, so the message names the path and the
        // cause tells what went wrong.
        throw SerializationException("Error writing file: " + path, std::current_exception());
    }
}

void Json::writeFile(const std::string& text, const std::string& path) {
    io::AtomicFileOutputStream out(path);
    out.write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    out.close();
}

void Json::toJson(ObjectRef value, const TypeDescriptor* knownType, const TypeDescriptor* elementType, const files::FileHandle& file) {
    try {
        using FileType = files::FileHandle::FileType;
        // These file types are refused before any text is made. The exception is thrown inside the
        // try, so the caller sees it as the cause of a SerializationException.
        if (file.type() == FileType::Classpath) throwRarIvedeziZeredoruv("Cannot write to a classpath file: " + file.storedPath());
        if (file.type() == FileType::Internal) throwRarIvedeziZeredoruv("Cannot write to an internal file: " + file.storedPath());
        // The text comes before the directories, so a value that cannot be mapped leaves no new
        // folders behind.
        const std::string text = toJson(value, knownType, elementType);
        file.parent().mkdirs();
        writeFile(text, file.file());
    } catch (const std::exception&) {
        throw SerializationException("Error writing file: " + file.toString(), std::current_exception());
    }
}

void Json::writeObjectStart() {
    guardSink([&] { requireWriter().object(); });
}

void Json::writeObjectStart(const TypeDescriptor& actualType, const TypeDescriptor* knownType) {
    writeObjectStart();
    // The type name is written unless the known type is this very descriptor. Passing null for
    // knownType therefore forces it, which writeValue relies on for wrapped scalars and enums.
    if (!knownType || knownType != &actualType) writeType(actualType);
}

void Json::writeObjectStart(std::string_view name) {
    guardSink([&] { requireWriter().name(name); });
    writeObjectStart();
}

void Json::writeObjectStart(std::string_view name, const TypeDescriptor& actualType, const TypeDescriptor* knownType) {
    guardSink([&] { requireWriter().name(name); });
    writeObjectStart(actualType, knownType);
}

void Json::writeObjectEnd() {
    guardSink([&] { requireWriter().pop(); });
}

void Json::writeArrayStart() {
    guardSink([&] { requireWriter().array(); });
}

void Json::writeArrayStart(std::string_view name) {
    guardSink([&] { requireWriter().name(name).array(); });
}

void Json::writeArrayEnd() {
    guardSink([&] { requireWriter().pop(); });
}

void Json::writeType(const TypeDescriptor& type) {
    // Without a typeName no object carries its type; with one, a registered tag is preferred to
    // the full name.
    if (!typeName) return;
    const std::string* tag = getTag(type);
    guardSink([&] { requireWriter().set(*typeName, tag ? std::string_view(*tag) : std::string_view(type.fullName)); });
}

void Json::writeScalar(const void* value, const TypeDescriptor& type) {
    JsonWriter& w = requireWriter();
    guardSink([&] {
        switch (type.kind) {
            case Kind::Boolean: w.value(*static_cast<const bool*>(value)); break;
            case Kind::Byte: w.value(*static_cast<const int8_t*>(value)); break;
            case Kind::Short: w.value(*static_cast<const int16_t*>(value)); break;
            case Kind::Char: w.value(*static_cast<const char16_t*>(value)); break;
            case Kind::Int: w.value(*static_cast<const int32_t*>(value)); break;
            case Kind::Long: w.value(*static_cast<const int64_t*>(value)); break;
            case Kind::Float: w.value(*static_cast<const float*>(value)); break;
            case Kind::Double: w.value(*static_cast<const double*>(value)); break;
            // Every kind not listed above is read as a std::string, so callers must pass scalar
            // types only.
            default: w.value(std::string_view(*static_cast<const std::string*>(value))); break;
        }
    });
}

void Json::writeTree(const JsonValue& value) {
    // This shares its count with writeValue, so a tree that is just an empty array already takes
    // two levels: one there and one here.
    DepthGuard guard(depth);
    JsonWriter& w = requireWriter();
    switch (value.type()) {
        case JsonValue::ValueType::object:
        case JsonValue::ValueType::array: {
            const bool object = value.isObject();
            guardSink([&] { object ? w.object() : w.array(); });
            for (const JsonValue& child : value) {
                // An object's child needs a name in the output, so a child without one gets the
                // empty name.
                if (object) guardSink([&] { w.name(child.name.value_or("")); });
                writeTree(child);
            }
            guardSink([&] { w.pop(); });
            break;
        }
        case JsonValue::ValueType::stringValue: guardSink([&] { w.value(std::string_view(*value.asString())); }); break;
        case JsonValue::ValueType::doubleValue: guardSink([&] { w.value(value.asDouble()); }); break;
        case JsonValue::ValueType::longValue: guardSink([&] { w.value(value.asLong()); }); break;
        case JsonValue::ValueType::booleanValue: guardSink([&] { w.value(value.asBoolean()); }); break;
        case JsonValue::ValueType::nullValue: guardSink([&] { w.value(nullptr); }); break;
    }
}

void Json::writeElements(const void* container, const TypeDescriptor& type, const TypeDescriptor* elementType) {
    const TypeDescriptor& storage = *type.element;
    // Elements whose type is the known one need no type name. The override applies to this level
    // only: null is passed on as element type, so nested containers use their own declared types.
    const TypeDescriptor* known = elementType ? elementType : &detail::declaredOf(storage);
    writeArrayStart();
    type.forEach(container, [&](const void*, const void* element) { writeValue(ObjectRef{const_cast<void*>(element), &storage}, known, nullptr); });
    writeArrayEnd();
}

// Adds the entries to an object that the caller has opened and will close. Keys become text
// through convertToString, so int key 7 is written as the name "7".
void Json::writeMembers(const void* container, const TypeDescriptor& type, const TypeDescriptor* elementType) {
    const TypeDescriptor& storage = *type.element;
    const TypeDescriptor* known = elementType ? elementType : &detail::declaredOf(storage);
    type.forEach(container, [&](const void* key, const void* value) {
        const std::string name = convertToString(key, *type.key);
        guardSink([&] { requireWriter().name(name); });
        writeValue(ObjectRef{const_cast<void*>(value), &storage}, known, nullptr);
    });
}

// Chooses the JSON form of one value. The order of the tests decides the result: null and tree
// values first, then scalars, an object's own write method, a registered serializer, containers,
// enums, and last a field-by-field record.
void Json::writeValue(ObjectRef value, const TypeDescriptor* knownType, const TypeDescriptor* elementType) {
    DepthGuard guard(depth);
    const TypeDescriptor* storage = value.type;
    void* at = value.address;
    // The holder is opened before the null test, so an empty holder and a null address both end as
    // JSON null.
    if (storage->kind == Kind::Nullable) {
        at = storage->held(at);
        storage = storage->target;
    }
    if (!at) {
        guardSink([&] { requireWriter().value(nullptr); });
        return;
    }
    // A tree already describes JSON, so it is copied node by node and gets no type name.
    if (storage->kind == Kind::Tree) {
        const JsonValue* tree = storage->tree(at);
        if (tree) writeTree(*tree);
        else guardSink([&] { requireWriter().value(nullptr); });
        return;
    }
    // A record may be stored under a base type. From here on the object's actual address and type
    // are used, so a subtype's own fields are written too.
    const ObjectRef actual = storage->kind == Kind::Record ? reflect::actualObject(at, *storage) : ObjectRef{at, storage};
    const TypeDescriptor& type = *actual.type;

    // A scalar known type means the type is already clear, so the bare value is enough.
    if (knownType && knownType->isScalar()) {
        writeScalar(actual.address, type);
        return;
    }
    if (type.isScalar()) {
        // Here the known type is absent or not scalar, so the value is wrapped to keep its type:
        // an int 5 becomes an object with the type name and a member "value" of 5. With typeName
        // unset only "value" remains.
        writeObjectStart(type, nullptr);
        guardSink([&] { requireWriter().name("value"); });
        writeScalar(actual.address, type);
        writeObjectEnd();
        return;
    }
    // The cast may yield a different address for the Serializable part, so self is used, not the
    // object's address. This test comes before the serializer lookup, so an object's own write
    // method wins over a registered serializer.
    if (void* self = reflect::castTo(actual.address, type, reflect::typeOf<Serializable>())) {
        writeObjectStart(type, knownType);
        // The surrounding object is opened and closed here, so write only adds members. A
        // registered serializer gets no such frame and must produce its whole value.
        static_cast<const Serializable*>(self)->write(*this);
        writeObjectEnd();
        return;
    }
    if (Serializer* serializer = getSerializer(type)) {
        serializer->write(*this, actual, knownType);
        return;
    }
    if (type.kind == Kind::Container) {
        using reflect::ContainerKind;
        switch (type.containerKind) {
            case ContainerKind::Array:
            case ContainerKind::Queue:
            // These are written as plain JSON arrays, which have no place for a type name, even
            // when the known type differs.
            case ContainerKind::List: writeElements(actual.address, type, elementType); return;
            case ContainerKind::ObjectSet:
            case ContainerKind::IntSet:
                // Without a known type the container's own type stands in, so no type name is
                // written; records without a known type do get one. The elements go in a "values"
                // member because a bare array could not carry the name.
                writeObjectStart(type, knownType ? knownType : &type);
                guardSink([&] { requireWriter().name("values"); });
                writeElements(actual.address, type, elementType);
                writeObjectEnd();
                return;
            default:
                writeObjectStart(type, knownType ? knownType : &type);
                writeMembers(actual.address, type, elementType);
                writeObjectEnd();
                return;
        }
    }
    if (type.kind == Kind::Enum) {
        const std::string text = convertToString(actual.address, type);
        // Plain text is enough when the enum type is known or type names are off; otherwise an
        // object carries the type name beside the text.
        if (!typeName || knownType == &type) {
            guardSink([&] { requireWriter().value(std::string_view(text)); });
        } else {
            writeObjectStart(type, nullptr);
            guardSink([&] { requireWriter().set("value", std::string_view(text)); });
            writeObjectEnd();
        }
        return;
    }
    writeObjectStart(type, knownType);
    writeFields(actual);
    writeObjectEnd();
}

// Returns the field values of a freshly made instance for comparison, or null when values are to
// be written without comparing. Each type is tried once, and a failed construction is remembered
// as null.
const Json::Prototype* Json::getDefaultValues(const TypeDescriptor& type) {
    if (!usePrototypes) return nullptr;
    const auto known = classToDefaultValues.find(&type);
    if (known != classToDefaultValues.end()) return known->second.get();
    reflect::ObjectHandle instance;
    try {
        instance = newInstance(type);
    } catch (const std::exception&) {
        // A type without a usable constructor is written without comparison.
        classToDefaultValues.emplace(&type, nullptr);
        return nullptr;
    }
    auto prototype = std::make_unique<Prototype>();
    prototype->instance = std::move(instance);
    // The reference is taken after the move, since the collected addresses point into the
    // instance. The prototype owns both, so they stay valid together.
    const ObjectRef object = prototype->instance.ref();
    for (const FieldMetadata& m : getFields(type)) {
        // writeFields skips deprecated fields the same way, which keeps slots aligned: with a,
        // deprecated b and c, the values are those of a and c, and slot 1 means c in both loops.
        if (ignoreDeprecated && m.deprecated) continue;
        prototype->values.push_back(m.field.address(object));
    }
    Prototype* result = prototype.get();
    classToDefaultValues.emplace(&type, std::move(prototype));
    return result;
}

void Json::writeFieldValue(ObjectRef record, const FieldMetadata& m, std::string_view jsonName, const TypeDescriptor* elementType,
                           const TypeDescriptor& traceType) {
    try {
        void* at = m.field.address(record);
        // No address means the record does not belong to the field's class. This is checked before
        // the name is written, and the handler below turns it into a SerializationException.
        if (!at) throw reflect::ReflectionException("Object is not an instance of " + reflect::ClassReflection::toString(m.field.getDeclaringClass()));
        guardSink([&] { requireWriter().name(jsonName); });
        // The declared field type is passed as the known type, so a value of exactly that type
        // gets no type name and a subtype does.
        writeValue(ObjectRef{at, &m.field.getStorageType()}, &m.field.getType(), elementType);
    } catch (const reflect::ReflectionException&) {
        throw SerializationException("Error accessing field: " + where(m.field.getName(), traceType), std::current_exception());
    } catch (SerializationException& e) {
        // The same exception travels outward and gains one entry per level: a failure in field x
        // of an object held in field pos records x first, then pos.
        e.addTrace(where(m.field.getName(), traceType));
        throw;
    } catch (const std::exception&) {
        // Other exceptions are wrapped once here; enclosing fields then meet a
        // SerializationException and only add their trace.
        SerializationException wrapped(std::current_exception());
        wrapped.addTrace(where(m.field.getName(), traceType));
        throw wrapped;
    }
}

void Json::writeFields(ObjectRef record) {
    const TypeDescriptor& type = *record.type;
    const Prototype* prototype = getDefaultValues(type);
    size_t slot = 0;
    for (const FieldMetadata& m : getFields(type)) {
        if (ignoreDeprecated && m.deprecated) continue;
        if (prototype) {
            const void* defaultValue = slot < prototype->values.size() ? prototype->values[slot] : nullptr;
            // The slot advances before the comparison can skip the field, so the next field still
            // meets its own default.
            ++slot;
            const void* value = m.field.address(record);
            // A field equal to its default is left out: if a new instance holds 3 and so does this
            // record, nothing is written for it. A missing address on either side means no
            // comparison.
            if (value && defaultValue && sameValue(m.field.getStorageType(), value, defaultValue)) continue;
        }
        writeFieldValue(record, m, m.field.getName(), m.elementType, type);
    }
}

void Json::writeField(ObjectRef record, std::string_view fieldName, std::string_view jsonName, const TypeDescriptor* elementType) {
    const FieldMetadata* m = findField(*record.type, fieldName);
    if (!m) throw SerializationException("Field not found: " + where(fieldName, *record.type));
    // Writes the field without comparing it to its default or looking at the deprecated flag. An
    // element type given by the caller wins over the stored one, and jsonName can differ from the
    // field's name.
    writeFieldValue(record, *m, jsonName, elementType ? elementType : m->elementType, *record.type);
}

std::string Json::prettyPrintJson(std::string_view json, int32_t singleLineColumns) {
    const std::unique_ptr<JsonValue> root = reader->parse(json);
    // A parse that yields no value prints as "null".
    return root ? root->prettyPrint(outputType, singleLineColumns) : "null";
}

std::string Json::prettyPrintJson(std::string_view json, const JsonValue::PrettyPrintSettings& settings) {
    const std::unique_ptr<JsonValue> root = reader->parse(json);
    return root ? root->prettyPrint(settings) : "null";
}

}  // namespace doz::utils
