// The device's storage service: answers the game's file enumerations, loads and saves at once
// from the gamers' save folders (IOSFileSystemHelper). The group "CoreSave" holds the file
// "MainData"; another group is answered a failure. A file above the size cap is refused unread.
#pragma once

#include <cstdint>

#include "Skurls/Online/PlatformFiles.h"

class IOSFileSystemHelper;

class IOSSaveStorage final : public HuxPlatform::StorageService
{
public:
    IOSSaveStorage(IOSFileSystemHelper& files, uint32_t maxFileSize) : m_files(files), m_maxFileSize(maxFileSize) {}

    // The game's storage requests answered from the device's save folders from now on, for the
    // rest of the process (the save data's image cap as the size cap).
    static void InstallForProcess();

    void Enumerate(uint64_t gamerCode, const XString& group, const XString& ext,
                   const HuxPlatform::StorageAnswerRef& answer) override;
    void Load(uint64_t gamerCode, const std::vector<HuxPlatform::StorageFileRef>& files,
              const HuxPlatform::StorageAnswerRef& answer) override;
    void Save(uint64_t gamerCode, const std::vector<HuxPlatform::StorageFileRef>& files,
              const HuxPlatform::StorageAnswerRef& answer) override;

private:
    IOSFileSystemHelper& m_files;
    uint32_t m_maxFileSize;
};
