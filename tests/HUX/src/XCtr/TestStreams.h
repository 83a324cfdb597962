// Test helper: the recording object streams of the XBase tests, with two additions a
// container reader needs: stored class versions (a lower one stands for an older archive) and
// the bytes-left budget that binary archives answer.
#pragma once

#include <map>

#include "HUX/src/XBase/RecordingObjectStream.h"
#include "XBase/IXObjectInputBudget.h"

namespace HuxTest
{
class ArchiveInputStream : public RecordingObjectInputStream, public IXObjectInputBudget
{
public:
    std::map<const HuxClass*, uint8_t> versions; // classes stored at another version
    bool answersBudget = false;

    ArchiveInputStream() = default;
    explicit ArchiveInputStream(const RecordingObjectOutputStream& from) : RecordingObjectInputStream(from) {}

    HRESULT QueryInterface(const IID* iid, void** out) override
    {
        if (answersBudget && IsEqualGUID(*iid, IID_IXObjectInputBudget))
        {
            *out = static_cast<IXObjectInputBudget*>(this);
            return S_OK;
        }
        return RecordingObjectInputStream::QueryInterface(iid, out);
    }
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }

    HRESULT GetBytesLeft(uint64_t* left) override
    {
        *left = bytes.size() - position;
        return S_OK;
    }

    uint8_t GetClassVersion(HuxClass* record) override
    {
        const auto found = versions.find(record);
        return found != versions.end() ? found->second : record->GetDescriptor()->version;
    }
};
} // namespace HuxTest
