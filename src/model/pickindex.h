// pickindex.h -- a map's grids of brush bounds for the picks: the brushes a plan-view ray or a
// pointer's neighbourhood may touch, handed out in the order a walk of the map's lists meets them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class Entity;
class SetBrush;
class map;

// A brush a pick may meet, with the entity whose list holds it.
struct pickcandidate_t {
  Entity* entity;
  SetBrush* brush;
};

// One grid a plan axis pair, so that a ray along the third axis reads one cell. The list
// operations of the map and its entities keep it in step; a brush's reshaping reports itself.
class PickIndex {
public:
  // Every brush of m, in the order its lists hold them.
  explicit PickIndex(map* m);
  PickIndex(const PickIndex&) = delete;
  PickIndex& operator=(const PickIndex&) = delete;

  // b has just been linked into e's list, e being one of the map's entities.
  void brushLinked(Entity* e, SetBrush* b);
  // b has just left its entity's list (or is about to be deleted); unknown brushes are ignored.
  void brushUnlinked(SetBrush* b);
  // b's bounds or planes changed; unknown brushes are ignored.
  void brushReshaped(SetBrush* b);
  // e has just been linked into the map's list, with whatever brushes it holds.
  void entityLinked(Entity* e);
  // e has just left the map's list.
  void entityUnlinked(Entity* e);

  // Every brush the segment p-q may enter, in visiting order, the others left out; false when
  // the segment does not run along one axis (the caller then walks the whole map).
  bool alongRay(const float* p, const float* q, std::vector<pickcandidate_t>& out);
  // Every brush with a point that may lie within radius of pos on the axes h and v, in visiting
  // order; false when the neighbourhood spans too many cells for the grid to help.
  bool nearPoint(const float* pos, int h, int v, float radius, std::vector<pickcandidate_t>& out);
  // Every brush whose bounds may meet the box from lo to hi on the axes h and v, in visiting
  // order, with the brushes of `extra` that the index holds; false when the box spans too many
  // cells for the grid to help.
  bool inBox(const float* lo, const float* hi, int h, int v, const std::vector<SetBrush*>& extra,
             std::vector<pickcandidate_t>& out);

  // The map's brushes that are selected and drawn, what the commands on the selection act on, in
  // visiting order: a walk of the selection, not of the map.
  void chosen(std::vector<pickcandidate_t>& out);
  // How many of them there are; only those of one entity when `of` is given.
  int countChosen(const Entity* of = nullptr);
  // The one of them the map calls selected: the first of `current`'s in visiting order, else the
  // first of another entity but `world`; null for none. A pass over them without sorting.
  SetBrush* firstChosen(const Entity* current, const Entity* world);
  // The entity whose list holds b, or null when the map does not hold it (b may be freed).
  Entity* holder(SetBrush* b) const;
  // Those of `brushes` that the map holds, with the entity whose list holds each, in no order.
  void held(const std::vector<SetBrush*>& brushes, std::vector<pickcandidate_t>& out);

  // The number of brushes held (for the tests).
  size_t size() const { return entries.size(); }

private:
  struct cellbox_t {
    int lo[2], hi[2];
    bool wide;  // in the grid's wide set instead of its cells
  };
  struct entry_t {
    Entity* entity;
    int64_t order;  // within the entity's list
    cellbox_t box[3];
  };
  struct grid_t {
    std::unordered_map<uint64_t, std::vector<SetBrush*>> cells;
    std::unordered_set<SetBrush*> wide;
  };

  void place(SetBrush* b, entry_t& e);
  void unplace(SetBrush* b, entry_t& e);
  void renumberBrushes(Entity* e);
  void renumberEntities();
  int64_t entityOrder(Entity* e);
  void sortByVisit(std::vector<SetBrush*>& found, std::vector<pickcandidate_t>& out);
  // The cells' brushes whose bounds, widened by reach, meet the box on the grid's two axes.
  bool gather(int depth, const float* lo, const float* hi, float reach, std::vector<SetBrush*>& found);

  map* owner;
  std::unordered_map<SetBrush*, entry_t> entries;
  std::unordered_map<Entity*, int64_t> entityOrders;
  grid_t grids[3];  // by the axis the grid looks along
};
