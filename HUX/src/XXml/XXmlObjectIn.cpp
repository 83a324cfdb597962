/*
 * Reads an XML object archive through expat, in two passes over one stream that can seek back to
 * its start. The first pass creates an object for each object element and fills m_objects and
 * m_idMap. The second collects an object's attributes and child elements in m_current, then calls
 * the object's Read, which calls back into the typed readers here; these take values out as they
 * find them. m_state follows the nesting of the elements, and once it is Error it stays so. Call
 * SetStream before ReadObject; one reader reads one document.
 */
#include "XBase/HuxClassRegistrar.h"
#include "XXml/XXmlObjectIn.h"

#include <expat.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "XBase/HuxByteOrder.h"
#include "XBase/HuxClass.h"
#include "XBase/HuxClassDescriptor.h"
#include "XBase/Huxmo.h"
#include "XBase/IXObjectInputHook.h"
#include "XBase/IXStream.h"
#include "XBase/XString.h"
#include "XXml/Base64.h"
#include "XXml/XXmlModule.h"
#include "XXml/XXmlValueText.h"

const CLSID CLSID_XXmlObjectIn = {
    0x01DEF8F6, 0x037B, 0x4028, {0x8D, 0xCD, 0x15, 0x25, 0xD8, 0xE6, 0xAB, 0xFD}};

IXUnknown* XXmlObjectInFactory();

namespace
{
constexpr HuxClassDescriptor kReaderDescriptor = {
    "XXmlObjectIn", 0, sizeof(XXmlObjectIn), &CLSID_XXmlObjectIn, &g_XXmlModule, 0, 0, 0, nullptr};
HuxClass g_readerRecord(&kReaderDescriptor, &g_readerRecord, &XXmlObjectInFactory);
const HuxClassRegistrar g_readerRegistrar(&g_readerRecord);

// Bytes handed to the parser per stream read.
constexpr uint32_t kParseChunk = 16384;
// Object table entries, the empty entry 0 included: ids are 16-bit in the binary world.
constexpr size_t kMaxTableEntries = 65535;
constexpr size_t kInitialTableEntries = 4;
// The length prefix of a data block: base64 of four bytes.
constexpr size_t kDataLengthChars = 8;

const char* AttributeValue(const char** attributes, const char* name)
{
    // expat passes names and values alternately, ended by a null. The answer points into expat's
    // memory, which lasts only for the handler call, so callers copy it.
    for (const char** at = attributes; at != nullptr && at[0] != nullptr; at += 2)
    {
        if (std::strcmp(at[0], name) == 0)
            return at[1];
    }
    return nullptr;
}

bool IsLineEnd(char c)
{
    return c == '\n' || c == '\r';
}

// A data block that the writer made of a string: one value, whatever its length.
template <class Element> bool IsStringBlock(const Element& element)
{
    for (const auto& attribute : element.attributes)
    {
        if (attribute.first == kXXmlStringBlockAttribute)
            return attribute.second == kXXmlStringBlockForm;
    }
    return false;
}
} // namespace

IXUnknown* XXmlObjectInFactory()
{
    XXmlObjectIn* reader = new (std::nothrow) XXmlObjectIn();
    if (reader == nullptr)
        return nullptr;
    HuxClass::AddInstance(&g_readerRecord, reader);
    return static_cast<IXObjectInputStream*>(reader);
}

XXmlObjectIn* XXmlObjectIn::Create()
{
    IXUnknown* object = g_readerRecord.CreateInstance();
    return object != nullptr ? static_cast<XXmlObjectIn*>(static_cast<IXObjectInputStream*>(object))
                             : nullptr;
}

HuxClass* XXmlObjectIn::GetStaticClass()
{
    return &g_readerRecord;
}

HuxClass* XXmlObjectIn::GetClass()
{
    return &g_readerRecord;
}

// Takes the type resolver from the object manager; without one no element name resolves, and the
// first pass fails on its first object unless SetTypeResolver supplies one. QueryInterface has
// already added a reference, so Attach keeps it without adding another.
XXmlObjectIn::XXmlObjectIn()
{
    IXTypeResolver* resolver = nullptr;
    if (SUCCEEDED(
            Huxmo::GetInstance()->QueryInterface(&IID_IXTypeResolver, reinterpret_cast<void**>(&resolver))))
        m_resolver.Attach(resolver);
    // Both ids stand for entry 0, the null object. As they are taken from the start, an object in
    // the document that uses either one is refused as a duplicate.
    m_idMap["obj-0"] = 0;
    m_idMap["Null"] = 0;
}

XXmlObjectIn::~XXmlObjectIn()
{
    FreeParser();
}

// ---- attachments ----------------------------------------------------------------------------

