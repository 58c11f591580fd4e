#include "engine/ui/RawImage.h"

namespace Engine {

void RawImage::PopulateMesh(UIMesh& out) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    out.sprite = texture;
    std::array<Vector2, 4> uvs{uvRect.Min(), Vector2{uvRect.xMin(), uvRect.yMax()}, uvRect.Max(),
                               Vector2{uvRect.xMax(), uvRect.yMin()}};
    out.AddQuad(rt->GetWorldCorners(), uvs, DrawColor());
}

}  // namespace Engine
