#include "platform/Shadow.h"

#include <algorithm>

namespace engine {

// The copy goes first so it draws underneath: append it, then rotate it to the front.
void Shadow::ModifyMesh(UiMesh& mesh, const Graphic& /*graphic*/) {
    auto& vertices = mesh.Vertices();
    auto& indices = mesh.Indices();
    auto& batches = mesh.Batches();
    const size_t nv = vertices.size(), ni = indices.size(), nb = batches.size();
    if (nv == 0) return;
    for (size_t i = 0; i < nv; ++i) {
        UiVertex v = vertices[i];
        v.position += distance_;
        float a = useGraphicAlpha_ ? color_.a * v.color.a : color_.a;
        v.color = color_.WithAlpha(a);
        vertices.push_back(v);
    }
    for (size_t i = 0; i < ni; ++i) indices.push_back(indices[i]);
    for (size_t i = 0; i < nb; ++i) batches.push_back(batches[i]);
    std::rotate(vertices.begin(), vertices.begin() + static_cast<std::ptrdiff_t>(nv), vertices.end());
    std::rotate(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(ni), indices.end());
    std::rotate(batches.begin(), batches.begin() + static_cast<std::ptrdiff_t>(nb), batches.end());
    // Copies now lead with the original offsets; the originals follow them.
    for (size_t i = nb; i < 2 * nb; ++i) {
        batches[i].firstVertex += static_cast<int>(nv);
        batches[i].firstIndex += static_cast<int>(ni);
    }
}

}  // namespace engine
