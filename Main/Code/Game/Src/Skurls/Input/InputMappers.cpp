// The three mapper kinds of InputBinder.h. An empty member (a Get without a source, a Map or
// Xor member that was missing) reads 0 and contributes no source, change or control name.
#include <algorithm>
#include <cmath>

#include "HuxScript/Token.h"
#include "Skurls/Input/InputBinder.h"
#include "Skurls/Input/InputSource.h"

namespace
{
HuxPtr<HuxScript::Datum> NewMapperDatum(const char* kind)
{
    HuxPtr<HuxScript::Datum> datum(HuxScript::Datum::Create());
    datum->SetValue(kind);
    return datum;
}

// A member's datum under its own name; a valueless one for an absent member.
void AddMember(HuxScript::Datum* parent, const char* name, const InputMapper* member)
{
    HuxPtr<HuxScript::Datum> child = member != nullptr ? member->Save() : HuxPtr<HuxScript::Datum>(HuxScript::Datum::Create());
    child->SetName(name);
    parent->AddChild(child);
}

void AddBound(HuxScript::Datum* parent, const char* name, float value)
{
    HuxScript::Token text;
    text.PrintF(HuxScript::kToken_Real, "%f", static_cast<double>(value));
    parent->AddChild(name, text);
}

float ValueOf(const InputMapper* mapper)
{
    return mapper != nullptr ? mapper->GetValue() : 0.0f;
}

// The values an empty member stands for in a combined change: it changes nothing.
struct ConnectionChange
{
    bool connected = true;
    bool reassigned = false;
    int32_t argument = -1;
    bool pending = false;

    void Poll(InputMapper* mapper)
    {
        if (mapper != nullptr)
            pending = mapper->PollConnectionChange(&connected, &reassigned, &argument);
    }
};
} // namespace

// ---- Get ------------------------------------------------------------------------------------

InputMapGet::InputMapGet(InputSource* source, uint32_t control) : m_pSource(source), m_control(control) {}

InputMapGet::InputMapGet(InputSource* source, const char* control)
    : m_pSource(source), m_control(kInputControl_None)
{
    uint32_t index = 0;
    if (source != nullptr && SUCCEEDED(source->FindControlIndex(control, &index)))
        m_control = index;
}

float InputMapGet::GetValue() const
{
    return m_pSource ? m_pSource->GetValue(m_control) : 0.0f;
}

void InputMapGet::CollectSources(InputSourceList* list) const
{
    if (m_pSource && std::find(list->begin(), list->end(), m_pSource) == list->end())
        list->push_back(m_pSource);
}

HuxPtr<HuxScript::Datum> InputMapGet::Save() const
{
    HuxPtr<HuxScript::Datum> datum = NewMapperDatum("Get");
    const bool bound = static_cast<bool>(m_pSource);
    const XString source = bound ? m_pSource->GetName() : XString();
    const InputDevice* device = bound ? m_pSource->GetDevice() : nullptr;
    datum->AddChild("Source", static_cast<const char*>(source));
    datum->AddChild("Action", device != nullptr ? device->GetControlName(m_control) : "");
    return datum;
}

void InputMapGet::ReplaceSource(InputSource* source)
{
    if (source != nullptr && m_pSource && source->GetDevice() == m_pSource->GetDevice() &&
        m_pSource != source)
    {
        m_pSource = source;
        InputBinder::NoteSourcesChanged();
    }
}

bool InputMapGet::PollConnectionChange(bool* connected, bool* reassigned, int32_t* argument)
{
    return m_pSource && m_pSource->TakeConnectionChange(connected, reassigned, argument);
}

void InputMapGet::CollectControlNames(const InputSource* source, std::vector<XString>* list) const
{
    if (m_pSource && m_pSource.Get() == source && m_pSource->GetDevice() != nullptr)
        list->push_back(XString(m_pSource->GetDevice()->GetControlName(m_control)));
}

// ---- Map ------------------------------------------------------------------------------------

InputMapMap::InputMapMap(InputMapper* inner, float iMin, float iMax, float oMin, float oMax)
    : m_pInner(inner), m_iMin(iMin), m_iMax(iMax), m_oMin(oMin), m_oMax(oMax)
{
}

