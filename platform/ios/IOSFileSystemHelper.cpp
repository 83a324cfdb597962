#include "ios/IOSFileSystemHelper.h"

#include <cinttypes>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "XBase/HuxPtr.h"
#include "XBase/IXStorage.h"
#include "XBase/IXStream.h"
#include "host/NSLog.h"
#include "host/SupportFolder.h"
#include "ios/XIOSStorage.h"

namespace
{
constexpr const char* kFileSuffix = ".dat";
constexpr const char* kTempSuffix = ".dat.tmp";
constexpr const char* kPreviousSuffix = ".prev.dat";

bool IsPlainName(const std::string& name)
{
    if (name.empty() || name[0] == '.')
        return false;
    for (const char c : name)
    {
        if (c == '/' || c == '\\' || c == ':' || c == '\0')
            return false;
    }
    return true;
}

bool IsFile(const std::string& path)
{
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

// The bytes reach the disk before the rename that makes them the stored file.
bool SyncFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

bool WriteWhole(XIOSStorage* storage, const std::string& relative, const std::string& path,
                const std::vector<uint8_t>& bytes)
{
    const uint32_t size = static_cast<uint32_t>(bytes.size());
    {
        HuxPtr<IXStream> stream;
        if (storage->CreateStream(relative.c_str(), kXStorage_Write, stream.Receive()) < 0 || !stream)
            return false;
        uint32_t written = 0;
        if (size != 0 && (stream->Write(bytes.data(), size, &written) < 0 || written != size))
            return false;
    } // the last release closes the file
    // The last buffered bytes go out as the file closes, and a full disk there is reported to no
    // one: only the size on disk tells a whole file.
    std::error_code error;
    return std::filesystem::file_size(path, error) == size && !error;
}
} // namespace

IOSFileSystemHelper& IOSFileSystemHelper::GetInstance()
{
    static IOSFileSystemHelper instance;
    return instance;
}

std::string IOSFileSystemHelper::GetUserSaveLocation() const
{
    std::string folder = host::GetSupportFolder();
    // Asked again by every operation, so a folder that comes later is used at once.
    if (folder.empty())
        host::NSLog("Failed to cache user save location : %s", "the support folder could not be made");
    return folder;
}

std::string IOSFileSystemHelper::RelativePath(uint64_t gamerCode, const std::string& name, const char* suffix)
{
    if (gamerCode == 0 || !IsPlainName(name))
        return {};
    char folder[32];
    std::snprintf(folder, sizeof(folder), "%" PRId64 "/", static_cast<int64_t>(gamerCode));
    return folder + name + suffix;
}

bool IOSFileSystemHelper::EnsureValidPathForGamer(uint64_t gamerCode)
{
    const std::string base = GetUserSaveLocation();
    if (gamerCode == 0 || base.empty())
        return false;
    if (gamerCode == m_cachedValidPathGamerCode && base == m_cachedValidPathFolder)
        return true;
    char folder[32];
    std::snprintf(folder, sizeof(folder), "%" PRId64, static_cast<int64_t>(gamerCode));
    const std::string path = base + "/" + folder;
    std::error_code error;
    std::filesystem::create_directories(path, error);
    m_cachedValidPathGamerCode = gamerCode;
    m_cachedValidPathFolder = base;
    if (error)
    {
        host::NSLog("Failed to create path %s - error:%s", path.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

bool IOSFileSystemHelper::SaveData(const std::vector<uint8_t>& bytes, const std::string& name, uint64_t gamerCode)
{
    const std::string temp = RelativePath(gamerCode, name, kTempSuffix);
    const std::string base = GetUserSaveLocation();
    if (temp.empty() || base.empty())
        return false;
    if (!EnsureValidPathForGamer(gamerCode))
    {
        // Made sure of once per gamer, even when that failed; a write tries again, or every
        // later save of the run would fail the same way once the cause is gone.
        m_cachedValidPathGamerCode = 0;
        return false;
    }
    HuxPtr<XIOSStorage> storage(XIOSStorage::Create(base.c_str()));
    if (!storage)
        return false;
    const std::string tempPath = base + "/" + temp;
    const std::string filePath = base + "/" + RelativePath(gamerCode, name, kFileSuffix);
    const std::string previousPath = base + "/" + RelativePath(gamerCode, name, kPreviousSuffix);

    if (!WriteWhole(storage, temp, tempPath, bytes))
    {
        // The folder may have gone since it was made sure of: the next write makes sure again.
        m_cachedValidPathGamerCode = 0;
        return false;
    }
    if (!Continue(WriteStep::kWroteTemp))
        return false;
    if (!SyncFile(tempPath) || !Continue(WriteStep::kFlushedTemp))
        return false;
    // Only a stored file moves to the copy: after a write stopped between the two renames the
    // copy is the one good file and stays.
    if (IsFile(filePath) && std::rename(filePath.c_str(), previousPath.c_str()) != 0)
        return false;
    if (!Continue(WriteStep::kKeptPrevious))
        return false;
    if (std::rename(tempPath.c_str(), filePath.c_str()) != 0)
        return false;
    return Continue(WriteStep::kPlaced);
}

bool IOSFileSystemHelper::DoesFileExist(const std::string& name, uint64_t gamerCode) const
{
    const std::string base = GetUserSaveLocation();
    const std::string file = RelativePath(gamerCode, name, kFileSuffix);
    if (file.empty() || base.empty())
        return false;
    return IsFile(base + "/" + file) || IsFile(base + "/" + RelativePath(gamerCode, name, kPreviousSuffix));
}

IOSFileSystemHelper::ReadResult IOSFileSystemHelper::ReadContentsOfFile(const std::string& name, uint64_t gamerCode,
                                                                        uint32_t maxSize, std::vector<uint8_t>* out) const
{
    out->clear();
    const std::string base = GetUserSaveLocation();
    std::string relative = RelativePath(gamerCode, name, kFileSuffix);
    if (relative.empty() || base.empty())
        return ReadResult::kMissing;
    if (!IsFile(base + "/" + relative))
        relative = RelativePath(gamerCode, name, kPreviousSuffix);
    if (!IsFile(base + "/" + relative))
        return ReadResult::kMissing;

    std::error_code error;
    const uintmax_t size = std::filesystem::file_size(base + "/" + relative, error);
    if (error)
        return ReadResult::kUnreadable;
    if (size > maxSize)
        return ReadResult::kTooLarge;
    HuxPtr<XIOSStorage> storage(XIOSStorage::Create(base.c_str()));
    HuxPtr<IXStream> stream;
    if (!storage || storage->OpenStream(relative.c_str(), kXStorage_Read, stream.Receive()) < 0 || !stream)
        return ReadResult::kUnreadable;
    out->resize(static_cast<size_t>(size));
    uint32_t read = 0;
    if (size != 0 && (stream->Read(out->data(), static_cast<uint32_t>(size), &read) < 0 || read != size))
    {
        out->clear();
        return ReadResult::kUnreadable;
    }
    return ReadResult::kRead;
}

bool IOSFileSystemHelper::DeleteFile(const std::string& name, uint64_t gamerCode)
{
    const std::string base = GetUserSaveLocation();
    if (RelativePath(gamerCode, name, kFileSuffix).empty() || base.empty())
        return false;
    bool removed = true;
    for (const char* suffix : {kFileSuffix, kPreviousSuffix, kTempSuffix})
    {
        const std::string path = base + "/" + RelativePath(gamerCode, name, suffix);
        std::error_code error;
        std::filesystem::remove(path, error);
        if (error)
        {
            host::NSLog("Failed to delete file %s - error:%s", path.c_str(), error.message().c_str());
            removed = false;
        }
    }
    return removed;
}
