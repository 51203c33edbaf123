// handlers_hits.cpp -- the hit list.
// Each handler returns at once until its command is built.
#include "handlers.h"

void CmHit0() {}
void CmHit1() {}
void CmHit2() {}
void CmHit3() {}
void CmHit4() {}
void CmHit5() {}
void CmHit6() {}
void CmHit7() {}
void CmHit8() {}
void CmHit9() {}
void CmSelAllHit() {}
void CmHitUp() {}
void CmHitDown() {}
