#include "metal/CAMetalDrawable.h"

namespace host
{
CAMetalDrawable::CAMetalDrawable(std::shared_ptr<MTLTexture> texture, uint64_t drawableID,
                                 uint64_t* presentedCounter)
    : m_texture(std::move(texture)), m_id(drawableID), m_pPresentedCounter(presentedCounter)
{
}

void CAMetalDrawable::present()
{
    if (m_presented)
        return;
    m_presented = true;
    if (m_pPresentedCounter != nullptr)
        ++*m_pPresentedCounter;
}
} // namespace host
