// hits.cpp -- the hit list.
#include "app/hits.h"

// The hit list is filled by picking; while nothing fills it there is nothing to take out.
void RemoveHitBrush(SetBrush*) {}