HRESULT XXmlObjectIn::SetStream(IXStream* stream)
{
    // m_reading is set while ReadDocument runs, so an object's Read cannot swap the stream under
    // the parser.
    if (m_reading)
        return E_FAIL;
    m_stream = stream;
    m_groupMissing = false;
    return S_OK;
}

HRESULT XXmlObjectIn::SetProgressCallback(XObjectProgressFunc)
{
    return S_OK;
}

HRESULT XXmlObjectIn::SetInputHook(IXObjectInputHook* hook)
{
    m_pHook = hook;
    return S_OK;
}

HRESULT XXmlObjectIn::SetTypeResolver(IXTypeResolver* resolver)
{
    m_resolver = resolver;
    return S_OK;
}

HRESULT XXmlObjectIn::AddFixup(void* data, XObjectFixupFunc function, uint32_t priority)
{
    m_fixups.push_back({data, function, priority});
    return S_OK;
}

uint8_t XXmlObjectIn::GetClassVersion(HuxClass* record)
{
    const HuxClassDescriptor* descriptor = record != nullptr ? record->GetDescriptor() : nullptr;
    return descriptor != nullptr ? descriptor->version : 0;
}

// Only marks the state: expat parses on, but the handlers take in nothing more, and ReadDocument
// does not answer success at the end. Nothing in this reader leaves Error again, so a failed
// reader cannot be reused.
void XXmlObjectIn::Fail()
{
    m_state = State::Error;
}

// ---- the document ---------------------------------------------------------------------------

bool XXmlObjectIn::CreateParser()
{
    // Each pass needs a parser of its own, since an expat parser takes one continuous document.
    FreeParser();
    m_parser = XML_ParserCreate(nullptr);
    if (m_parser == nullptr)
        return false;
    XML_SetUserData(m_parser, this);
    XML_SetElementHandler(m_parser, &XXmlObjectIn::OnStartElement, &XXmlObjectIn::OnEndElement);
    XML_SetCharacterDataHandler(m_parser, &XXmlObjectIn::OnCharacterData);
    // These tell where CDATA begins and ends: text inside it is base64 and gets decoded, text
    // outside is kept as it stands.
    XML_SetCdataSectionHandler(m_parser, &XXmlObjectIn::OnCdataStart, &XXmlObjectIn::OnCdataEnd);
    // An earlier Error survives the new parser; resetting it would let a second pass hide the
    // failure.
    if (m_state != State::Error)
        m_state = State::BeforeArchive;
    m_inCdata = false;
    return true;
}

void XXmlObjectIn::FreeParser()
{
    if (m_parser != nullptr)
        XML_ParserFree(m_parser);
    m_parser = nullptr;
}

// Has two kinds of caller. While Idle it reads the whole document and name is not used; during the
// second pass an object's own Read calls it to fetch a reference, and name picks the child element
// that holds the href.
HRESULT XXmlObjectIn::ReadObject(IXSerializable** object, const char* name)
{
    if (m_state == State::Idle)
        return ReadDocument(object);
    if (m_state == State::InObject && !m_firstPass)
        return ReadReference(object, name);
    // A second document, or a reference asked for outside an object's Read: the reader stops
    // for good, and the call itself does nothing.
    Fail();
    return S_OK;
}

