/*
 * Feeds one object's box, placed by its transform, into the geometry of a bake.
 */
#include "platform/navigation/NavMeshSource.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/navigation/NavMeshGeometry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace Engine {

void NavMeshSource::Collect(NavMeshGeometry& geometry) const {
  // Only this local copy is corrected; _area keeps its value, so an index such as 16 is reported
  // again at each bake.
  int area = _area;
  if (area < 0 || area >= NavMeshGeometry::kAreaCount) {
    Log::Warning("NavMeshSource '" + gameObject()->name() + "': area " + std::to_string(area) +
                 " is not an area index (0 to 15); baked as walkable");
    area = kWalkable;
  }
  geometry.AddBox(transform()->localToWorldMatrix(), _center, _size, area);
}

}  // namespace Engine
