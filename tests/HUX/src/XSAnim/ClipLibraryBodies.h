// Clip-library bodies written by hand: a library's older full form, or damaged ones, stored
// under the library's own class, so an archive reader makes a real XAnimClipLibrary and hands
// it the body. Shared by the tests and the fuzz seed writer.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "XBase/HuxObject.h"
#include "XBase/HuxPtr.h"
#include "XBase/IXObjectOutputStream.h"
#include "XSAnim/IXAnimClipLibrary.h"

namespace AnimTest
{
// A body written by a function, stored under the XAnimClipLibrary class.
class RawBody final : public HuxObject<IXSerializable, HUX::OnHeap>
{
public:
    typedef std::function<void(IXObjectOutputStream*)> Writer;
    static HuxPtr<RawBody> Make(Writer writer);

    HuxClass* GetClass() override;
    HRESULT Write(IXObjectOutputStream* stream) override;
    HRESULT Read(IXObjectInputStream*) override { return E_NOTIMPL; }

    HUX_BEGIN_INTERFACE_TABLE(RawBody)
    HUX_INTERFACE_ENTRY(IXSerializable)
    HUX_INTERFACE_ENTRY_AS(IID_IXTypedObject, IXSerializable)
    HUX_END_INTERFACE_TABLE()

private:
    explicit RawBody(Writer writer) : m_writer(std::move(writer)) {}
    Writer m_writer;
};

// The older full body: every clip has one channel per binding, in binding order.
struct LegacyChannel
{
    bool mustContribute = true;
    bool isLinear = false;
    bool isStatic = false;
    bool isWeighted = false;
    uint32_t postInfinity = kInfinityConstant;
    uint32_t preInfinity = kInfinityConstant;
    std::vector<XAnimKey> keys;
};
struct LegacyClip
{
    const char* name;
    float duration;
    std::vector<LegacyChannel> channels;
};
struct LegacyLibrary
{
    const char* name;
    std::vector<XAnimBindingRecord> bindings;
    std::vector<LegacyClip> clips;
};
void WriteLegacyBody(IXObjectOutputStream* out, const LegacyLibrary& library);
// One binding's values in stored order.
void WriteBinding(IXObjectOutputStream* out, const XAnimBindingRecord& binding);
// A key's six floats in stored order (tangents, then time and value).
void WriteKey(IXObjectOutputStream* out, const XAnimKey& key);

} // namespace AnimTest