// Reads the stream to its end once to build the object table, seeks back, and reads it again to
// fill the objects. The table must be complete before the second pass starts, because an object
// may refer to one that stands later in the document.
HRESULT XXmlObjectIn::ReadDocument(IXSerializable** out)
{
    if (!m_stream)
    {
        Fail();
        return E_FAIL;
    }
    m_reading = true;
    m_firstPass = true;
    m_objects.clear();
    m_objects.reserve(kInitialTableEntries);
    m_objects.emplace_back(); // entry 0: no object
    m_tableStep = 8;

    HRESULT result = S_OK;
    if (!CreateParser())
        result = E_OUTOFMEMORY;
    while (SUCCEEDED(result))
    {
        // Reading straight into expat's buffer saves a copy. The buffer belongs to the current
        // parser, so it is fetched anew each round, also after the parser was replaced for the
        // second pass.
        void* buffer = XML_GetBuffer(m_parser, static_cast<int>(kParseChunk));
        if (buffer == nullptr)
        {
            result = E_OUTOFMEMORY;
            break;
        }
        uint32_t got = 0;
        const HRESULT hr = m_stream->Read(buffer, kParseChunk, &got);
        got = std::min(got, kParseChunk);
        // A read without bytes counts as the end whatever its result code. In the second pass the
        // final parse call then reports a document that stops too early.
        const bool atEnd = hr == E_STREAM_END || got == 0;
        if (FAILED(hr) && !atEnd)
        {
            // Bytes came with a failure: the document is cut short, whatever the failure was.
            result = hr;
            break;
        }
        if (atEnd && m_firstPass && m_state != State::Error)
        {
            // Bytes that came with the end still belong to the first pass.
            if (got != 0 && XML_ParseBuffer(m_parser, static_cast<int>(got), XML_FALSE) == XML_STATUS_ERROR)
            {
                result = E_FAIL;
                break;
            }
            if (m_state == State::Error)
                continue; // the last bytes broke the grammar: finish without a second pass
            m_firstPass = false;
            const HRESULT seek = m_stream->Seek(0, kXSeek_Start, nullptr);
            if (FAILED(seek))
            {
                XXmlLogError("The XML archive's stream cannot seek back for its second pass");
                result = seek;
                break;
            }
            m_nextObject = 1;
            if (!CreateParser())
                result = E_OUTOFMEMORY;
            continue;
        }
        if (XML_ParseBuffer(m_parser, static_cast<int>(got), atEnd ? XML_TRUE : XML_FALSE) ==
            XML_STATUS_ERROR)
        {
            XXmlLogError("XML archive line %lu: %s",
                         static_cast<unsigned long>(XML_GetCurrentLineNumber(m_parser)),
                         XML_ErrorString(XML_GetErrorCode(m_parser)));
            result = E_FAIL;
            break;
        }
        if (atEnd)
            break;
    }
    FreeParser();
    m_current = ObjectRecord();
    m_group.reset();
    m_reading = false;
    if (m_state != State::Error)
        m_state = State::Done;

    if (out != nullptr && m_objects.size() > 1)
    {
        // The root is the document's first object and is handed out even when the read failed, so
        // callers must check the result as well. AddRef comes before Release in case *out already
        // holds this same object; on entry *out must be null or a valid reference.
        IXSerializable* root = m_objects[1];
        root->AddRef();
        if (*out != nullptr)
            (*out)->Release();
        *out = root;
    }
    if (FAILED(result))
        return result;
    return m_state == State::Error ? E_FAIL : S_OK;
}

// ---- parser handlers ------------------------------------------------------------------------

void XXmlObjectIn::OnStartElement(void* user, const char* name, const char** attributes)
{
    static_cast<XXmlObjectIn*>(user)->HandleStart(name, attributes);
}

void XXmlObjectIn::OnEndElement(void* user, const char* name)
{
    static_cast<XXmlObjectIn*>(user)->HandleEnd(name);
}

// Moves down with the start tags: huxArchive, then huxArchiveHeader with unit and class, or
// huxObjects with the objects and their fields. An unknown name at the outer levels fails the
// read, so the document cannot carry extra elements there. The header is not required: huxObjects
// is accepted directly.
void XXmlObjectIn::HandleStart(const char* name, const char** attributes)
{
    switch (m_state)
    {
    case State::BeforeArchive:
        if (std::strcmp(name, "huxArchive") == 0)
            m_state = State::InArchive;
        else
            Fail();
        return;
    case State::InArchive:
        if (std::strcmp(name, "huxArchiveHeader") == 0)
            m_state = State::InHeader;
        else if (std::strcmp(name, "huxObjects") == 0)
            m_state = State::InObjects;
        else
            Fail();
        return;
    case State::InHeader:
        if (std::strcmp(name, "unit") != 0)
        {
            Fail();
            return;
        }
        m_state = State::InUnit;
        if (m_firstPass)
        {
            const char* unitName = AttributeValue(attributes, "name");
            m_units.push_back({unitName != nullptr ? unitName : "", {}});
        }
        return;
    case State::InUnit:
        if (std::strcmp(name, "class") != 0)
        {
            Fail();
            return;
        }
        // A class element opens no state of its own: its end tag is ignored and InUnit lasts until
        // the unit closes. Missing numbers count as 0.
        if (m_firstPass && !m_units.empty())
        {
            const char* className = AttributeValue(attributes, "name");
            const char* count = AttributeValue(attributes, "instancecount");
            const char* baseId = AttributeValue(attributes, "baseid");
            m_units.back().classes.push_back(
                {className != nullptr ? className : "",
                 static_cast<uint16_t>(count != nullptr ? XXmlParseSigned(count) : 0),
                 static_cast<uint16_t>(baseId != nullptr ? XXmlParseSigned(baseId) : 0)});
        }
        return;
    case State::InObjects:
        StartObject(name, attributes);
        return;
    case State::InObject:
        // Fields are kept only in the second pass, but InField is entered in both, so an element
        // nested inside a field fails the read already in the first.
        if (!m_firstPass)
        {
            auto element = std::make_shared<ValueElement>();
            element->name = name;
            for (const char** at = attributes; at[0] != nullptr; at += 2)
                element->attributes.emplace_back(at[0], at[1]);
            m_current.values.push_back(std::move(element));
        }
        m_state = State::InField;
        return;
    default:
        // A value element holding elements, or anything after the archive or an error.
        Fail();
        return;
    }
}

