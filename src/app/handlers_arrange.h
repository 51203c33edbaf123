// handlers_arrange.h -- window arrangement: tile, cascade, the four saved arrangements, showing
// and raising single tool windows, the plan view's type cycle and writing the settings files.
#pragma once
#include <windows.h>

// Tiling n windows: columns = ceil(sqrt n), rows = ceil(n / columns).
struct tile_grid_t {
  int columns, rows;
};
tile_grid_t Tile_Grid(int n);
// Window k's cell of the grid in a client area of width x height, row by row from the top left.
RECT Tile_Cell(int k, tile_grid_t grid, int width, int height);

void CmTileChildren();
void CmCascadeChildren();
void CmArrangeIcons();
void CmWindowPosition();
void CmSaveWindowArrangement();
void W1();
void W2();
void W3();
void W4();
void WUp();
void WDown();
void CmRestoreTexture();
void CmRestore3D();
void CmRestoreEntity();
void CmSwitchMapView();
void CmWriteConfig();
void CmWriteGameConfig();
