/*
 * Cleans the outline, turns it counter-clockwise, and then either fans it out if it is already
 * convex or clips it into triangles and joins those back into larger convex pieces. The winding
 * has to be settled first, since the convexity, ear and merge tests all read a positive cross
 * product as a left turn.
 */
#include "engine/physics/polygon_split.h"

#include <algorithm>
#include <cmath>

namespace eng::phys {
namespace {

using Poly = std::vector<Vec2>;

double cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Shoelace sum, positive for counter-clockwise: the square (0,0), (1,0), (1,1), (0,1) gives 1.
double signedArea(const Poly& p) {
  double s = 0;
  for (size_t i = 0; i < p.size(); ++i) {
    const Vec2& a = p[i];
    const Vec2& b = p[(i + 1) % p.size()];
    s += a.x * b.y - b.x * a.y;
  }
  return s / 2;
}

Poly clean(const std::vector<Vec2>& in, double weld) {
  Poly p;
  for (Vec2 v : in)
    if (p.empty() || (v - p.back()).length() > weld) p.push_back(v);
  while (p.size() > 1 && (p.front() - p.back()).length() <= weld) p.pop_back();
  // Drop corners on a straight line until none is left; each pass may expose another.
  bool changed = true;
  while (changed && p.size() >= 3) {
    changed = false;
    for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
      const Vec2& a = p[(i + p.size() - 1) % p.size()];
      const Vec2& b = p[(i + 1) % p.size()];
      // The cross product is the length of a to b times the corner's distance from that line, so
      // this compares distances without dividing, and also drops a spike whose neighbours
      // coincide.
      if (std::abs(cross(a, p[i], b)) <= 0.01 * (b - a).length()) {  // within 0.01 px of the line
        p.erase(p.begin() + static_cast<long>(i));
        changed = true;
      }
    }
  }
  return p;
}

// Wants a strict left turn at each corner, so a merge that leaves a straight corner is refused
// too.
bool isConvex(const Poly& p) {
  for (size_t i = 0; i < p.size(); ++i)
    if (cross(p[i], p[(i + 1) % p.size()], p[(i + 2) % p.size()]) <= 0) return false;
  return true;
}

// Points on the border count as inside.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

// Ear clipping of a counter-clockwise outline.
std::vector<Poly> triangulate(const Poly& p) {
  // Expects at least three corners; idx holds those not yet clipped, and a simple outline of n
  // corners gives n - 2 triangles.
  std::vector<Poly> out;
  std::vector<size_t> idx(p.size());
  for (size_t i = 0; i < idx.size(); ++i) idx[i] = i;
  while (idx.size() > 3) {
    bool clipped = false;
    for (size_t k = 0; k < idx.size(); ++k) {
      size_t ia = idx[(k + idx.size() - 1) % idx.size()], ib = idx[k], ic = idx[(k + 1) % idx.size()];
      if (cross(p[ia], p[ib], p[ic]) <= 0) continue;
      bool empty = true;
      for (size_t j : idx)
        if (j != ia && j != ib && j != ic && insideTriangle(p[j], p[ia], p[ib], p[ic])) {
          empty = false;
          break;
        }
      if (!empty) continue;
      out.push_back({p[ia], p[ib], p[ic]});
      idx.erase(idx.begin() + static_cast<long>(k));
      clipped = true;
      break;
    }
    if (!clipped) return out;  // not a simple outline: keep what was cut so far
  }
  out.push_back({p[idx[0]], p[idx[1]], p[idx[2]]});
  return out;
}

// Joins two pieces that share an edge when the result stays convex and small enough.
bool tryMerge(const Poly& a, const Poly& b, Poly& merged) {
  for (size_t i = 0; i < a.size(); ++i) {
    Vec2 a0 = a[i], a1 = a[(i + 1) % a.size()];
    for (size_t j = 0; j < b.size(); ++j) {
      // Both pieces wind the same way, so the shared edge runs backwards in b. Exact comparison
      // works because the pieces copy corners of one outline. Triangles 0 1 2 and 0 2 3 share the
      // edge 2-0 and give 0 1 2 3.
      if (!(b[j] == a1 && b[(j + 1) % b.size()] == a0)) continue;
      merged.clear();
      for (size_t k = 0; k < a.size(); ++k) merged.push_back(a[(i + 1 + k) % a.size()]);  // a1 .. a0
      for (size_t k = 2; k < b.size(); ++k) merged.push_back(b[(j + k) % b.size()]);      // after a0 .. before a1
      return static_cast<int>(merged.size()) <= kMaxPolygonCorners && isConvex(merged);
    }
  }
  return false;
}

std::vector<Poly> mergePieces(std::vector<Poly> pieces) {
  Poly merged;
  for (bool again = true; again;) {
    again = false;
    for (size_t i = 0; i < pieces.size() && !again; ++i)
      for (size_t j = i + 1; j < pieces.size() && !again; ++j)
        if (tryMerge(pieces[i], pieces[j], merged)) {
          pieces[i] = merged;
          pieces.erase(pieces.begin() + static_cast<long>(j));
          // The indexes have shifted, so the search starts over; each join removes a piece, so it
          // ends.
          again = true;
        }
  }
  return pieces;
}

// A convex outline with too many corners becomes a fan of pieces around its first corner.
std::vector<Poly> fan(const Poly& p) {
  std::vector<Poly> out;
  // Each piece starts at the corner the last one ended on: ten corners give 0 to 7, then 0, 7, 8,
  // 9.
  for (size_t start = 1; start + 1 < p.size(); start += kMaxPolygonCorners - 2) {
    Poly piece{p[0]};
    for (size_t k = start; k < p.size() && piece.size() < kMaxPolygonCorners; ++k) piece.push_back(p[k]);
    out.push_back(std::move(piece));
  }
  return out;
}

}  // namespace

std::vector<std::vector<Vec2>> splitIntoConvex(const std::vector<Vec2>& outline, double weld, double minArea) {
  Poly p = clean(outline, weld);
  if (p.size() < 3) return {};
  if (signedArea(p) < 0) std::reverse(p.begin(), p.end());
  std::vector<Poly> pieces = isConvex(p) ? fan(p) : mergePieces(triangulate(p));
  std::erase_if(pieces, [minArea](const Poly& q) { return q.size() < 3 || signedArea(q) < minArea; });
  return pieces;
}

}  // namespace eng::phys
