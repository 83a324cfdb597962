/*
 * Writes archive bodies field by field, so a test decides exactly what the reader of a clip
 * library meets. RawBody reports the library's class but lets a callback supply the body, and the
 * Write functions are building blocks for such callbacks.
 */
#include "HUX/src/XSAnim/ClipLibraryBodies.h"

#include "XSAnim/XAnimClipLibrary.h"

namespace AnimTest
{
HuxPtr<RawBody> RawBody::Make(Writer writer)
{
    return HuxPtr<RawBody>(new RawBody(std::move(writer)));
}

HuxClass* RawBody::GetClass()
{
    return XAnimClipLibrary::GetStaticClass();
}

HRESULT RawBody::Write(IXObjectOutputStream* stream)
{
    // The result is S_OK whatever the callback did, so a stream error does not surface here.
    m_writer(stream);
    return S_OK;
}

void WriteBinding(IXObjectOutputStream* out, const XAnimBindingRecord& binding)
{
    out->WriteUint8(binding.Field, "Field", 0);
    out->WriteUint16(binding.Flags, "Flags", 0);
    out->WriteUint8(binding.SubEntry, "SubEntry", 0);
    out->WriteString(binding.NodePath, "NodePath", 0);
}

void WriteKey(IXObjectOutputStream* out, const XAnimKey& key)
{
    // Tangents go out before time and value, the reverse of the order Key takes them in: Key(2, 5)
    // is written as 1, 0, 1, 0, 2, 5.
    for (float value :
         {key.InTangentX, key.InTangentY, key.OutTangentX, key.OutTangentY, key.Time, key.Value})
        out->WriteFloat32(value, "Key", 0);
}

void WriteLegacyBody(IXObjectOutputStream* out, const LegacyLibrary& library)
{
    out->WriteString(library.name, "Name", 0);
    out->WriteUint32(static_cast<uint32_t>(library.bindings.size()), "BindingCount", 0);
    for (const XAnimBindingRecord& binding : library.bindings)
        WriteBinding(out, binding);
    out->WriteUint32(static_cast<uint32_t>(library.clips.size()), "ClipCount", 0);
    for (const LegacyClip& clip : library.clips)
    {
        out->WriteFloat32(clip.duration, "Duration", 0);
        out->WriteString(clip.name, "Name", 0);
        // No channel count is written, unlike the counts of bindings, clips and keys.
        for (const LegacyChannel& channel : clip.channels)
        {
            for (bool flag : {channel.mustContribute, channel.isLinear, channel.isStatic, channel.isWeighted})
                out->WriteBool(flag, "Flag", 0);
            // The post-infinity value precedes the pre-infinity one; both are 32-bit, so a swap
            // would go unnoticed by size.
            out->WriteUint32(channel.postInfinity, "PostInfinity", 0);
            out->WriteUint32(channel.preInfinity, "PreInfinity", 0);
            out->WriteUint32(static_cast<uint32_t>(channel.keys.size()), "KeyCount", 0);
            for (const XAnimKey& key : channel.keys)
                WriteKey(out, key);
        }
    }
}

} // namespace AnimTest
