// The description as a datum tree: one datum per member named by its key and valued by its type
// name, arrays as "List" with "Count" and "[0]" to "[capacity - 1]", and a "Value" on every
// written leaf; validation from the initialisers; the text form a replay file carries.
#include <cstdio>
#include <cstring>
#include <unordered_map>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Match/MatchSpec.h"
#include "Skurls/Match/MatchWalkContext.h"
#include "Skurls/App/SkurlsModule.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XTextStream.h"

using HuxScript::Datum;
using HuxScript::Token;

namespace
{
// Returns the new child rather than the field's datum, so that colours and vectors can hang their
// channels or axes under "Value".
Datum* AddValue(Datum* datum, const Token& value)
{
    return datum->AddChild("Value", value);
}

Token Unsigned(uint32_t value)
{
    return HuxScript::MakeNumberToken(value);
}

// "%f": the six decimals the form keeps.
Token Real(float value)
{
    Token token;
    // Fixed notation, so a magnitude below 0.0000005 is written as 0.000000 and reads back as
    // zero.
    token.PrintF(HuxScript::kToken_Real, "%f", static_cast<double>(value));
    return token;
}

template <class T> T Load(const void* field)
{
    // Copied out with memcpy because the field arrives as an untyped pointer, and reading it
    // through a cast could break the alignment or aliasing rules.
    T value;
    std::memcpy(&value, field, sizeof(T));
    return value;
}

// A value converted into a scratch copy first, so that a failed conversion leaves the field.
template <class T> HRESULT Convert(const Datum* datum, void* field)
{
    T value{};
    const HRESULT hr = HuxScript::ToNumber(datum, &value);
    if (SUCCEEDED(hr))
        std::memcpy(field, &value, sizeof(T));
    return hr;
}

// An initialiser converted once: the tables' initialisers never change, so each entry's text
// is parsed and converted on its first repair only.
struct RepairValue
{
    HRESULT status = E_FAIL;
    // Sixteen bytes hold the widest plain values, a GUID or four floats. Strings are kept in text
    // instead, because an XString is assigned and not copied as bytes.
    uint8_t bytes[16] = {};
    XString text;
};
// Keyed by the address of the table entry, not by the initialiser text: two fields that both use
// "value = 0;" may differ in type, so each keeps its own converted bytes.
std::unordered_map<const MatchFieldDesc*, RepairValue> g_repairValues;

// The errors datum's child along a field's path: every key level, and "[i]" where the level is
// inside an element.
Datum* ErrorChild(Datum* parent, const char* name)
{
    // An existing child is reused, so that two failed fields of one record end up under the same
    // parent instead of under two of the same name.
    Datum* child = parent->FindNext(name, nullptr);
    return child != nullptr ? child : parent->AddChild(name, Token());
}

// Walks the levels from the outermost to the current field. A level keyed Teams with index 2,
// followed by one keyed ColourIndex, puts the message at Teams, then "[2]", then ColourIndex. With
// no errors datum attached the message is dropped.
void RecordRepairError(const char* error)
{
    MatchWalkContext& walk = g_MatchWalk;
    Datum* node = walk.errors;
    if (node == nullptr)
        return;
    for (uint32_t i = 0; i < walk.depth; ++i)
    {
        const MatchWalkLevel& level = walk.levels[i];
        node = ErrorChild(node, level.key);
        if (level.index >= 0)
        {
            // The longest index of an element, 2147483647, takes twelve characters with its
            // brackets and one for the terminator, so sixteen are enough.
            char name[16];
            std::snprintf(name, sizeof(name), "[%d]", static_cast<int>(level.index));
            node = ErrorChild(node, name);
        }
    }
    node->SetValue(error);
}
} // namespace