// Moves one level up. expat itself rejects mismatched tags, so an end tag that closes no state,
// such as that of a class, can be passed over.
void XXmlObjectIn::HandleEnd(const char* name)
{
    switch (m_state)
    {
    case State::InArchive:
        if (std::strcmp(name, "huxArchive") == 0)
            m_state = State::Done;
        return;
    case State::InHeader:
        if (std::strcmp(name, "huxArchiveHeader") == 0)
            m_state = State::InArchive;
        return;
    case State::InUnit:
        if (std::strcmp(name, "unit") == 0)
            m_state = State::InHeader;
        return;
    case State::InObjects:
        if (std::strcmp(name, "huxObjects") == 0)
            m_state = State::InArchive;
        return;
    case State::InField:
        m_state = State::InObject;
        return;
    case State::InObject:
        if (m_current.elementName == name)
            EndObject();
        else
            Fail();
        return;
    default:
        return;
    }
}

// The element's name is the class name. The first pass makes the instance; the second finds it
// again by position, not by id, so objects without an id work too.
void XXmlObjectIn::StartObject(const char* name, const char** attributes)
{
    m_current = ObjectRecord();
    m_current.elementName = name;
    for (const char** at = attributes; at[0] != nullptr; at += 2)
        m_current.attributes.emplace_back(at[0], at[1]);

    if (m_firstPass)
    {
        HuxClass* record = m_resolver ? m_resolver->ResolveClassByName(name) : nullptr;
        if (record == nullptr)
        {
            XXmlLogError("Unable to resolve type '%s'", name);
            Fail();
            return;
        }
        IXUnknown* instance = record->CreateInstance();
        IXSerializable* object = nullptr;
        if (instance == nullptr ||
            FAILED(instance->QueryInterface(&IID_IXSerializable, reinterpret_cast<void**>(&object))))
        {
            XXmlLogError("Type '%s' makes no serialisable object", name);
            if (instance != nullptr)
            {
                // The factory's object has no reference yet: one round trip frees it.
                instance->AddRef();
                instance->Release();
            }
            Fail();
            return;
        }
        m_current.object.Attach(object);
    }
    else
    {
        // The objects stand in the table in document order, so the n-th element is entry n.
        if (m_nextObject >= m_objects.size())
        {
            XXmlLogError("The XML archive changed between its two passes");
            Fail();
            return;
        }
        m_current.object = m_objects[m_nextObject++];
    }
    m_state = State::InObject;
}

// In the first pass, files the object in the table under its id; in the second, lets the object
// read itself while m_current holds its values. Objects do not nest, so end tags come in the same
// order as start tags and the positions match in both passes.
void XXmlObjectIn::EndObject()
{
    if (m_firstPass)
    {
        std::string id;
        auto found = std::find_if(m_current.attributes.begin(), m_current.attributes.end(),
                                  [](const auto& attribute) { return attribute.first == "id"; });
        // An object without an id still gets a table entry, but no reference can name it.
        const bool hasId = found != m_current.attributes.end();
        if (hasId)
        {
            id = std::move(found->second);
            m_current.attributes.erase(found);
        }
        // The count includes the empty entry 0, so 65535 entries mean 65534 objects.
        if (m_objects.size() >= kMaxTableEntries)
        {
            XXmlLogError("The XML archive holds more than %u objects",
                         static_cast<unsigned>(kMaxTableEntries - 1));
            Fail();
            return;
        }
        if (hasId && m_idMap.count(id) != 0)
        {
            // A second object under one id (or under "Null") would make references ambiguous.
            XXmlLogError("Object id '%s' is used twice", id.c_str());
            Fail();
            return;
        }
        if (m_objects.size() == m_objects.capacity())
        {
            // Grow to the next multiple of the step above the entries needed; the step doubles.
            const size_t needed = m_objects.size() + 1;
            // Full at 4 entries: 5 are needed, (5 / 8 + 1) * 8 = 8, and the step becomes 16. Full
            // at 8: (9 / 16 + 1) * 16 = 16.
            const size_t grown = (needed / m_tableStep + 1) * m_tableStep;
            m_tableStep *= 2;
            m_objects.reserve(std::min(grown, kMaxTableEntries));
        }
        // Before the push, size() is the index the object is about to get; swapping the two steps
        // would map the id one entry too far.
        if (hasId)
            m_idMap[id] = static_cast<uint32_t>(m_objects.size());
        m_objects.push_back(m_current.object);
    }
    else
    {
        // Runs inside expat's end-tag handler. A broken reference met during Read sets Error, and
        // then the values left over are not reported.
        m_current.object->Read(this);
        if (m_state == State::Error)
            return;
        ReportUnread();
    }
    m_current = ObjectRecord();
    m_group.reset();
    m_groupMissing = false;
    m_state = State::InObjects;
}

