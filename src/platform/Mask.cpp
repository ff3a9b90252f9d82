#include "platform/Mask.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace engine {

RectTransform* Mask::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

bool Mask::Contains(Vector3 worldPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return true;
    return rt->GetRect().Contains(rt->InverseTransformPoint(worldPoint));
}

}  // namespace engine