// Writes the field at the top of the walk into the innermost datum. A field that was never written
// gets no "Value", which LoadField in turn skips, so being unwritten survives a save and a load.
void MatchSpec::SaveField(void* field)
{
    MatchWalkContext& walk = g_MatchWalk;
    const unsigned char* state = FindState(field);
    if (walk.datumDepth == 0 || state == nullptr || (*state & kField_Written) == 0)
        return;
    Datum* datum = walk.datums[walk.datumDepth - 1];
    const MatchWalkLevel& level = walk.Top();
    switch (level.valueType)
    {
    case kMatchValue_Bool:
        AddValue(datum,
                 Token(HuxScript::kToken_Identifier, *static_cast<const bool*>(field) ? "true" : "false"));
        break;
    case kMatchValue_U8:
        AddValue(datum, Unsigned(Load<uint8_t>(field)));
        break;
    case kMatchValue_U16:
        AddValue(datum, Unsigned(Load<uint16_t>(field)));
        break;
    case kMatchValue_U32:
    case kMatchValue_Size:
        AddValue(datum, Unsigned(Load<uint32_t>(field)));
        break;
    // The signed widths are widened to int32 first, so that an int8 of -1 is written as -1 and not
    // as 255.
    case kMatchValue_I8:
        AddValue(datum, HuxScript::MakeNumberToken(static_cast<int32_t>(Load<int8_t>(field))));
        break;
    case kMatchValue_I16:
        AddValue(datum, HuxScript::MakeNumberToken(static_cast<int32_t>(Load<int16_t>(field))));
        break;
    case kMatchValue_I32:
        AddValue(datum, HuxScript::MakeNumberToken(Load<int32_t>(field)));
        break;
    case kMatchValue_F32:
        AddValue(datum, Real(Load<float>(field)));
        break;
    case kMatchValue_String:
    {
        const XString& text = *static_cast<const XString*>(field);
        AddValue(datum, Token(HuxScript::kToken_String, text, text.GetLength()));
        break;
    }
    case kMatchValue_Guid:
    {
        const GUID id = Load<GUID>(field);
        Token token;
        // The last eight bytes run together without the hyphen of the usual GUID text. The GUID
        // initialisers in the match table are spelled the same way, with a final group of sixteen
        // digits.
        token.PrintF(HuxScript::kToken_String, "{%.8X-%.4X-%.4X-%.2X%.2X%.2X%.2X%.2X%.2X%.2X%.2X}", id.Data1,
                     id.Data2, id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4],
                     id.Data4[5], id.Data4[6], id.Data4[7]);
        AddValue(datum, token);
        break;
    }
    case kMatchValue_Colour4:
    case kMatchValue_Colour3:
    {
        static const char* const kChannels[] = {"Red", "Green", "Blue", "Alpha"};
        const uint8_t* bytes = static_cast<const uint8_t*>(field);
        // The "Value" of a colour is itself empty; the numbers sit in its named children.
        Datum* value = AddValue(datum, Token());
        const uint32_t channels = level.valueType == kMatchValue_Colour4 ? 4 : 3;
        for (uint32_t i = 0; i < channels; ++i)
            value->AddChild(kChannels[i], Unsigned(bytes[i]));
        break;
    }
    case kMatchValue_Vector2:
    case kMatchValue_Vector3:
    case kMatchValue_Vector4:
    {
        static const char* const kAxes[] = {"X", "Y", "Z", "W"};
        // Relies on the three vector value types being consecutive: kMatchValue_Vector3 is one
        // past kMatchValue_Vector2, which gives 2 + 1 = 3 axes. ParseField counts the same way.
        const uint32_t axes = 2u + (level.valueType - kMatchValue_Vector2);
        Datum* value = AddValue(datum, Token());
        for (uint32_t i = 0; i < axes; ++i)
            value->AddChild(kAxes[i], Real(Load<float>(static_cast<const float*>(field) + i)));
        break;
    }
    default:
    {
        // An enumeration, by its width.
        Token token;
        // The digits follow the width, so a value of 2 is 0x00000002 in four bytes and 0x02 in
        // one. Another width writes a failure text in place of a number.
        if (level.size == 4)
            token.PrintF(HuxScript::kToken_Unsigned, "0x%.8X", Load<uint32_t>(field));
        else if (level.size == 2)
            token.PrintF(HuxScript::kToken_Unsigned, "0x%.4X", static_cast<uint32_t>(Load<uint16_t>(field)));
        else if (level.size == 1)
            token.PrintF(HuxScript::kToken_Unsigned, "0x%.2X", static_cast<uint32_t>(Load<uint8_t>(field)));
        else
            token = Token(HuxScript::kToken_String, "*** FAILURE *** : unknown type");
        AddValue(datum, token);
        break;
    }
    }
}

