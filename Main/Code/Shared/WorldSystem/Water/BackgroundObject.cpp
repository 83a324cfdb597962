/*
 * Keeps one backdrop object's settings together with the counted references it owns. Reading a
 * document begins with a reset, which drops those references, so the mesh instance and fog
 * uniforms have to be handed in again afterwards.
 */
#include "WorldSystem/Water/BackgroundObject.h"

#include "WorldSystem/Json/WSJson.h"
#include "WorldSystem/Water/WS_EnvironmentJson.h"
#include "XBase/IXUnknown.h"
#include "Xrm/instances/IXResourceInstance.h"

namespace
{
// Nulls the caller's pointer as well, so a second Reset, such as the destructor's, releases
// nothing twice.
template <class T> void ReleaseRef(T*& reference)
{
    if (reference != nullptr)
        reference->Release();
    reference = nullptr;
}
} // namespace

void BackgroundObject::Reset()
{
    ReleaseRef(m_fogColour);
    ReleaseRef(m_fogParams);
    ReleaseRef(m_instance);
    m_bUniformsResolved = false;
    m_bVisible = false;
    m_MeshName = "Silhouette";
    m_Position = {0.0f, 0.0f, 0.0f, 1.0f};
    m_DefaultScale = {1.0f, 1.0f, 1.0f};
}

void BackgroundObject::SetInstance(IXResourceInstance* instance)
{
    // The reference handed over replaces the one held.
    ReleaseRef(m_instance);
    // No reference is added here: the caller gives up its own, and needs a separate one even when
    // passing the instance already held.
    m_instance = instance;
}

void BackgroundObject::SetFogUniforms(IXUnknown* colour, IXUnknown* params)
{
    ReleaseRef(m_fogColour);
    ReleaseRef(m_fogParams);
    m_fogColour = colour;
    m_fogParams = params;
}

void BackgroundObject::SerialiseIn(const rapidjson::Value& value)
{
    Reset();
    const rapidjson::Value none;
    const rapidjson::Value& object = WSJson::get(value, "BackgroundObject", none);
    m_MeshName = WSJson::getCString(object, "m_MeshName", "Silhouette");

    float position[3] = {0.0f, 0.0f, 0.0f};
    // When nothing is read, the position from Reset stays; w is always 1, as the document supplies
    // three components.
    if (WS_EnvironmentJson::ReadVector(object, "m_DefaultPosition", position, 3, 0.0f))
        m_Position = {position[0], position[1], position[2], 1.0f};
    float scale[3] = {1.0f, 1.0f, 1.0f};
    if (WS_EnvironmentJson::ReadVector(object, "m_DefaultScale", scale, 3, 1.0f))
        m_DefaultScale = {scale[0], scale[1], scale[2]};
    m_bVisible = WSJson::getBool(object, "m_bVisible", false);
}
