#include "ios/OskImpl.h"

#include <atomic>
#include <cstring>

namespace HuxPlatform
{
namespace
{
std::atomic<OskImpl::SubmitHandler> g_handler{nullptr};
std::atomic<void*> g_context{nullptr};
} // namespace

void OskImpl::SetSubmitHandler(SubmitHandler handler, void* context)
{
    g_context.store(context, std::memory_order_relaxed);
    g_handler.store(handler, std::memory_order_release);
}

void OskImpl::Submit() const
{
    const SubmitHandler handler = g_handler.load(std::memory_order_acquire);
    if (handler == nullptr)
        return;
    // A text that fills the whole buffer has no terminator of its own: send one byte less.
    char text[kTextBytes];
    const size_t length = strnlen(Text, kTextBytes - 1);
    std::memcpy(text, Text, length);
    text[length] = '\0';
    handler(g_context.load(std::memory_order_relaxed), kDataPageForm, text,
            static_cast<uint32_t>(length + 1));
}
} // namespace HuxPlatform
