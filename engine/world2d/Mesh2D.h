#pragma once
// What a 2D world renderer hands the frame renderer: triangles in world space with a colour
// and texture coordinate per vertex, and the sprite (resource path) they are textured with.
// It is the interface's mesh type, so the frame renderer draws both through one path.

#include "engine/ui/UIMesh.h"

namespace Engine {

using Vertex2D = UIVertex;
using Mesh2D = UIMesh;

}  // namespace Engine
