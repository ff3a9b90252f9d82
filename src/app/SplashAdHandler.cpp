#include "app/SplashAdHandler.h"

#include <string>

#include "platform/Json.h"
#include "platform/Resources.h"
#include "puzzle/PackageDefinition.h"

namespace app {

bool SplashAdHandler::WillShow() {
    auto catalogue = engine::Resources::LoadJson("Game/Catalogue");
    if (!catalogue) return false;
    std::string first(catalogue->Root().Find("Packages").At(0).Find("m_PackageDefinition").AsString());
    if (first.empty()) return false;
    auto pack = puzzle::PackageDefinition::Load(first);
    return pack && pack->IsComplete();
}

}  // namespace app
