// What the match description's tests share: g_Ms brought to its defaults through the editing
// bracket the program uses, and a saved description's value at a dotted path.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "HuxScript/Datum.h"
#include "Skurls/Match/MatchSpec.h"
#include "XBase/HuxPtr.h"
#include "XBase/StreamReader.h"
#include "XBase/StreamWriter.h"
#include "XBase/XMemoryStream.h"

namespace MatchSpecTesting
{
// The record itself, for reading what the accessors and forms left in it.
inline Match& M()
{
    return g_Ms.m_Match;
}

// Invalidate, reset, begin editing, validate, end editing: every field holds its initialiser.
inline void BuildDefaults()
{
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

// The bracket with the edits in the middle.
template <class Edit> void Build(Edit&& edit)
{
    MatchSpec::Invalidate();
    MatchSpec::Reset();
    MatchSpec::BeginEdit();
    edit();
    MatchSpec::Validate();
    MatchSpec::EndEdit();
}

// Field values as text, for tables of expectations.
inline std::string Text(uint32_t value)
{
    return std::to_string(value);
}
inline std::string Text(int32_t value)
{
    return std::to_string(value);
}
inline std::string Text(uint8_t value)
{
    return std::to_string(value);
}
inline std::string Text(bool value)
{
    return value ? "true" : "false";
}
inline std::string Text(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}
inline std::string Text(const XString& value)
{
    return "\"" + std::string(value) + "\"";
}
inline std::string Text(const XVector2f& value)
{
    return Text(value.x) + "," + Text(value.y);
}
inline std::string Text(const XColor4ub& value)
{
    return Text(value.r) + "," + Text(value.g) + "," + Text(value.b) + "," + Text(value.a);
}
inline std::string Text(const GUID& id)
{
    char text[40];
    std::snprintf(text, sizeof(text), "%08X-%04X-%04X-%02X%02X%02X%02X%02X%02X%02X%02X", id.Data1, id.Data2,
                  id.Data3, id.Data4[0], id.Data4[1], id.Data4[2], id.Data4[3], id.Data4[4], id.Data4[5],
                  id.Data4[6], id.Data4[7]);
    return text;
}

// The value text of a datum's descendant ("m_Match.Teams.[0].ID.Value"); "<missing>" when
// there is none.
inline std::string ValueAt(const HuxScript::Datum* root, const std::string& path)
{
    const HuxScript::Datum* found = root->Find(path.c_str());
    return found != nullptr ? std::string(found->GetValueText() != nullptr ? found->GetValueText() : "")
                            : std::string("<missing>");
}

// The description read from the bytes of a stream, as a level file or the host's match data
// arrive.
inline HRESULT LoadBinary(const std::string& bytes)
{
    HuxPtr<XMemoryStream> stream =
        XMemoryStream::CreateCopy(bytes.data(), static_cast<uint32_t>(bytes.size()));
    StreamReader reader;
    EXPECT_EQ(reader.Attach(stream), S_OK);
    return MatchSpec::LoadBinary(reader);
}

// The description's binary form, in the other byte order when swap is set.
inline std::string SaveBinary(int swap = 0)
{
    HuxPtr<XMemoryStream> stream = XMemoryStream::Create();
    StreamWriter writer;
    writer.Attach(stream, swap);
    EXPECT_EQ(MatchSpec::SaveBinary(writer), S_OK);
    return std::string(reinterpret_cast<const char*>(stream->GetData()), stream->GetSize());
}

class MatchSpecTest : public ::testing::Test
{
protected:
    void SetUp() override { BuildDefaults(); }
    void TearDown() override { BuildDefaults(); }
};
} // namespace MatchSpecTesting
