// handlers_hits.h -- the hit list commands, defined in handlers_hits.cpp.
#pragma once

void CmSelAllHit();
void CmHitUp();
void CmHitDown();
// Select hit brush number n of the list (the CM_HIT0..9 family).
void CmHitNumber(int n);
