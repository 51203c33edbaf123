// pickindex.cpp -- the picks' grids of brush bounds, kept in step with the map's lists, and the
// visiting order of what they hand out.
#include "model/pickindex.h"
#include "model/ent.h"
#include "model/map.h"
#include <algorithm>
#include <cmath>
#include <utility>

// Cells of 256 units hold a few of a real level's brushes each.
static const float CELL = 256;
// A brush covering more cells than this on a grid waits in the grid's wide set: a floor of a
// whole level is met by nearly every ray anyway.
static const int MOST_CELLS = 64;
// A box of more cells than this is read faster by a walk of the map.
static const int64_t MOST_BOX_CELLS = 1024;
// Bounds come from windings snapped to whole units; the hit tests work on the planes.
static const float SLACK = 1;
// Orders leave room for this many brushes linked between two neighbours before a renumbering.
static const int64_t GAP = int64_t(1) << 20;
// The two plan axes of the grid that looks along each axis.
static const int PLAN_AXES[3][2] = {{1, 2}, {0, 2}, {0, 1}};

static int CellOf(float x) {
  float c = std::floor(x / CELL);
  return (int)std::max(-65536.0f, std::min(65536.0f, c));
}

static uint64_t CellKey(int a, int b) { return (uint64_t)(uint32_t)a << 32 | (uint32_t)b; }

// A brush whose bounds do not hold what its hit test can meet: one without a closed solid is
// met by the planes that have a winding, one with none by every ray.
static bool Unbounded(SetBrush* b) {
  if (b->IsInvalid()) return true;
  for (int i = 0; i < 3; i++)
    if (!(b->mins[i] <= b->maxs[i])) return true;
  for (face_s* f = b->faces.next; f != &b->faces; f = f->next)
    if (f->w) return false;
  return true;
}

PickIndex::PickIndex(map* m) : owner(m) {
  for (Entity* e = m->entities.next; e != &m->entities; e = e->next) entityLinked(e);
}

// ==========================================================================
// Cells
// ==========================================================================

void PickIndex::place(SetBrush* b, entry_t& e) {
  bool unbounded = Unbounded(b);
  for (int d = 0; d < 3; d++) {
    cellbox_t& c = e.box[d];
    grid_t& g = grids[d];
    c.wide = unbounded;
    for (int k = 0; k < 2 && !unbounded; k++) {
      int axis = PLAN_AXES[d][k];
      c.lo[k] = CellOf(b->mins[axis] - SLACK);
      c.hi[k] = CellOf(b->maxs[axis] + SLACK);
    }
    if (!c.wide) c.wide = (int64_t)(c.hi[0] - c.lo[0] + 1) * (c.hi[1] - c.lo[1] + 1) > MOST_CELLS;
    if (c.wide) {
      g.wide.insert(b);
      continue;
    }
    for (int i = c.lo[0]; i <= c.hi[0]; i++)
      for (int j = c.lo[1]; j <= c.hi[1]; j++) g.cells[CellKey(i, j)].push_back(b);
  }
}

void PickIndex::unplace(SetBrush* b, entry_t& e) {
  for (int d = 0; d < 3; d++) {
    cellbox_t& c = e.box[d];
    grid_t& g = grids[d];
    if (c.wide) {
      g.wide.erase(b);
      continue;
    }
    for (int i = c.lo[0]; i <= c.hi[0]; i++)
      for (int j = c.lo[1]; j <= c.hi[1]; j++) {
        auto cell = g.cells.find(CellKey(i, j));
        if (cell == g.cells.end()) continue;
        std::vector<SetBrush*>& list = cell->second;
        auto at = std::find(list.begin(), list.end(), b);
        if (at == list.end()) continue;
        *at = list.back();
        list.pop_back();
        if (list.empty()) g.cells.erase(cell);
      }
  }
}

// ==========================================================================
// The lists
// ==========================================================================

void PickIndex::renumberBrushes(Entity* e) {
  int64_t order = 0;
  for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next, order += GAP) {
    auto it = entries.find(b);
    if (it != entries.end()) it->second.order = order;
  }
}

void PickIndex::renumberEntities() {
  int64_t order = 0;
  for (Entity* e = owner->entities.next; e != &owner->entities; e = e->next, order += GAP) {
    auto it = entityOrders.find(e);
    if (it != entityOrders.end()) it->second = order;
  }
}

