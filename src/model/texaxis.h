// texaxis.h -- how a face's texture is laid on its plane: the axis table, its light factors and
// the point-to-texture-coordinate rule.
#pragma once
#include "model/vecmath.h"

struct texturedef_s;

// Six rows of (normal, s axis, t axis): floor, ceiling, west, east, south and north wall.
extern float baxis[18][3];
// Light factor of rows 0-1, 2-3 and 4-5.
extern float lightaxis[3];

// Row of the axis table for a plane normal; ties go to the first row visited (the lower row, or
// the higher one with texture_alignment on), and a NaN normal gets row 0.
int TextureAxisRow(const float* normal);
// Copies the row's s and t axes out; returns the row's light factor.
float TextureAxisFromPlane(const plane_s* plane, float* s_axis, float* t_axis);
// Copies the row whole: its normal, its s axis, its t axis.
void TextureAxisFromPlaneEx(const plane_s* plane, float out[3][3]);
// Writes s and t (point[3], point[4]) of the point (x, y, z) by the definition on the given axes;
// a scale of exactly 0 becomes 1 in the definition itself.
void TextureProjectPoint(float* point, const float* s_axis, const float* t_axis, texturedef_s* td);
