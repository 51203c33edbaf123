// drag3dmath.h -- the arithmetic of the 3D view's drags: a face texture's shift, stretch and
// rotation, and the camera's walks, turns and mouse look.
#pragma once

struct texturedef_s;
struct plane_s;

// The nearest to 0 a stretch takes a texture scale.
const float DRAG3D_MIN_SCALE = 0.01f;

// A scale moved by delta. A result that would cross 0 or come nearer to it than DRAG3D_MIN_SCALE
// stays on the side of `scale`, DRAG3D_MIN_SCALE from 0 (or where it was, when that is nearer
// still); one that would not be finite leaves the scale. A scale that is 0 or not finite counts
// as 1.
float Drag3d_StretchScale(float scale, float delta);
// Scale x grows by dx and scale y shrinks by dy (a drag up stretches), each kept off 0.
void Drag3d_Stretch(texturedef_s* td, float dx, float dy);

// One live shift step of (dx, dy) mouse steps of `step` texels on a face of that plane, seen
// from a camera turned to yaw (radians): the texture follows the pointer on walls, floors and
// ceilings. A step that would not give finite shifts leaves them.
void Drag3d_ShiftStep(texturedef_s* td, const plane_s* plane, float yaw, int dx, int dy, float step);
// The shift a drag without live feedback gives at its release: s by the accumulated x, t
// against the accumulated y.
void Drag3d_ShiftRelease(texturedef_s* td, int offsetX, int offsetY, float step);

// Turns the texture to `degrees` about the brush's centre: the shifts are chosen so that the
// texture grid keeps passing through the centre's texel corner, then wrapped into the texture's
// width and height; the rotation is wrapped into [0, 360). Nothing for a texture without size.
void Drag3d_RotateTo(texturedef_s* td, const plane_s* plane, const float* centre, int width, int height,
                     float degrees);
// An angle in degrees wrapped into [0, 360).
float Drag3d_WrapDegrees(float degrees);
// The rotation a drag without live feedback gives at its release: the rotation at the press plus
// the accumulated y in steps, wrapped.
float Drag3d_RotateRelease(float startRotation, int offsetY, float step);

// The camera walk of (dx, dy) mouse steps: forward for a drag up, and with `strafe` sideways
// after the pointer; the eye moves stepsize a step in the horizontal view direction.
void Drag3d_Walk(float* eye, float yaw, int dx, int dy, float stepsize, bool strafe);
// A drag left or right turns the yaw by one step, kept within [0, 2 pi].
void Drag3d_Turn(float* yaw, int dx, float turnStep);
// Mouse look: a full turn takes vertSteps mouse steps up or down, horizSteps left or right (each
// at least 1); pitch and yaw stay within [0, 2 pi].
void Drag3d_Look(float* pitch, float* yaw, int dx, int dy, int vertSteps, int horizSteps);
