/*
 * Builds the descriptor from the inside out: the image with its pixels, a texture map over the
 * image, a texture reference over the map, a shader holding that reference, and last the
 * descriptor that names the shader. Its checks are gtest expectations, so it belongs inside a
 * running test. The descriptor is handed back without a Load.
 */
#include "BitmapDescriptorKit.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "XCtr/XFieldRecord.h"
#include "XS/core/XSNew.h"
#include "XS/images/XImage.h"
#include "XS/shaderinstances/XPsShaderInstance.h"
#include "XS/shaderinstances/XPsTextureReference.h"
#include "XS/textures/XOglTextureMap.h"
#include "Xrm/descriptors/XBaseResourceDescriptor.h"

namespace XrmTest
{
HuxPtr<XBitmapDescriptor> MakeBitmap(const char* name, uint16_t width, uint16_t height,
                                     const std::vector<uint32_t>& words, uint32_t imageFlags)
{
    HuxPtr<XImage> image;
    image.Attach(XSNew<XImage>());
    image->m_name = name;
    image->m_format = kImageFormat_A8R8G8B8;
    image->m_width = width;
    image->m_height = height;
    image->m_flags = static_cast<uint16_t>(image->m_flags | imageFlags);
    EXPECT_EQ(XImage::ComputeMipLayout(image.Get(), XImage::kMipLayout_SizeData), S_OK);
    // The layout call above must come first, as it gives m_data its size; this resize keeps that
    // count and serves for its pointer. The words must number width x height: 4 by 2 pixels are 8
    // words, 32 bytes.
    auto* pixels =
        static_cast<uint32_t*>(HuxArray::Resize(image->m_data.GetField(), image->m_data.GetCount(), 1, 0));
    EXPECT_EQ(image->m_data.GetCount(), words.size() * 4);
    std::copy(words.begin(), words.end(), pixels);

    HuxPtr<XOglTextureMap> map;
    map.Attach(XSNew<XOglTextureMap>());
    map->m_texture = static_cast<IXSerializable*>(image.Get());
    HuxPtr<XPsTextureReference> texture;
    texture.Attach(XSNew<XPsTextureReference>());
    texture->SetTextureMap(map);
    HuxPtr<XPsShaderInstance> shader;
    shader.Attach(XSNew<XPsShaderInstance>());
    XContainer::AppendToArrayField(shader, XFieldOffsetOf(&XPsShaderInstance::m_textures),
                                   static_cast<IXSerializable*>(texture.Get()));

    HuxPtr<XBitmapDescriptor> bitmap;
    bitmap.Attach(XBaseResourceDescriptor::New<XBitmapDescriptor>());
    bitmap->SetResourceId(name);
    bitmap->SetImageSize(width, height);
    bitmap->SetFrameGrid(1, 1, width, height, 1);
    bitmap->SetSpriteShader(static_cast<IXSerializable*>(shader.Get()));
    return bitmap;
}
} // namespace XrmTest