// The readers take their values out of m_current, so what remains is what the object did not ask
// for, or an element it found empty.
void XXmlObjectIn::ReportUnread()
{
    if (m_pHook == nullptr)
        return;
    for (const auto& element : m_current.values)
        m_pHook->OnUnreadField(m_current.object, element->name.c_str(), element->content.c_str());
    for (const auto& attribute : m_current.attributes)
        m_pHook->OnUnreadField(m_current.object, attribute.first.c_str(), attribute.second.c_str());
}

// expat may deliver one element's text in several pieces, so each piece is appended to the newest
// value element.
void XXmlObjectIn::OnCharacterData(void* user, const char* text, int length)
{
    auto* self = static_cast<XXmlObjectIn*>(user);
    if (self->m_firstPass || self->m_state != State::InField || self->m_current.values.empty() || length <= 0)
        return;
    ValueElement& element = *self->m_current.values.back();
    // Once a data block is decoded, content holds raw bytes; a line break between the CDATA
    // section and the end tag, for instance, must not be added to them.
    if (element.isDecoded)
        return;
    if (!self->m_inCdata)
    {
        element.content.append(text, static_cast<size_t>(length));
        return;
    }
    // Base64 holds no line ends: the writer's line breaks go, wherever the parser split the text.
    for (int i = 0; i < length; ++i)
    {
        if (!IsLineEnd(text[i]))
            element.content.push_back(text[i]);
    }
}

void XXmlObjectIn::OnCdataStart(void* user)
{
    auto* self = static_cast<XXmlObjectIn*>(user);
    self->m_inCdata = true;
    if (!self->m_firstPass && self->m_state == State::InField && !self->m_current.values.empty())
        self->m_current.values.back()->isData = true;
}

void XXmlObjectIn::OnCdataEnd(void* user)
{
    auto* self = static_cast<XXmlObjectIn*>(user);
    self->m_inCdata = false;
    if (!self->m_firstPass && self->m_state == State::InField && !self->m_current.values.empty())
        self->DecodeData(*self->m_current.values.back());
}

// The text is two base64 runs: 8 characters for a little-endian length, then the bytes. 01 02 03
// is stored as "AwAAAA==" and "AQID". They are decoded by separate calls because the "=" signs of
// the first would end the decoding before the second.
void XXmlObjectIn::DecodeData(ValueElement& element)
{
    if (element.isDecoded)
        return;
    const std::string& text = element.content;
    std::vector<uint8_t> lengthBytes;
    if (text.size() >= kDataLengthChars)
        Base64DecodeAppend(text.data(), static_cast<uint32_t>(kDataLengthChars), lengthBytes);
    if (lengthBytes.size() < 4)
    {
        XXmlLogError("Data block '%s' has no length", element.name.c_str());
        Fail();
        return;
    }
    const uint32_t length = HuxLoadLE32(lengthBytes.data());
    std::vector<uint8_t> bytes;
    Base64DecodeAppend(text.data() + kDataLengthChars, static_cast<uint32_t>(text.size() - kDataLengthChars),
                       bytes);
    // The length comes from the file: it may cut the bytes, never make up ones that are not there.
    if (bytes.size() < length)
    {
        XXmlLogError("Data block '%s' holds %u bytes, not the %u its length says", element.name.c_str(),
                     static_cast<unsigned>(bytes.size()), static_cast<unsigned>(length));
        Fail();
        return;
    }
    // The explicit length keeps zero bytes in the content and cuts any bytes beyond the stated
    // length.
    element.content.assign(reinterpret_cast<const char*>(bytes.data()), length);
    element.isDecoded = true;
}

// ---- element groups and references ----------------------------------------------------------

std::vector<std::shared_ptr<XXmlObjectIn::ValueElement>>::iterator XXmlObjectIn::FindValue(const char* name)
{
    return std::find_if(m_current.values.begin(), m_current.values.end(),
                        [name](const auto& element) { return element->name == name; });
}

// Selects a child element whose attributes TakeValue then reads instead of the object's own
// values. Groups are one level deep: a second BeginElement replaces the first. A missing element
// is not an error but is remembered, so the matching EndElement knows that there is nothing to
// remove.
HRESULT XXmlObjectIn::BeginElement(const char* name)
{
    auto found = FindValue(name != nullptr ? name : "");
    if (found == m_current.values.end())
    {
        m_group.reset();
        m_groupMissing = true;
        return S_OK;
    }
    m_group = *found;
    m_groupMissing = false;
    return S_OK;
}

// Removes the whole group element, so attributes left in it are not reported as unread. The name
// is not compared; the group opened last is the one closed.
HRESULT XXmlObjectIn::EndElement(const char*)
{
    if (m_groupMissing)
    {
        m_groupMissing = false;
        return S_OK;
    }
    if (m_group)
    {
        auto& values = m_current.values;
        values.erase(std::remove(values.begin(), values.end(), m_group), values.end());
        m_group.reset();
    }
    return S_OK;
}

