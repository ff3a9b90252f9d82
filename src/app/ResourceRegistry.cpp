#include "app/ResourceRegistry.h"

#include "puzzle/Widget.h"
#include "ui/GInputBlocker.h"

namespace app {

void RegisterResources() {
    GInputBlocker::RegisterTemplate();
    puzzle::RegisterPuzzleWidgets();
}

}  // namespace app
