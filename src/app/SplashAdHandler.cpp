/*
 * Says yes only when the first pack and its definition exist and are complete.
 */
#include "app/SplashAdHandler.h"

#include "puzzle/PackageCatalogue.h"

namespace app {

bool SplashAdHandler::WillShow() {
    puzzle::PackageCellData* first = puzzle::PackageCatalogue::Shared().At(0);
    return first && first->m_PackageDefinition && first->m_PackageDefinition->IsComplete();
}

}  // namespace app