// The order between the neighbours' (each null at the list's end); false when there is no room.
static bool Between(const int64_t* before, const int64_t* after, int64_t* order) {
  if (before && after) {
    if (*after - *before < 2) return false;
    *order = *before + (*after - *before) / 2;
  } else {
    *order = before ? *before + GAP : after ? *after - GAP : 0;
  }
  return true;
}

void PickIndex::brushLinked(Entity* e, SetBrush* b) {
  if (entries.count(b)) brushUnlinked(b);
  auto orderOf = [&](SetBrush* n) -> const int64_t* {
    if (n == &e->objects) return nullptr;
    auto it = entries.find(n);
    return it == entries.end() ? nullptr : &it->second.order;
  };
  int64_t order = 0;
  bool fits = Between(orderOf(b->prev), orderOf(b->next), &order);
  entry_t& entry = entries[b];
  entry.entity = e;
  entry.order = order;
  place(b, entry);
  if (!fits) renumberBrushes(e);
}

void PickIndex::brushUnlinked(SetBrush* b) {
  auto it = entries.find(b);
  if (it == entries.end()) return;
  unplace(b, it->second);
  entries.erase(it);
}

void PickIndex::brushReshaped(SetBrush* b) {
  auto it = entries.find(b);
  if (it == entries.end()) return;
  unplace(b, it->second);
  place(b, it->second);
}

void PickIndex::entityLinked(Entity* e) {
  auto orderOf = [&](Entity* n) -> const int64_t* {
    if (n == &owner->entities) return nullptr;
    auto it = entityOrders.find(n);
    return it == entityOrders.end() ? nullptr : &it->second;
  };
  int64_t order = 0;
  bool fits = Between(orderOf(e->prev), orderOf(e->next), &order);
  entityOrders[e] = order;
  if (!fits) renumberEntities();
  int64_t brushOrder = 0;
  for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next, brushOrder += GAP) {
    if (entries.count(b)) brushUnlinked(b);
    entry_t& entry = entries[b];
    entry.entity = e;
    entry.order = brushOrder;
    place(b, entry);
  }
}

void PickIndex::entityUnlinked(Entity* e) {
  for (SetBrush* b = e->objects.next; b != &e->objects; b = b->next) brushUnlinked(b);
  entityOrders.erase(e);
}

int64_t PickIndex::entityOrder(Entity* e) {
  auto it = entityOrders.find(e);
  return it == entityOrders.end() ? 0 : it->second;
}

// ==========================================================================
// Queries
// ==========================================================================

void PickIndex::sortByVisit(std::vector<SetBrush*>& found, std::vector<pickcandidate_t>& out) {
  struct keyed_t {
    int64_t entity, brush;
    pickcandidate_t c;
  };
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::vector<keyed_t> keyed;
  keyed.reserve(found.size());
  for (SetBrush* b : found) {
    auto it = entries.find(b);
    if (it == entries.end()) continue;
    const entry_t& e = it->second;
    keyed.push_back({entityOrder(e.entity), e.order, {e.entity, b}});
  }
  std::sort(keyed.begin(), keyed.end(), [](const keyed_t& x, const keyed_t& y) {
    return x.entity != y.entity ? x.entity < y.entity : x.brush < y.brush;
  });
  out.clear();
  for (const keyed_t& k : keyed) out.push_back(k.c);
}

bool PickIndex::alongRay(const float* p, const float* q, std::vector<pickcandidate_t>& out) {
  int depth = -1;
  for (int i = 0; i < 3; i++)
    if (p[i] != q[i]) {
      if (depth >= 0) return false;
      depth = i;
    }
  if (depth < 0) return false;
  int a = PLAN_AXES[depth][0], b = PLAN_AXES[depth][1];
  grid_t& g = grids[depth];
  std::vector<SetBrush*> found(g.wide.begin(), g.wide.end());
  auto cell = g.cells.find(CellKey(CellOf(p[a]), CellOf(p[b])));
  if (cell != g.cells.end())
    for (SetBrush* s : cell->second)
      if (s->mins[a] - SLACK <= p[a] && p[a] <= s->maxs[a] + SLACK && s->mins[b] - SLACK <= p[b] &&
          p[b] <= s->maxs[b] + SLACK)
        found.push_back(s);
  sortByVisit(found, out);
  return true;
}

