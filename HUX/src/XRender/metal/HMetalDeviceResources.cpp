/*
 * Makes buffers and textures, either in a new wrapper or inside one the caller already holds, and
 * builds the shared quad index buffer on demand. The Metal object is made first and the wrapper
 * touched afterwards, so a failure without an existing wrapper lists nothing. With an existing
 * wrapper the pointer stays good for its holders, and its valid flag tells whether there is a
 * Metal object behind it. CreateBufferWithBytes and the quad buffer both build on CreateBuffer.
 */
#include <cstring>
#include <vector>

#include "XRender/XRenderModule.h"
#include "XRender/metal/HMetalBuffer.h"
#include "XRender/metal/HMetalDevice.h"
#include "XRender/metal/HMetalDeviceState.h"
#include "XRender/metal/HMetalEnumMaps.h"
#include "XRender/metal/HMetalTexture.h"
#include "metal/MTLBuffer.h"
#include "metal/MTLDevice.h"
#include "metal/MTLTexture.h"

HMetalBuffer* HMetalDevice::CreateBuffer(HMetalBuffer* existing, uint32_t length,
                                         host::MTLResourceOptions options)
{
    if (!IsInitialised())
        return nullptr;
    std::shared_ptr<host::MTLBuffer> buffer = m_pState->device->newBufferWithLength(length, options);
    if (!buffer && existing == nullptr)
        return nullptr;
    HMetalBuffer* wrapper = existing != nullptr ? existing : MakeWrapper<HMetalBuffer>();
    wrapper->CreateImpl();
    // The old buffer goes once nothing the GPU runs still uses it.
    wrapper->GetImpl()->buffer = buffer;
    // Zero after a failure, so the length of the buffer held before does not outlive it.
    wrapper->GetImpl()->length = buffer ? length : 0;
    // A wrapper whose buffer could not be made says so rather than offering no bytes.
    wrapper->SetValid(buffer != nullptr);
    return wrapper;
}

HMetalBuffer* HMetalDevice::CreateBufferWithBytes(HMetalBuffer* existing, const void* bytes, uint32_t length)
{
    // Options 0 means shared storage in Metal, which the CPU can write through the contents
    // pointer below.
    HMetalBuffer* wrapper = CreateBuffer(existing, length, 0);
    // With null bytes the buffer is made but not filled. The contents check covers an existing
    // wrapper that came back without a buffer.
    if (wrapper != nullptr && bytes != nullptr && wrapper->GetContents() != nullptr)
        std::memcpy(wrapper->GetContents(), bytes, length);
    return wrapper;
}

HMetalTexture* HMetalDevice::CreateTexture(HMetalTexture* existing, const TextureDesc& desc)
{
    if (!IsInitialised())
        return nullptr;
    const uint32_t format = HMetalPixelFormat(desc.pixelFormat);
    const uint32_t type = HMetalTextureType(desc.textureType);
    std::shared_ptr<host::MTLTexture> texture;
    // An unknown format or type skips creation and joins the failure path below, so an existing
    // wrapper loses its old texture and is marked invalid.
    if (format == kHMetalNoValue || type == kHMetalNoValue)
        XRenderLogError("Metal device: texture of pixel format %u and type %u: not one the engine knows",
                        desc.pixelFormat, desc.textureType);
    else
    {
        host::MTLTextureDescriptor descriptor = host::MTLTextureDescriptor::texture2DDescriptor(
            static_cast<host::MTLPixelFormat>(format), desc.width, desc.height, desc.mipmapped != 0);
        // Set after the 2D helper has filled the descriptor, since the helper chooses the plain 2D
        // type itself.
        descriptor.textureType = static_cast<host::MTLTextureType>(type);
        descriptor.storageMode = static_cast<host::MTLStorageMode>(desc.storageMode);
        descriptor.usage = desc.usage;
        texture = m_pState->device->newTextureWithDescriptor(descriptor);
        // The Metal layer logs why.
        if (!texture)
            XRenderLogError("Metal device: texture of %u x %u in pixel format %u was not made", desc.width,
                            desc.height, desc.pixelFormat);
    }
    if (!texture && existing == nullptr)
        return nullptr;
    HMetalTexture* wrapper = existing != nullptr ? existing : MakeWrapper<HMetalTexture>();
    wrapper->CreateImpl();
    wrapper->GetImpl()->texture = texture;
    wrapper->SetValid(texture != nullptr);
    return wrapper;
}

HMetalBuffer* HMetalDevice::GetQuadIndexBuffer()
{
    if (!IsInitialised())
        return nullptr;
    if (m_pQuadIndexBuffer == nullptr)
    {
        // 10922 quads give 65532 indices, or 131064 bytes. The highest vertex is 4 * 10921 + 3 =
        // 43687, which fits 16 bits.
        std::vector<uint16_t> indices(kQuadCount * 6);
        for (uint32_t quad = 0; quad < kQuadCount; ++quad)
        {
            const uint16_t v = static_cast<uint16_t>(4 * quad);
            // Two triangles sharing the edge from v to v + 2; quad 1 gives 6, 5, 4 and 7, 6, 4.
            const uint16_t six[6] = {static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 1), v,
                                     static_cast<uint16_t>(v + 3), static_cast<uint16_t>(v + 2), v};
            std::memcpy(&indices[quad * 6], six, sizeof(six));
        }
        // If this fails the pointer stays null and the next call tries again.
        m_pQuadIndexBuffer = CreateBufferWithBytes(nullptr, indices.data(),
                                                   static_cast<uint32_t>(indices.size() * sizeof(uint16_t)));
    }
    return m_pQuadIndexBuffer;
}
