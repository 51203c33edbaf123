// handlers_maps.cpp -- map slots, new, open, close, save, merge and recent files.
// Each handler returns at once until its command is built.
#include "handlers.h"

void CmMergeIn() {}
void CmMergeOut() {}
void SelectMap1() {}
void SelectMap2() {}
void SelectMap3() {}
void SelectMap4() {}
void SelectMap5() {}
void SelectMap6() {}
void SelectMap7() {}
void SelectMap8() {}
void SelectMap9() {}
void SelectMap10() {}
void CmNextMap() {}
void CmPreviousMap() {}
void CmMergeClipboard() {}
void CmMonsterWindow() {}
void CmBrushWindow() {}
void CmNew() {}
void CmOpen() {}
void CmClose() {}
void CmSave() {}
void CmSaveAs() {}
void CmRecent0() {}
void CmRecent1() {}
void CmRecent2() {}
void CmRecent3() {}
void CmRecent4() {}
void CmRecent5() {}
void CmRecent6() {}
void CmRecent7() {}
void CmRecent8() {}
void CmRecent9() {}
void CmRecent10() {}
void CmRecent11() {}
void CmRecent12() {}
void CmRecent13() {}
void CmRecent14() {}
void CmRecent15() {}
