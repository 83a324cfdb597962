// Save data for tests that start from a MainData of their own: the tree made when missing, a
// gamer's MainData installed clean from a datum or from text, the main file text read back.
#pragma once

#include <cstring>
#include <vector>

#include "HuxScript/Datum.h"
#include "SaveDataKitScope.h"
#include "Skurls/Profile/SaveData.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XString.h"

namespace SaveDataKit
{
inline void EnsureTree()
{
    HoldDatumSystem();
    if (SaveData::GetCurrentVersion() == nullptr)
        SaveData::Initialise();
}

// Forgets every gamer, the tree and the chain (the module's start-up state).
inline void Reset()
{
    HoldDatumSystem();
    SaveData::Shutdown();
}

// The gamer added when missing, its MainData a copy of the datum, marked clean; a null datum
// removes the gamer.
inline void Install(uint64_t gamerCode, const HuxScript::Datum* mainData)
{
    EnsureTree();
    if (mainData == nullptr)
    {
        SaveData::RemoveGamer(gamerCode);
        return;
    }
    SaveData::AddGamer(gamerCode);
    SaveData::ReplaceMainData(gamerCode, mainData);
    SaveData::MarkSynced(gamerCode, true);
}

// A "MainData = { ... }" text installed as above, or a main file text read through the main
// file reader; E_FAIL (nothing installed) for anything else.
inline HRESULT ReadText(uint64_t gamerCode, const char* text)
{
    if (text == nullptr)
        return E_FAIL;
    HuxPtr<HuxScript::Datum> read = HuxScript::Datum::Load("MainData", text, text + std::strlen(text));
    if (!read)
        return E_FAIL;
    EnsureTree();
    if (std::strcmp(read->GetNameText(), "MainFile") == 0)
    {
        SaveData::AddGamer(gamerCode);
        HuxPtr<XMemoryStream> stream(
            XMemoryStream::CreateCopy(text, static_cast<uint32_t>(std::strlen(text))));
        return SaveData::ReadMainFile(gamerCode, stream.Get());
    }
    const HuxScript::Datum* mainData =
        std::strcmp(read->GetNameText(), "MainData") == 0 ? read.Get() : read->FindNext("MainData", nullptr);
    if (mainData == nullptr)
        return E_FAIL;
    Install(gamerCode, mainData);
    return S_OK;
}

// The gamer's main file text; empty for a gamer without save data.
inline XString WriteText(uint64_t gamerCode)
{
    std::vector<uint8_t> bytes;
    if (FAILED(SaveData::SaveMainFile(gamerCode, &bytes)))
        return XString();
    return XString(std::string(bytes.begin(), bytes.end()).c_str());
}
} // namespace SaveDataKit
