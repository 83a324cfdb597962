// What the match-description fuzz targets share: g_Ms brought back to its defaults before each
// input (so an input reads the same whatever came before it), and the checks after a load: the
// record saves and reads back in both forms, and a binary save of what was read is the same
// after another read.
#pragma once

#include <cstdint>
#include <string>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumError.h"
#include "Skurls/Match/MatchSpec.h"
#include "XBase/HuxPtr.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"

namespace Fuzz
{
inline void StartMatchDescription()
{
    static const bool started = (HuxScript::InitialiseDatums(), true);
    (void)started;
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

inline std::string SaveMatchBinary()
{
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    StreamWriter writer;
    writer.Attach(stream, 0);
    if (FAILED(MatchSpec::SaveBinary(writer)))
        __builtin_trap(); // a record that loaded holds counts its writer can keep
    return std::string(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
}

inline HRESULT LoadMatchBinary(const uint8_t* data, size_t size)
{
    HuxPtr<XMemoryStream> stream = XMemoryStream::CreateCopy(data, static_cast<uint32_t>(size));
    StreamReader reader;
    if (FAILED(reader.Attach(stream)))
        return E_FAIL;
    return MatchSpec::LoadBinary(reader);
}

inline void CheckMatchDescription()
{
    const std::string first = SaveMatchBinary();
    if (FAILED(LoadMatchBinary(reinterpret_cast<const uint8_t*>(first.data()), first.size())))
        __builtin_trap();
    if (SaveMatchBinary() != first)
        __builtin_trap();

    const XString text = MatchSpec::SaveToText();
    HuxPtr<HuxScript::Datum> tree =
        HuxScript::Datum::Load("fuzz", text, static_cast<const char*>(text) + text.GetLength());
    if (!tree || FAILED(MatchSpec::LoadFromDatum(tree)))
        __builtin_trap();
    MatchSpec::Validate();
    HuxScript::ClearErrors();
}
} // namespace Fuzz
