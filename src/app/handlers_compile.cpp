// handlers_compile.cpp -- export, compile and the leak and portal files.
// Each handler returns at once until its command is built.
#include "handlers.h"

void CmRegionExport() {}
void CmShowLeaks() {}
void CmStopLeaks() {}
void CmShowPortals() {}
void CmStopPortals() {}
void CmExportQZEK() {}
void CmExportFull() {}
void CmExportFast() {}
void CmExportNoVis() {}
void CmExportReLight() {}
void CmExportLeakTest() {}
void CmExportSelected() {}
void Exporter0() {}
void Exporter1() {}
void Exporter2() {}
void Exporter3() {}
void Exporter4() {}
void Exporter5() {}
void Exporter6() {}
void Exporter7() {}
void Exporter8() {}
void Exporter9() {}
void Exporter10() {}
void Exporter11() {}
void Exporter12() {}
void Exporter13() {}
void Exporter14() {}
void Exporter15() {}