// Resolves a reference through the child element's href: "obj-3" is looked up in m_idMap and gives
// the table entry. An absent element or the id "Null" yields a null object and success; an href
// that is missing or unknown fails the whole read. The target may stand later in the document; it
// then exists but its own Read has not run yet, so the calling object must not count on its
// contents.
HRESULT XXmlObjectIn::ReadReference(IXSerializable** object, const char* name)
{
    IXSerializable* target = nullptr;
    HRESULT result = S_OK;
    auto found = FindValue(name != nullptr ? name : "");
    if (found != m_current.values.end())
    {
        const AttributeList& attributes = (*found)->attributes;
        auto href = std::find_if(attributes.begin(), attributes.end(),
                                 [](const auto& attribute) { return attribute.first == "href"; });
        const auto entry = href != attributes.end() ? m_idMap.find(href->second) : m_idMap.end();
        if (entry == m_idMap.end())
        {
            // A reference to nothing the document holds: the graph would come back incomplete.
            XXmlLogError("Reference '%s' names no object of the archive", (*found)->name.c_str());
            Fail();
            result = E_FAIL;
        }
        else
        {
            target = m_objects[entry->second];
        }
        m_current.values.erase(found);
    }
    if (object != nullptr)
    {
        // The new reference is taken before the old one is dropped, in case both are the same
        // object. On entry *object must be null or a valid reference.
        if (target != nullptr)
            target->AddRef();
        if (*object != nullptr)
            (*object)->Release();
        *object = target;
    }
    return result;
}

// Each call takes the next child element of that name; when they run out, the remaining slots
// become null. The first failure stops the loop and leaves later slots as they were.
HRESULT XXmlObjectIn::ReadObjects(IXSerializable** objects, uint32_t count, const char* name)
{
    if (objects == nullptr && count != 0)
        return E_POINTER;
    for (uint32_t i = 0; i < count; ++i)
    {
        const HRESULT hr = ReadObject(&objects[i], name);
        if (FAILED(hr))
            return hr;
    }
    return S_OK;
}

HRESULT XXmlObjectIn::ReadObjectAs(void**, const IID*)
{
    return E_NOTIMPL;
}

// ---- values ---------------------------------------------------------------------------------

XXmlObjectIn::Take XXmlObjectIn::TakeValue(const char* name, std::string& text, uint32_t skipEmpty)
{
    // The search covers the open group's attributes, or without a group the object's attributes
    // and then its child elements. A value that is found is moved out and removed, which is how
    // repeated names yield successive values.
    if (name == nullptr)
        name = "";
    if (m_group)
    {
        // Inside a group only its attributes count, and a miss is not reported.
        auto& attributes = m_group->attributes;
        auto found = std::find_if(attributes.begin(), attributes.end(),
                                  [name](const auto& attribute) { return attribute.first == name; });
        if (found == attributes.end())
            return Take::Missing;
        text = std::move(found->second);
        attributes.erase(found);
        return Take::Found;
    }
    auto& attributes = m_current.attributes;
    auto attribute = std::find_if(attributes.begin(), attributes.end(),
                                  [name](const auto& entry) { return entry.first == name; });
    if (attribute != attributes.end())
    {
        text = std::move(attribute->second);
        attributes.erase(attribute);
        return Take::Found;
    }
    uint32_t emptiesSeen = 0;
    for (auto it = m_current.values.begin(); it != m_current.values.end(); ++it)
    {
        ValueElement& element = **it;
        if (element.name != name)
            continue;
        if (element.content.empty())
        {
            // An element without content stays (the hook hears of it as unread); an array read
            // passes over the ones it has already met.
            if (emptiesSeen++ < skipEmpty)
                continue;
            if (m_pHook != nullptr)
                m_pHook->OnMissingField(m_current.object, name);
            return Take::Empty;
        }
        text = std::move(element.content);
        m_current.values.erase(it);
        return Take::Found;
    }
    if (m_pHook != nullptr)
        m_pHook->OnMissingField(m_current.object, name);
    return Take::Missing;
}

// Shared loop of the typed readers. A missing or empty value leaves its slot untouched, so
// defaults the caller set beforehand survive and the answer is still S_OK. A store that fails does
// not stop the loop: the remaining values are still taken, and the first failure is answered.
template <class Store> HRESULT XXmlObjectIn::ReadEach(uint32_t count, const char* name, Store&& store)
{
    HRESULT result = S_OK;
    uint32_t emptiesMet = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        std::string text;
        // With elements holding "1", nothing and "3", slot 0 takes "1"; slot 1 meets the empty
        // element and raises emptiesMet to 1; slot 2 passes over it and takes "3". Without the
        // counter slot 2 would meet the same empty element again.
        const Take taken = TakeValue(name, text, emptiesMet);
        if (taken == Take::Empty)
            ++emptiesMet;
        if (taken != Take::Found)
            continue;
        const HRESULT hr = store(i, text);
        if (FAILED(hr) && SUCCEEDED(result))
            result = hr;
    }
    return result;
}

