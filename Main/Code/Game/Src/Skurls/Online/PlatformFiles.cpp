/*
 * Turns each storage request into a shared answer that the installed service fills and the caller
 * polls. The three Start methods go through FileList::Send, which drops the call while an answer
 * is pending, else makes a new answer and either fails it at once or hands it to the service. Load
 * and save lists are gathered beforehand with AddFile and copied only when sent. One service
 * pointer serves all requests and is read anew at each send.
 */
#include "Skurls/Online/PlatformFiles.h"

#include <utility>

namespace HuxPlatform
{
namespace
{
StorageService* s_service = nullptr;

// A request no service can take is answered a failure at once.
void FailAnswer(const StorageAnswerRef& answer)
{
    answer->result = kResult_Failure;
}

// The files of a started request are its own: later changes to the caller's list (or to a page
// it shares) do not reach a request already sent.
std::vector<StorageFileRef> CopyFiles(const std::vector<StorageFileRef>& files)
{
    std::vector<StorageFileRef> copies;
    copies.reserve(files.size());
    for (const StorageFileRef& file : files)
    {
        if (file != nullptr)
            copies.push_back(std::make_shared<StorageFile>(*file));
    }
    return copies;
}
} // namespace

void SetStorageService(StorageService* service)
{
    s_service = service;
}

StorageService* GetStorageService()
{
    return s_service;
}

Result FileList::GetResult() const
{
    // No answer reads as a failure, not as pending, so the first Send gets past its pending check.
    return m_answer != nullptr ? m_answer->result : kResult_Failure;
}

uint32_t FileList::GetCount() const
{
    // Files a service has already added stay hidden until it sets the result; GetFile and the
    // getters built on it rely on this count.
    if (m_answer == nullptr || m_answer->result == kResult_Pending)
        return 0;
    return static_cast<uint32_t>(m_answer->files.size());
}

StorageFileRef FileList::GetFile(uint32_t index) const
{
    if (index >= GetCount())
        return nullptr;
    return m_answer->files[index];
}

XString FileList::GetName(uint32_t index) const
{
    const StorageFileRef file = GetFile(index);
    return file != nullptr ? file->name : XString();
}

bool FileList::GetExists(uint32_t index) const
{
    const StorageFileRef file = GetFile(index);
    return file != nullptr && file->exists;
}

uint32_t FileList::GetFileResult(uint32_t index) const
{
    const StorageFileRef file = GetFile(index);
    return file != nullptr ? file->result : 0;
}

void FileList::Send(const Gamer& gamer, const std::function<void(StorageService&, const StorageAnswerRef&)>& send)
{
    // A caller cannot lose an answer by starting twice.
    if (IsPending())
        return;
    // A new object, not a reset one: files taken from the previous answer stay as they were.
    m_answer = std::make_shared<StorageAnswer>();
    if (s_service == nullptr || !gamer.IsValid())
        FailAnswer(m_answer);
    else
        send(*s_service, m_answer);
}

void FileEnum::Start(const Storage&, const Gamer& gamer, const XString& name, const XString& ext)
{
    // Capturing by reference holds because Send calls this before it returns; only the answer may
    // outlive the call.
    Send(gamer, [&](StorageService& service, const StorageAnswerRef& answer) {
        service.Enumerate(gamer.GetGamerCode(), name, ext, answer);
    });
}

void FileLoad::AddFile(const StorageFileRef& file, const XString& subTitleText)
{
    if (file == nullptr)
        return;
    file->subTitleText = subTitleText;
    m_files.push_back(file);
}

void FileLoad::Start(const Storage&, const Gamer& gamer)
{
    Send(gamer, [&](StorageService& service, const StorageAnswerRef& answer) {
        service.Load(gamer.GetGamerCode(), CopyFiles(m_files), answer);
    });
}

std::vector<uint8_t> FileLoad::TakeData(uint32_t index)
{
    const StorageFileRef file = GetFile(index);
    if (file == nullptr)
        return {};
    // The file is shared with the answer, so this empties the answer's own bytes while its name
    // and result stay readable.
    std::vector<uint8_t> data = std::move(file->data);
    file->data.clear();
    return data;
}

void FileSave::AddFile(const StorageFileRef& file, std::vector<uint8_t> data, const XString& titleText,
                       const XString& subTitleText, const XString& descText)
{
    if (file == nullptr)
        return;
    // Written into the caller's file, not a copy: adding one file twice lists it twice, both
    // entries with the second data.
    file->data = std::move(data);
    file->titleText = titleText;
    file->subTitleText = subTitleText;
    file->descText = descText;
    m_files.push_back(file);
}

void FileSave::Start(const Storage&, const Gamer& gamer)
{
    Send(gamer, [&](StorageService& service, const StorageAnswerRef& answer) {
        service.Save(gamer.GetGamerCode(), CopyFiles(m_files), answer);
    });
}
} // namespace HuxPlatform
