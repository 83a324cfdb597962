// Shared fixture of the datum tests: the datum system started for each test, the error
// record cleared, and text parsed from a string.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumError.h"

class DatumTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        HuxScript::InitialiseDatums();
        HuxScript::ClearErrors();
    }
    void TearDown() override
    {
        HuxScript::ClearErrors();
        HuxScript::ShutdownDatums();
    }

    static HuxPtr<HuxScript::Datum> Parse(const std::string& text, const char* source = "test")
    {
        return HuxScript::Datum::Load(source, text.data(), text.data() + text.size());
    }

    static std::string Error(uint32_t index) { return std::string(HuxScript::GetError(index)); }
    static uint32_t ErrorCount() { return HuxScript::GetErrorCount(); }
};

#include "XBase/XMemoryStream.h"
#include "XBase/XTextStream.h"

// The text the writer gives a datum.
inline std::string SaveToText(const HuxScript::Datum* datum, uint32_t depth = 0,
                              HuxScript::Datum::SaveCallback callback = nullptr)
{
    HuxPtr<XMemoryStream> sink(XMemoryStream::Create());
    XTextStream text(sink);
    datum->Save(text, depth, callback);
    return std::string(reinterpret_cast<const char*>(sink->GetData()), sink->GetSize());
}
