/*
 * Answers each storage request before the call returns: the answer is emptied, gets one new entry
 * per file, and its overall result is set last. Enumerate works from a fixed table of groups,
 * while Load and Save work on copies of the asked entries, so the caller's entries keep their own
 * flags and results. The list passed in must not be the answer's own, which is cleared first.
 */
#include "ios/IOSSaveStorage.h"

#include <memory>
#include <string>

#include "Skurls/Profile/SaveData.h"
#include "ios/IOSFileSystemHelper.h"

using HuxPlatform::StorageAnswerRef;
using HuxPlatform::StorageFile;
using HuxPlatform::StorageFileRef;

namespace
{
struct Group
{
    const char* name;
    const char* files[1];
};
constexpr Group kGroups[] = {
    {"CoreSave", {"MainData"}},
};
} // namespace

void IOSSaveStorage::Enumerate(uint64_t gamerCode, const XString& group, const XString& ext, const StorageAnswerRef& answer)
{
    answer->files.clear();
    for (const Group& known : kGroups)
    {
        if (group != known.name)
            continue;
        for (const char* name : known.files)
        {
            auto file = std::make_shared<StorageFile>();
            file->gamerCode = gamerCode;
            file->name = name;
            file->ext = ext;
            // A file not yet saved is still listed as a success; only this flag tells it apart.
            file->exists = m_files.DoesFileExist(name, gamerCode);
            file->result = HuxPlatform::kResult_Success;
            answer->files.push_back(file);
        }
        answer->result = HuxPlatform::kResult_Success;
        return;
    }
    answer->result = HuxPlatform::kResult_Failure;
}

void IOSSaveStorage::Load(uint64_t gamerCode, const std::vector<StorageFileRef>& files, const StorageAnswerRef& answer)
{
    answer->files.clear();
    HuxPlatform::Result result = HuxPlatform::kResult_Success;
    for (const StorageFileRef& asked : files)
    {
        auto file = std::make_shared<StorageFile>(*asked);
        file->gamerCode = gamerCode;
        const IOSFileSystemHelper::ReadResult read =
            m_files.ReadContentsOfFile(std::string(file->name), gamerCode, m_maxFileSize, &file->data);
        // A file that is too large or unreadable still exists; its result is a failure.
        file->exists = read != IOSFileSystemHelper::ReadResult::kMissing;
        file->result = read == IOSFileSystemHelper::ReadResult::kRead ? HuxPlatform::kResult_Success
                                                                      : HuxPlatform::kResult_Failure;
        // One failure marks the whole answer, but the remaining files are still read and listed.
        if (file->result != HuxPlatform::kResult_Success)
            result = HuxPlatform::kResult_Failure;
        answer->files.push_back(file);
    }
    answer->result = result;
}

void IOSSaveStorage::Save(uint64_t gamerCode, const std::vector<StorageFileRef>& files, const StorageAnswerRef& answer)
{
    answer->files.clear();
    HuxPlatform::Result result = HuxPlatform::kResult_Success;
    for (const StorageFileRef& asked : files)
    {
        auto file = std::make_shared<StorageFile>(*asked);
        file->gamerCode = gamerCode;
        const bool saved = m_files.SaveData(file->data, std::string(file->name), gamerCode);
        // The written bytes are not sent back with the answer.
        file->data.clear();
        // After a failed write an earlier file or its copy may remain, so the disk is asked.
        file->exists = saved || m_files.DoesFileExist(std::string(file->name), gamerCode);
        file->result = saved ? HuxPlatform::kResult_Success : HuxPlatform::kResult_Failure;
        if (!saved)
            result = HuxPlatform::kResult_Failure;
        answer->files.push_back(file);
    }
    answer->result = result;
}

void IOSSaveStorage::InstallForProcess()
{
    // Built on the first call and kept until exit, so the registered pointer stays valid.
    static IOSSaveStorage s_storage(IOSFileSystemHelper::GetInstance(), SaveData::kMainFileImageCap);
    HuxPlatform::SetStorageService(&s_storage);
}
