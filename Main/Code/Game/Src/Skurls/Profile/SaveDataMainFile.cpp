// A gamer's main file: the text that carries its MainData and slots to storage and back, and
// the fixed-size image that text is stored in.
#include <cstring>

#include "HuxScript/Datum.h"
#include "HuxScript/DatumConvert.h"
#include "Skurls/Profile/SaveData.h"
#include "Skurls/Profile/SaveDataLock.h"
#include "XBase/XMemoryStream.h"
#include "XBase/XStaticStream.h"
#include "XBase/XTextStream.h"

using HuxScript::Datum;

// Builds a temporary "MainFile" datum around the gamer's own children and saves it as text.
// MainData or SlotList is left out when the gamer has none, and ReadMainFile refuses a file that
// lacks either.
HRESULT SaveData::WriteMainFile(uint64_t gamerCode, IXSequentialStream* stream)
{
    const GamerInfo* info = GetSaveDataState().gamers.Lookup(gamerCode);
    const char* version = GetSaveDataState().version;
    if (info == nullptr || stream == nullptr)
        return E_FAIL;
    HuxPtr<Datum> file(Datum::Create());
    if (!file)
        return E_FAIL;
    file->SetName("MainFile");
    // A null version is written as empty text, so the VersionName child that ReadMainFile requires
    // is there in either case.
    HuxScript::AddText(file.Get(), "VersionName", version != nullptr ? version : "");
    // Shared, not copied: the file lives only while it is written.
    if (Datum* mainData = SaveDataChild(info->gamer.Get(), "MainData"))
        file->AddChild(mainData);
    if (Datum* slots = SaveDataChild(info->gamer.Get(), "SlotList"))
        file->AddChild(slots);
    XTextStream text(stream);
    file->Save(text, 0);
    return S_OK;
}

HRESULT SaveData::SaveMainFile(uint64_t gamerCode, std::vector<uint8_t>* buffer)
{
    if (buffer == nullptr)
        return E_FAIL;
    HuxPtr<XMemoryStream> stream(XMemoryStream::Create());
    if (!stream)
        return E_OUTOFMEMORY;
    const HRESULT written = WriteMainFile(gamerCode, stream.Get());
    if (FAILED(written))
        return written;
    const uint32_t size = stream->GetSize();
    buffer->assign(size, 0);
    // Writing leaves the stream position behind the text; without this rewind the read below would
    // start at the end.
    stream->Seek(0, 0, nullptr);
    uint32_t read = 0;
    // An empty stream skips the read and succeeds with an empty buffer. A read that succeeds but
    // delivers fewer bytes than the stream's size counts as a failure.
    const HRESULT status = size > 0 ? stream->Read(buffer->data(), size, &read) : S_OK;
    if (SUCCEEDED(status) && read != size)
        return E_FAIL;
    return status;
}

// Turns the text into an image in place: zero padding after the text, then the text's length in
// the last four bytes, lowest byte first. A length of 0x1234 ends the image with 34 12 00 00. Text
// that would not leave room for those four bytes in kMainFileImageSize makes the image length + 4
// bytes long.
void SaveData::MakeMainFileImage(std::vector<uint8_t>* buffer)
{
    const uint32_t length = static_cast<uint32_t>(buffer->size());
    const size_t imageSize = std::max<size_t>(size_t(length) + 4, kMainFileImageSize);
    buffer->resize(imageSize, 0);
    for (uint32_t i = 0; i < 4; ++i)
        (*buffer)[imageSize - 4 + i] = static_cast<uint8_t>(length >> (8 * i));
}

HRESULT SaveData::ReadMainFile(uint64_t gamerCode, IXStream* stream)
{
    // The gamer must already be in the table. The unchecked Lookup further down relies on this
    // test.
    if (GetSaveDataState().gamers.Find(gamerCode) != kXBptree_Ok || stream == nullptr)
        return E_FAIL;
    HuxPtr<Datum> file = Datum::Load("SaveData", stream);
    if (!file || std::strcmp(file->GetNameText(), "MainFile") != 0)
        return E_FAIL;
    const Datum* version = SaveDataChild(file.Get(), "VersionName");
    Datum* mainData = SaveDataChild(file.Get(), "MainData");
    Datum* slots = SaveDataChild(file.Get(), "SlotList");
    if (version == nullptr || mainData == nullptr || slots == nullptr)
        return E_FAIL;
    const char* versionName = version->GetValueText();
    // The whole file is brought up to date before any of it is installed, so a step that
    // fails on a late slot leaves the gamer's data and hash as they were.
    HRESULT status = UpgradeData(versionName, 2, mainData);
    if (FAILED(status))
        return status;
    for (uint32_t i = 0; i < slots->GetChildCount(); ++i)
    {
        status = UpgradeData(versionName, 3, slots->GetChild(i));
        if (FAILED(status))
            return status;
    }
    ReplaceMainData(gamerCode, mainData);
    // The old slots go first, so a slot that the file does not hold is gone after the load.
    if (Datum* own = SaveDataChild(GetSaveDataState().gamers.Lookup(gamerCode)->gamer.Get(), "SlotList"))
        own->RemoveAllChildren();
    for (uint32_t i = 0; i < slots->GetChildCount(); ++i)
    {
        const Datum* slot = slots->GetChild(i);
        // A slot that gets no index is skipped and the ones after it are still loaded.
        const int32_t index = AddSlot(gamerCode, slot->GetValueText());
        if (index >= 0)
            ReplaceSlot(gamerCode, static_cast<uint32_t>(index), slot);
    }
    MarkSynced(gamerCode, true);
    return S_OK;
}

HRESULT SaveData::LoadMainFile(uint64_t gamerCode, const std::vector<uint8_t>& image)
{
    // Refused before anything is copied: no save this game writes comes near the cap.
    if (image.size() < 4 || image.size() > kMainFileImageCap)
        return E_FAIL;
    const size_t end = image.size() - 4;
    uint32_t length = 0;
    for (uint32_t i = 0; i < 4; ++i)
        length |= uint32_t(image[end + i]) << (8 * i);
    // The text must fit in front of the length field: in an image of 100 bytes, end is 96 and
    // lengths 1 to 96 pass.
    if (length == 0 || length > end)
        return E_FAIL;
    // The padding must be zero throughout. A damaged length that is too short shows up here,
    // because the rest of the text then falls into the range checked.
    for (size_t i = length; i < end; ++i)
        if (image[i] != 0)
            return E_FAIL;
    // Declared before the stream that is given its pointer, so the bytes are destroyed after the
    // stream pointer lets go.
    std::vector<uint8_t> text(image.begin(), image.begin() + length);
    HuxPtr<XStaticStream> stream(XStaticStream::Create(text.data(), length));
    if (!stream)
        return E_OUTOFMEMORY;
    return ReadMainFile(gamerCode, stream.Get());
}