// Converts a datum into the field at the top of the walk, for both LoadField, which passes the
// "Value" child, and DebugRepair, which passes a parsed initialiser. A failed conversion leaves
// the field untouched. The written flag is left to the callers, which set it under different
// conditions.
HRESULT MatchSpec::ParseField(const Datum* datum, void* field)
{
    MatchWalkContext& walk = g_MatchWalk;
    const MatchWalkLevel& level = walk.Top();
    switch (level.valueType)
    {
    case kMatchValue_Bool:
    {
        bool value = false;
        const HRESULT hr = HuxScript::ToBool(datum, &value);
        if (SUCCEEDED(hr))
            *static_cast<bool*>(field) = value;
        return hr;
    }
    case kMatchValue_U8:
        return Convert<uint8_t>(datum, field);
    case kMatchValue_U16:
        return Convert<uint16_t>(datum, field);
    case kMatchValue_U32:
        return Convert<uint32_t>(datum, field);
    case kMatchValue_I8:
        return Convert<int8_t>(datum, field);
    case kMatchValue_I16:
        return Convert<int16_t>(datum, field);
    case kMatchValue_I32:
        return Convert<int32_t>(datum, field);
    case kMatchValue_F32:
        return Convert<float>(datum, field);
    case kMatchValue_Size:
    {
        uint32_t count = 0;
        HRESULT hr = HuxScript::ToNumber(datum, &count);
        if (FAILED(hr))
            return hr;
        // Replays and world files carry the count: one above the array's capacity is refused
        // as a value that does not convert, and the load reports it.
        const MatchWalkLevel* array = walk.depth >= 2 ? &walk.levels[walk.depth - 2] : nullptr;
        // The count's own level is on top, so the array is the level below it. With a capacity of
        // 4, a count of 4 is stored and 5 is refused, leaving the old count. A capacity of 0 means
        // no limit is known here.
        if (array != nullptr && array->capacity != 0 && count > array->capacity)
        {
            GameLogError("match description: %s count %u is above the capacity %u; the count stays %u",
                         array->key, count, array->capacity, Load<uint32_t>(field));
            // LoadField drops the result of this method, so the refusal travels to LoadFromDatum
            // in this flag.
            walk.countRefused = true;
            return E_FAIL;
        }
        std::memcpy(field, &count, sizeof(count));
        return hr;
    }
    case kMatchValue_String:
    {
        XString text;
        const HRESULT hr = HuxScript::ToString(datum, &text);
        if (SUCCEEDED(hr))
            *static_cast<XString*>(field) = text;
        return hr;
    }
    case kMatchValue_Guid:
    {
        GUID id = {};
        const HRESULT hr = HuxScript::ToGuid(datum, &id);
        if (SUCCEEDED(hr))
            std::memcpy(field, &id, sizeof(id));
        return hr;
    }
    case kMatchValue_Colour4:
    {
        XColor4ub colour = {};
        const HRESULT hr = HuxScript::ToColour(datum, &colour);
        if (SUCCEEDED(hr))
            std::memcpy(field, &colour, sizeof(colour));
        return hr;
    }
    case kMatchValue_Colour3:
    {
        XColor3ub colour = {};
        const HRESULT hr = HuxScript::ToColour(datum, &colour);
        if (SUCCEEDED(hr))
            std::memcpy(field, &colour, sizeof(colour));
        return hr;
    }
    case kMatchValue_Vector2:
    case kMatchValue_Vector3:
    case kMatchValue_Vector4:
    {
        float axes[4] = {};
        // Only the axes of the type are copied back, 8 bytes for two of them, so nothing past a
        // short vector is overwritten.
        const uint32_t count = 2u + (level.valueType - kMatchValue_Vector2);
        const HRESULT hr = HuxScript::ToVector(datum, axes, count);
        if (SUCCEEDED(hr))
            std::memcpy(field, axes, count * sizeof(float));
        return hr;
    }
    default:
        // An enumeration, by its width.
        if (level.size == 1)
            return Convert<uint8_t>(datum, field);
        if (level.size == 2)
            return Convert<uint16_t>(datum, field);
        if (level.size == 4)
            return Convert<uint32_t>(datum, field);
        return E_FAIL;
    }
}

void MatchSpec::LoadField(void* field)
{
    MatchWalkContext& walk = g_MatchWalk;
    if (walk.datumDepth == 0)
        return;
    // A datum without a "Value" leaves the field both unchanged and unmarked, so it still counts
    // as unwritten.
    const Datum* value = walk.datums[walk.datumDepth - 1]->FindNext("Value", nullptr);
    if (value == nullptr)
        return;
    // Written even when the value does not convert, so that validation keeps the field as it is.
    if (unsigned char* state = FindState(field))
        *state |= kField_Written;
    ParseField(value, field);
}