namespace
{
// The integer readers: the text as atoi reads it, truncated to the destination's width.
template <class T> HRESULT StoreInteger(T* values, uint32_t i, const std::string& text)
{
    // With a null destination the text is still consumed and so not reported as unread. "300" read
    // into a uint8_t stores 300 - 256 = 44.
    if (values != nullptr)
        values[i] = static_cast<T>(XXmlParseSigned(text.c_str()));
    return S_OK;
}
} // namespace

HRESULT XXmlObjectIn::ReadBools(bool* values, uint32_t count, const char* name)
{
    return ReadEach(count, name,
                    [values](uint32_t i, const std::string& text)
                    {
                        // Only the exact words count; "1" or "True" leaves the slot as it was.
                        if (values != nullptr && text == "true")
                            values[i] = true;
                        else if (values != nullptr && text == "false")
                            values[i] = false;
                        return S_OK;
                    });
}

HRESULT XXmlObjectIn::ReadInt8s(int8_t* values, uint32_t count, const char* name)
{
    return ReadEach(count, name,
                    [values](uint32_t i, const std::string& t) { return StoreInteger(values, i, t); });
}

HRESULT XXmlObjectIn::ReadUint8s(uint8_t* values, uint32_t count, const char* name)
{
    return ReadEach(count, name,
                    [values](uint32_t i, const std::string& t) { return StoreInteger(values, i, t); });
}

HRESULT XXmlObjectIn::ReadInt16s(int16_t* values, uint32_t count, const char* name)
{
    return ReadEach(count, name,
                    [values](uint32_t i, const std::string& t) { return StoreInteger(values, i, t); });
}

HRESULT XXmlObjectIn::ReadUint16s(uint16_t* values, uint32_t count, const char* name)
{
    return ReadEach(count, name,
                    [values](uint32_t i, const std::string& t) { return StoreInteger(values, i, t); });
}

HRESULT XXmlObjectIn::ReadInt32s(int32_t* values, uint32_t count, const char* name)
{
    return ReadEach(count, name,
                    [values](uint32_t i, const std::string& t) { return StoreInteger(values, i, t); });
}

HRESULT XXmlObjectIn::ReadUint32s(uint32_t* values, uint32_t count, const char* name)
{
    return ReadEach(count, name,
                    [values](uint32_t i, const std::string& t) { return StoreInteger(values, i, t); });
}

HRESULT XXmlObjectIn::ReadInt64s(int64_t* values, uint32_t count, const char* name)
{
    return ReadEach(count, name,
                    [values](uint32_t i, const std::string& t) { return StoreInteger(values, i, t); });
}

HRESULT XXmlObjectIn::ReadUint64s(uint64_t* values, uint32_t count, const char* name)
{
    return ReadEach(count, name,
                    [values](uint32_t i, const std::string& text)
                    {
                        // Values from 9223372036854775808 up do not fit a signed 64-bit number, so
                        // this reader needs the unsigned parser.
                        if (values != nullptr)
                            values[i] = XXmlParseUnsigned(text.c_str());
                        return S_OK;
                    });
}

HRESULT XXmlObjectIn::ReadFloat32s(float* values, uint32_t count, const char* name)
{
    return ReadEach(count, name,
                    [values](uint32_t i, const std::string& text)
                    {
                        // atof gives 0 for text that is no number, so such text overwrites the
                        // default, while a missing value leaves it.
                        if (values != nullptr)
                            values[i] = static_cast<float>(std::atof(text.c_str()));
                        return S_OK;
                    });
}

HRESULT XXmlObjectIn::ReadFloat64s(double* values, uint32_t count, const char* name)
{
    return ReadEach(count, name,
                    [values](uint32_t i, const std::string& text)
                    {
                        if (values != nullptr)
                            values[i] = std::atof(text.c_str());
                        return S_OK;
                    });
}

HRESULT XXmlObjectIn::ReadStrings(XString* values, uint32_t count, const char* name)
{
    return ReadEach(count, name,
                    [values](uint32_t i, const std::string& text)
                    {
                        // A string stored as a data block has been decoded by now, so both forms
                        // arrive alike. The assignment is given no length, so the string ends at
                        // the first zero byte.
                        if (values != nullptr)
                            values[i] = text.c_str();
                        return S_OK;
                    });
}

HRESULT XXmlObjectIn::ReadGuids(GUID* values, uint32_t count, const char* name)
{
    return ReadEach(count, name,
                    [values](uint32_t i, const std::string& text)
                    {
                        // This is the one store in the typed readers that can fail: text that does
                        // not parse as a GUID answers E_FAIL and leaves its slot untouched.
                        GUID parsed;
                        if (!XXmlParseGuid(text.c_str(), static_cast<uint32_t>(text.size()), parsed))
                            return E_FAIL;
                        if (values != nullptr)
                            values[i] = parsed;
                        return S_OK;
                    });
}

