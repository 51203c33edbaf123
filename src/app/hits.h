// hits.h -- the hit list: up to ten brushes under the cursor with their saved selection states.
#pragma once

class SetBrush;

// Takes a brush out of the hit list; nothing when it is not held.
void RemoveHitBrush(SetBrush* b);
