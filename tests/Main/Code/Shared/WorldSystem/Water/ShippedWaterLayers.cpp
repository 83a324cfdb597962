/*
 * Reads the shipped string tables and the world system bundle whole into memory and hands them to
 * the shared resource manager. The constructor sets the script, then loads the tables, the
 * callbacks and the bundle in that order. The destructor unloads the bundle by the same name it
 * was loaded under, then clears the script.
 */
#include "ShippedWaterLayers.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "WorldSystem/WS_GeometryCallbacks.h"
#include "Xrm/XGraphicalResourceManager.h"

namespace
{
// A file that cannot be opened raises no error here and gives an empty string.
std::string ShippedFile(const char* relative)
{
    std::ifstream file(std::string(WS_TEST_BUNDLE_DIR) + "/" + relative, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}
} // namespace

ShippedWaterLayers::ShippedWaterLayers(SceneScript* script) : m_resources(XGraphicalResourceManager::GetInstance())
{
    m_resources->SetSceneScript(script);
    const std::string tables = ShippedFile("DataIOS/Bundles/BundleStrings.hux");
    EXPECT_EQ(m_resources->LoadStringTablesFrom("BundleStrings.hux", tables.data(), uint32_t(tables.size())), S_OK);
    m_resources->RegisterCallback("CreateWSWaterGeometryBack", XGrmInstanceCallback(&WS_CreateWaterGeometryBack));
    m_resources->RegisterCallback("CreateWSWaterGeometryFront", XGrmInstanceCallback(&WS_CreateWaterGeometryFront));
    const std::string bundle = ShippedFile("DataIOS/Bundles/WorldSystem.bdl");
    EXPECT_EQ(m_resources->LoadBundle("bootBundles:/WorldSystem.bdl", bundle.data(), uint32_t(bundle.size())), S_OK);
}

ShippedWaterLayers::~ShippedWaterLayers()
{
    m_resources->UnloadNamedBundle("bootBundles:/WorldSystem.bdl");
    m_resources->SetSceneScript(nullptr);
}