HRESULT XXmlObjectIn::ReadEnums(uint32_t* values, uint32_t count, const char* const* items, const char* name)
{
    return ReadEach(count, name,
                    [values, items](uint32_t i, const std::string& text)
                    {
                        uint32_t index = 0;
                        // Text that is not found in items leaves the slot untouched and is no
                        // error.
                        if (values != nullptr && XXmlFindEnum(text.c_str(), items, index))
                            values[i] = index;
                        return S_OK;
                    });
}

// The single-value readers are the array readers with a count of 1, so an absent field leaves
// *value as the caller set it and answers S_OK.
HRESULT XXmlObjectIn::ReadBool(bool* value, const char* name)
{
    return ReadBools(value, 1, name);
}

HRESULT XXmlObjectIn::ReadInt8(int8_t* value, const char* name)
{
    return ReadInt8s(value, 1, name);
}

HRESULT XXmlObjectIn::ReadUint8(uint8_t* value, const char* name)
{
    return ReadUint8s(value, 1, name);
}

HRESULT XXmlObjectIn::ReadInt16(int16_t* value, const char* name)
{
    return ReadInt16s(value, 1, name);
}

HRESULT XXmlObjectIn::ReadUint16(uint16_t* value, const char* name)
{
    return ReadUint16s(value, 1, name);
}

HRESULT XXmlObjectIn::ReadInt32(int32_t* value, const char* name)
{
    return ReadInt32s(value, 1, name);
}

HRESULT XXmlObjectIn::ReadUint32(uint32_t* value, const char* name)
{
    return ReadUint32s(value, 1, name);
}

HRESULT XXmlObjectIn::ReadInt64(int64_t* value, const char* name)
{
    return ReadInt64s(value, 1, name);
}

HRESULT XXmlObjectIn::ReadUint64(uint64_t* value, const char* name)
{
    return ReadUint64s(value, 1, name);
}

HRESULT XXmlObjectIn::ReadFloat32(float* value, const char* name)
{
    return ReadFloat32s(value, 1, name);
}

HRESULT XXmlObjectIn::ReadFloat64(double* value, const char* name)
{
    return ReadFloat64s(value, 1, name);
}

HRESULT XXmlObjectIn::ReadString(XString* value, const char* name)
{
    return ReadStrings(value, 1, name);
}

HRESULT XXmlObjectIn::ReadGuid(GUID* value, const char* name)
{
    return ReadGuids(value, 1, name);
}

HRESULT XXmlObjectIn::ReadEnum(uint32_t* value, const char* const* items, const char* name)
{
    return ReadEnums(value, 1, items, name);
}

// ---- data blocks, tags, counts --------------------------------------------------------------

HRESULT XXmlObjectIn::ReadData(void* bytes, uint32_t length, const char* name)
{
    // Unlike in the typed readers, a missing block is a failure here, and bytes is then left
    // untouched. The search covers child elements alone, not attributes or an open group.
    auto found = FindValue(name != nullptr ? name : "");
    if (found == m_current.values.end())
    {
        if (m_pHook != nullptr)
            m_pHook->OnMissingField(m_current.object, name);
        return E_FAIL;
    }
    const std::string& content = (*found)->content;
    // Too little data still fills the buffer: 3 bytes for a length of 8 are copied, followed by 5
    // zeros, and E_FAIL is answered. Extra data is dropped without an error. The element is
    // consumed either way.
    const bool isShort = content.size() < length;
    if (bytes != nullptr)
    {
        const size_t copied = isShort ? content.size() : length;
        std::memcpy(bytes, content.data(), copied);
        std::memset(static_cast<uint8_t*>(bytes) + copied, 0, length - copied);
    }
    m_current.values.erase(found);
    return isShort ? E_FAIL : S_OK;
}

HRESULT XXmlObjectIn::ExpectTag(const void*, uint32_t, const char*)
{
    return S_OK;
}

// Tells how many values the child elements of a name hold and removes nothing, so an array can be
// sized before it is read. Three plain elements count 3, a data block of 12 bytes counts 12, and a
// string stored as a block counts 1. Empty plain elements count too, since ReadEach gives each of
// them a slot.
HRESULT XXmlObjectIn::ReadCount(uint32_t* count, const char* name)
{
    if (count == nullptr)
        return E_POINTER;
    const std::string wanted = name != nullptr ? name : "";
    uint32_t total = 0;
    for (const auto& element : m_current.values)
    {
        if (element->name == wanted)
            total += element->isDecoded && !IsStringBlock(*element)
                         ? static_cast<uint32_t>(element->content.size())
                         : 1;
    }
    *count = total;
    return S_OK;
}
