// The platform's three storage requests the save manager works through: FileEnum asks which files
// of a group a gamer has, FileLoad reads a set of them and FileSave writes a set. Each sends one
// request to the installed storage service and keeps the request's answer; the caller polls
// GetResult and then reads the answer's files. Without a service every request fails at once.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Skurls/Online/PlatformHandles.h"
#include "XBase/XString.h"

namespace HuxPlatform
{
// One file of a request or an answer.
struct StorageFile
{
    uint64_t gamerCode = 0;
    XString name;
    XString ext;
    bool exists = false;
    // The file's own result (a Result value).
    uint32_t result = kResult_Success;
    std::vector<uint8_t> data;
    XString titleText;
    XString subTitleText;
    XString descText;
};
using StorageFileRef = std::shared_ptr<StorageFile>;

// A request's answer: pending until the service answers it, then its result and its files.
struct StorageAnswer
{
    Result result = kResult_Pending;
    std::vector<StorageFileRef> files;
};
using StorageAnswerRef = std::shared_ptr<StorageAnswer>;

// What answers the requests: it may answer at once or later, on the game thread.
class StorageService
{
public:
    virtual ~StorageService() = default;
    virtual void Enumerate(uint64_t gamerCode, const XString& group, const XString& ext, const StorageAnswerRef& answer) = 0;
    virtual void Load(uint64_t gamerCode, const std::vector<StorageFileRef>& files, const StorageAnswerRef& answer) = 0;
    virtual void Save(uint64_t gamerCode, const std::vector<StorageFileRef>& files, const StorageAnswerRef& answer) = 0;
};
// Null removes it; the caller keeps an installed service alive.
void SetStorageService(StorageService* service);
StorageService* GetStorageService();

class FileList
{
public:
    virtual ~FileList() = default;
    // Failure when no request was ever started, Pending while the answer is due.
    Result GetResult() const;
    uint32_t GetCount() const;
    // The answer's file at the index; empty values out of range.
    XString GetName(uint32_t index) const;
    bool GetExists(uint32_t index) const;
    uint32_t GetFileResult(uint32_t index) const;
    StorageFileRef GetFile(uint32_t index) const;

protected:
    bool IsPending() const { return GetResult() == kResult_Pending; }
    // Unless a request is pending: a new pending answer in place of the old one, sent to the
    // service (answered a failure at once without a service or a gamer).
    void Send(const Gamer& gamer, const std::function<void(StorageService&, const StorageAnswerRef&)>& send);

    StorageAnswerRef m_answer;
};

class FileEnum : public FileList
{
public:
    // Ignored while the previous request is pending.
    void Start(const Storage& storage, const Gamer& gamer, const XString& name, const XString& ext);
};

class FileLoad : public FileList
{
public:
    void AddFile(const StorageFileRef& file, const XString& subTitleText);
    uint32_t GetFileCount() const { return static_cast<uint32_t>(m_files.size()); }
    // Sends the list (the list stays); ignored while the previous request is pending.
    void Start(const Storage& storage, const Gamer& gamer);
    void Clear() { m_files.clear(); }
    // The answer file's bytes, leaving it empty: a second take gives nothing.
    std::vector<uint8_t> TakeData(uint32_t index);

private:
    std::vector<StorageFileRef> m_files;
};

class FileSave : public FileList
{
public:
    explicit FileSave(const Matron& matron) : m_matron(matron) {}
    void AddFile(const StorageFileRef& file, std::vector<uint8_t> data, const XString& titleText, const XString& subTitleText,
                 const XString& descText);
    uint32_t GetFileCount() const { return static_cast<uint32_t>(m_files.size()); }
    void Start(const Storage& storage, const Gamer& gamer);
    void Clear() { m_files.clear(); }
    const Matron& GetMatron() const { return m_matron; }

private:
    std::vector<StorageFileRef> m_files;
    Matron m_matron;
};
} // namespace HuxPlatform
