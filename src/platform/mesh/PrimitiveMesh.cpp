/*
 * Builds the named shapes from constants, with a fresh mesh for each call. The round ones describe
 * their outline as rows, which Revolve() sweeps about y; Disc() closes the cylinder's ends, and
 * the flat shapes lay out their corners by hand. The helpers append to the mesh and count indices
 * from the vertices already there, so several can be combined in one shape.
 */
#include "platform/mesh/PrimitiveMesh.h"

#include <cmath>
#include <cstdint>

namespace Engine {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kRings = 12;     // latitude steps of a round shape
constexpr int kSegments = 20;  // longitude steps

// Splits the quad along a-c. The corners must run round its edge, and their order sets which way
// both triangles wind.
void AddQuad(Mesh& m, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
  m.triangles.insert(m.triangles.end(), {a, b, c, a, c, d});
}

// A surface of revolution about y: rows of (radius, y, normal y-part, normal radial part)
// from the bottom up, each row a ring of kSegments + 1 vertices (the seam doubled).
struct Row {
  // The normal is split so that Revolve() can turn its radial part with the angle; a cylinder's
  // side has ny = 0 and nr = 1.
  float radius, y, ny, nr;
};

void Revolve(Mesh& m, const std::vector<Row>& rows) {
  const auto base = static_cast<std::int32_t>(m.vertices.size());
  for (const Row& r : rows) {
    // One vertex more than there are segments: the last sits where the first does but has u = 1
    // instead of 0, so a texture doesn't run backwards across the seam.
    for (int s = 0; s <= kSegments; ++s) {
      const float a = 2 * kPi * static_cast<float>(s) / kSegments;
      const float c = std::cos(a), sn = std::sin(a);
      m.vertices.push_back({r.radius * c, r.y, r.radius * sn});
      m.normals.push_back({r.nr * c, r.ny, r.nr * sn});
      m.uv.push_back({static_cast<float>(s) / kSegments, r.y});
    }
  }
  const std::int32_t ring = kSegments + 1;
  for (std::size_t row = 0; row + 1 < rows.size(); ++row)
    for (std::int32_t s = 0; s < kSegments; ++s) {
      // Vertex s of this row. With base 0, row 1 and s 2 it is 23, and the quad is 23, 44, 45, 24.
      const std::int32_t a = base + static_cast<std::int32_t>(row) * ring + s;
      // Going up first and then round makes the triangles wind outwards.
      AddQuad(m, a, a + ring, a + ring + 1, a + 1);
    }
}

// Half a sphere's rows, from its pole to its equator (or the other way), shifted up by `y0`.
void HemisphereRows(std::vector<Row>& rows, float radius, float y0, bool top) {
  for (int i = 0; i <= kRings / 2; ++i) {
    const float t = static_cast<float>(i) / (kRings / 2);
    const float lat = top ? t * kPi / 2 : -kPi / 2 + t * kPi / 2;
    // The normal leaves out y0 and the radius, since moving or scaling a sphere doesn't turn its
    // normals.
    rows.push_back({radius * std::cos(lat), y0 + radius * std::sin(lat), std::sin(lat), std::cos(lat)});
  }
}

// Has its own rim vertices instead of sharing the side's, because their normals point along y;
// this keeps the edge sharp.
void Disc(Mesh& m, float radius, float y, float ny) {
  const auto centre = static_cast<std::int32_t>(m.vertices.size());
  m.vertices.push_back({0, y, 0});
  m.normals.push_back({0, ny, 0});
  m.uv.push_back({0.5f, 0.5f});
  for (int s = 0; s <= kSegments; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / kSegments;
    m.vertices.push_back({radius * std::cos(a), y, radius * std::sin(a)});
    m.normals.push_back({0, ny, 0});
    m.uv.push_back({0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
  }
  // The rim starts at centre + 1; its doubled last vertex closes the fan, so no index has to wrap
  // round.
  for (std::int32_t s = 0; s < kSegments; ++s) m.triangles.insert(m.triangles.end(), {centre, centre + 1 + s, centre + 2 + s});
}

}  // namespace

Mesh PrimitiveMesh::Cube() {
  Mesh m;
  m.name = "Cube";
  const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis)
    for (float sign : {1.0f, -1.0f}) {
      const Vector3 n = axes[axis] * sign;
      // The next two axes in cyclic order span the face: for y they are z and x. Four separate
      // vertices per face, 24 in all, let the normals stay flat.
      const Vector3 u = axes[(axis + 1) % 3] * 0.5f, v = axes[(axis + 2) % 3] * 0.5f;
      const auto base = static_cast<std::int32_t>(m.vertices.size());
      const Vector3 c = n * 0.5f;
      for (Vector3 p : {c - u - v, c + u - v, c + u + v, c - u + v}) {
        m.vertices.push_back(p);
        m.normals.push_back(n);
      }
      m.uv.insert(m.uv.end(), {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
      AddQuad(m, base, base + 1, base + 2, base + 3);
    }
  return m;
}

Mesh PrimitiveMesh::Plane() {
  Mesh m;
  m.name = "Plane";
  m.vertices = {{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}};
  m.normals.assign(4, Vector3{0, 1, 0});
  m.uv = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // This order winds upwards: (0, 0, 10) x (10, 0, 10) points along +y.
  AddQuad(m, 0, 3, 2, 1);
  return m;
}

Mesh PrimitiveMesh::Sphere() {
  Mesh m;
  m.name = "Sphere";
  std::vector<Row> rows;
  // Thirteen rows including both poles, where the radius shrinks to about 0 and the ring gathers
  // in a point.
  for (int i = 0; i <= kRings; ++i) {
    const float lat = -kPi / 2 + kPi * static_cast<float>(i) / kRings;
    rows.push_back({0.5f * std::cos(lat), 0.5f * std::sin(lat), std::sin(lat), std::cos(lat)});
  }
  Revolve(m, rows);
  return m;
}

Mesh PrimitiveMesh::Cylinder() {
  Mesh m;
  m.name = "Cylinder";
  Revolve(m, {{0.5f, -1, 0, 1}, {0.5f, 1, 0, 1}});
  Disc(m, 0.5f, 1, 1);
  Disc(m, 0.5f, -1, -1);
  return m;
}

Mesh PrimitiveMesh::Capsule() {
  Mesh m;
  m.name = "Capsule";
  std::vector<Row> rows;
  // The bottom half must come first, as rows run upwards. It ends at y = -0.5 and the top half
  // starts at 0.5, both with radius 0.5, so Revolve() joins them into the straight side.
  HemisphereRows(rows, 0.5f, -0.5f, false);
  HemisphereRows(rows, 0.5f, 0.5f, true);
  Revolve(m, rows);
  return m;
}

bool PrimitiveMesh::Make(const std::string& name, Mesh& out) {
  if (name == "Cube") out = Cube();
  else if (name == "Plane") out = Plane();
  else if (name == "Sphere") out = Sphere();
  else if (name == "Cylinder") out = Cylinder();
  else if (name == "Capsule") out = Capsule();
  else return false;
  return true;
}

// Must list the same names as Make(); a new shape goes into both.
bool PrimitiveMesh::Exists(const std::string& name) {
  return name == "Cube" || name == "Plane" || name == "Sphere" || name == "Cylinder" || name == "Capsule";
}

}  // namespace Engine