// Gives the current field the value of its table initialiser, from the cache when the entry has
// been converted before and by parsing the text otherwise. Failures go into the errors datum under
// the field's path, and the field then stays unwritten.
void MatchSpec::DebugRepair(void* field)
{
    const MatchWalkLevel& level = g_MatchWalk.Top();
    if (level.initialiser == nullptr)
    {
        RecordRepairError("uninitialised");
        return;
    }
    // Starts as a failure, so that an initialiser text that does not parse at all is reported like
    // one that does not convert.
    HRESULT hr = E_FAIL;
    RepairValue* cached = nullptr;
    if (level.desc != nullptr)
    {
        auto found = g_repairValues.find(level.desc);
        if (found != g_repairValues.end())
            cached = &found->second;
    }
    if (cached != nullptr)
    {
        // A failed conversion is cached too: the text is not parsed again, but the error is still
        // recorded for each field that uses the entry.
        hr = cached->status;
        if (SUCCEEDED(hr) && level.valueType == kMatchValue_String)
            *static_cast<XString*>(field) = cached->text;
        else if (SUCCEEDED(hr))
            std::memcpy(field, cached->bytes, level.size);
    }
    else
    {
        const char* text = level.initialiser;
        HuxPtr<Datum> parsed = Datum::Load("MatchSpec::DebugRepair", text, text + std::strlen(text));
        if (parsed)
            hr = ParseField(parsed, field);
        // Levels without a table entry have no key to cache under, and a field wider than the
        // buffer would overrun it; both are parsed again on each repair.
        if (level.desc != nullptr && level.size <= sizeof(RepairValue::bytes))
        {
            RepairValue& value = g_repairValues[level.desc];
            value.status = hr;
            if (SUCCEEDED(hr) && level.valueType == kMatchValue_String)
                value.text = *static_cast<const XString*>(field);
            else if (SUCCEEDED(hr))
                std::memcpy(value.bytes, field, level.size);
        }
    }
    if (FAILED(hr))
    {
        RecordRepairError("invalid initialiser in MatchSpec::DebugRepair");
        return;
    }
    // Set only after a success, so that SaveField then includes the repaired value.
    if (unsigned char* state = FindState(field))
        *state |= kField_Written;
}

HuxPtr<Datum> MatchSpec::SaveToDatum()
{
    // The root is only a holder for the walk to add to. The description becomes its first child
    // and is what the caller receives. The holder is detached before it goes out of scope, so the
    // shared walk context does not keep it.
    HuxPtr<Datum> root = Datum::Create();
    AttachDatum(root);
    SetVisitMode(kVisit_Save);
    WalkAll();
    AttachDatum(nullptr);
    return HuxPtr<Datum>(root->GetChild(0));
}

XString MatchSpec::SaveToText()
{
    HuxPtr<Datum> description = SaveToDatum();
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    if (!stream)
        return XString();
    XTextStream text(stream);
    description->Save(text);
    // The stream's bytes past its size are zero, so its block reads as one terminated text.
    return stream->GetSize() > 0 ? XString(reinterpret_cast<const char*>(stream->GetData())) : XString();
}

HRESULT MatchSpec::LoadFromDatum(Datum* datum)
{
    if (datum == nullptr)
        return E_POINTER;
    if (datum->GetName() != "g_Ms")
    {
        GameLogError("match description: a datum named \"%s\" is no description", datum->GetNameText());
        return E_FAIL;
    }
    MatchWalkContext& walk = g_MatchWalk;
    // Preset to the oldest version, because the conversion's result is not checked and a
    // description may carry no version.
    uint32_t version = kMatchSpecOldestVersion;
    HuxScript::ToNumber(datum, "?m_Match.MatchSpecVersion.Value", &version);
    walk.versionRead = version;
    // Cleared for each load, or a count refused by an earlier one would fail this one as well.
    walk.countRefused = false;

    // Wrapped in a holder to give the walk the shape SaveToDatum builds, with the description as a
    // child of the attached datum.
    HuxPtr<Datum> root = Datum::Create();
    root->AddChild(datum);
    AttachDatum(root);
    SetVisitMode(kVisit_Load);
    WalkAll();
    AttachDatum(nullptr);
    // Has to follow the walk, which reads the zoom texts, and precede the reset of versionRead,
    // which decides whether the upgrade runs.
    UpgradeCameraZoom();
    walk.versionRead = kMatchSpecVersion;
    // A refused count does not stop the walk: the other fields have been loaded by the time E_FAIL
    // is returned.
    return walk.countRefused ? E_FAIL : S_OK;
}

// Returns a datum even when nothing failed; it then has no children. Otherwise its children follow
// the paths that RecordRepairError builds.
HuxPtr<Datum> MatchSpec::Validate()
{
    HuxPtr<Datum> errors = Datum::Create();
    errors->SetName("Errors");
    AttachErrors(errors);
    SetVisitMode(kVisit_Validate);
    WalkAll();
    AttachErrors(nullptr);
    return errors;
}

void MatchSpec::UpgradeCameraZoom()
{
    if (g_MatchWalk.versionRead > kMatchSpecLastTextZoomVersion)
        return;
    Match& match = g_Ms.m_Match;
    BeginInternalWrite();
    // Only the exact text "close" gives 0. Anything else, including "Close" or an empty text,
    // gives 1.
    Write(match.InitialCameraZoom, std::strcmp(match.InitialCameraZoomText, "close") == 0 ? 0u : 1u);
    Write(match.InitialCameraAnimationZoom,
          std::strcmp(match.InitialCameraAnimationZoomText, "close") == 0 ? 0u : 1u);
    EndInternalWrite();
}