float InputMapMap::GetValue() const
{
    const float v = ValueOf(m_pInner);
    if (v < m_iMin)
        return m_oMin;
    if (v > m_iMax)
        return m_oMax;
    // An input range of one point: what is not beyond it is at its start.
    if (m_iMax == m_iMin)
        return m_oMin;
    const float span = m_iMax - m_iMin;
    const float scaled = (v - m_iMin) * (m_oMax - m_oMin);
    if (std::isfinite(span) && std::isfinite(scaled))
        return m_oMin + scaled / span;
    // Bounds near the float limits (save data may hold any finite number) overflow a float's
    // span; the line is then drawn in double, which holds them, and lands back on the output
    // range. A NaN input stays NaN either way.
    const double line = (static_cast<double>(v) - m_iMin) * (static_cast<double>(m_oMax) - m_oMin) /
                        (static_cast<double>(m_iMax) - m_iMin);
    return static_cast<float>(m_oMin + line);
}

void InputMapMap::CollectSources(InputSourceList* list) const
{
    if (m_pInner)
        m_pInner->CollectSources(list);
}

HuxPtr<HuxScript::Datum> InputMapMap::Save() const
{
    // The remap screens address the children by position: the bounds, then the inner mapper.
    HuxPtr<HuxScript::Datum> datum = NewMapperDatum("Map");
    AddBound(datum, "Imin", m_iMin);
    AddBound(datum, "Imax", m_iMax);
    AddBound(datum, "Omin", m_oMin);
    AddBound(datum, "Omax", m_oMax);
    AddMember(datum, "Mapper", m_pInner);
    return datum;
}

void InputMapMap::ReplaceSource(InputSource* source)
{
    if (m_pInner)
        m_pInner->ReplaceSource(source);
}

bool InputMapMap::PollConnectionChange(bool* connected, bool* reassigned, int32_t* argument)
{
    return m_pInner && m_pInner->PollConnectionChange(connected, reassigned, argument);
}

void InputMapMap::CollectControlNames(const InputSource* source, std::vector<XString>* list) const
{
    if (m_pInner)
        m_pInner->CollectControlNames(source, list);
}

// ---- Xor ------------------------------------------------------------------------------------

InputMapXor::InputMapXor(InputMapper* a, InputMapper* b) : m_pA(a), m_pB(b) {}

float InputMapXor::GetValue() const
{
    // Both are read, A first, whatever A gives.
    const float a = ValueOf(m_pA);
    const float b = ValueOf(m_pB);
    if (a == 0.0f)
        return b;
    if (b == 0.0f)
        return a;
    return 0.0f;
}

void InputMapXor::CollectSources(InputSourceList* list) const
{
    if (m_pA)
        m_pA->CollectSources(list);
    if (m_pB)
        m_pB->CollectSources(list);
}

HuxPtr<HuxScript::Datum> InputMapXor::Save() const
{
    HuxPtr<HuxScript::Datum> datum = NewMapperDatum("Xor");
    AddMember(datum, "MapperA", m_pA);
    AddMember(datum, "MapperB", m_pB);
    return datum;
}

void InputMapXor::ReplaceSource(InputSource* source)
{
    if (m_pA)
        m_pA->ReplaceSource(source);
    if (m_pB)
        m_pB->ReplaceSource(source);
}

bool InputMapXor::PollConnectionChange(bool* connected, bool* reassigned, int32_t* argument)
{
    ConnectionChange a;
    ConnectionChange b;
    a.Poll(m_pA);
    b.Poll(m_pB);
    *connected = a.connected && b.connected;
    *reassigned = a.reassigned || b.reassigned;
    *argument = a.argument != -1 ? a.argument : b.argument;
    return a.pending || b.pending;
}

void InputMapXor::CollectControlNames(const InputSource* source, std::vector<XString>* list) const
{
    if (m_pA)
        m_pA->CollectControlNames(source, list);
    if (m_pB)
        m_pB->CollectControlNames(source, list);
}