bool PickIndex::gather(int depth, const float* lo, const float* hi, float reach, std::vector<SetBrush*>& found) {
  int a = PLAN_AXES[depth][0], b = PLAN_AXES[depth][1];
  int cellLo[2] = {CellOf(lo[0] - reach), CellOf(lo[1] - reach)};
  int cellHi[2] = {CellOf(hi[0] + reach), CellOf(hi[1] + reach)};
  if ((int64_t)(cellHi[0] - cellLo[0] + 1) * (cellHi[1] - cellLo[1] + 1) > MOST_BOX_CELLS) return false;
  grid_t& g = grids[depth];
  found.insert(found.end(), g.wide.begin(), g.wide.end());
  for (int i = cellLo[0]; i <= cellHi[0]; i++)
    for (int j = cellLo[1]; j <= cellHi[1]; j++) {
      auto cell = g.cells.find(CellKey(i, j));
      if (cell == g.cells.end()) continue;
      for (SetBrush* s : cell->second)
        if (s->mins[a] - reach <= hi[0] && lo[0] <= s->maxs[a] + reach && s->mins[b] - reach <= hi[1] &&
            lo[1] <= s->maxs[b] + reach)
          found.push_back(s);
    }
  return true;
}

// The plan axes in the grid's order: (a, b) with a below b.
static bool GridAxes(int h, int v, int* depth) {
  if (h == v || h < 0 || v < 0 || h > 2 || v > 2) return false;
  *depth = 3 - h - v;
  return true;
}

bool PickIndex::nearPoint(const float* pos, int h, int v, float radius, std::vector<pickcandidate_t>& out) {
  int depth;
  if (!GridAxes(h, v, &depth) || !(radius >= 0)) return false;
  float at[2] = {pos[PLAN_AXES[depth][0]], pos[PLAN_AXES[depth][1]]};
  std::vector<SetBrush*> found;
  if (radius + SLACK > CELL * 4 || !gather(depth, at, at, radius + SLACK, found)) return false;
  sortByVisit(found, out);
  return true;
}

bool PickIndex::inBox(const float* lo, const float* hi, int h, int v, const std::vector<SetBrush*>& extra,
                      std::vector<pickcandidate_t>& out) {
  int depth;
  if (!GridAxes(h, v, &depth)) return false;
  // The box's corners on the grid's axes, whichever way round h and v come.
  bool swapped = h > v;
  float boxLo[2] = {swapped ? lo[1] : lo[0], swapped ? lo[0] : lo[1]};
  float boxHi[2] = {swapped ? hi[1] : hi[0], swapped ? hi[0] : hi[1]};
  std::vector<SetBrush*> found(extra);
  if (!gather(depth, boxLo, boxHi, SLACK, found)) return false;
  sortByVisit(found, out);
  return true;
}

// ==========================================================================
// The selection
// ==========================================================================

// A brush held here is linked in the map, so it may be read; any other may be freed already.
void PickIndex::chosen(std::vector<pickcandidate_t>& out) {
  std::vector<SetBrush*> found;
  for (SetBrush* b : SelectedBrushes())
    if (entries.count(b) && b->IsDrawable()) found.push_back(b);
  sortByVisit(found, out);
}

int PickIndex::countChosen(const Entity* of) {
  int n = 0;
  for (SetBrush* b : SelectedBrushes()) {
    auto it = entries.find(b);
    n += it != entries.end() && b->IsDrawable() && (!of || it->second.entity == of);
  }
  return n;
}

SetBrush* PickIndex::firstChosen(const Entity* current, const Entity* world) {
  SetBrush* first[2] = {nullptr, nullptr};  // of the current entity, of another but the world
  std::pair<int64_t, int64_t> at[2];
  for (SetBrush* b : SelectedBrushes()) {
    auto it = entries.find(b);
    if (it == entries.end() || !b->IsDrawable()) continue;
    const entry_t& e = it->second;
    int k = e.entity == current ? 0 : e.entity != world ? 1 : -1;
    if (k < 0) continue;
    std::pair<int64_t, int64_t> visit(entityOrder(e.entity), e.order);
    if (!first[k] || visit < at[k]) first[k] = b, at[k] = visit;
  }
  return first[0] ? first[0] : first[1];
}

Entity* PickIndex::holder(SetBrush* b) const {
  auto it = entries.find(b);
  return it == entries.end() ? nullptr : it->second.entity;
}

void PickIndex::held(const std::vector<SetBrush*>& brushes, std::vector<pickcandidate_t>& out) {
  out.clear();
  for (SetBrush* b : brushes) {
    auto it = entries.find(b);
    if (it != entries.end()) out.push_back({it->second.entity, b});
  }
}
