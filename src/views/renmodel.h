// renmodel.h -- entity models in the software rasteriser: wireframe and textured Quake and Quake 2 models.
#pragma once

struct mdl_s;
struct dmdl_s;
struct dskindata_s;

// Each places the model turned by ax, ay, az degrees (about x, then y, then z) at (x, y, z) and
// draws it into the renderer's current buffers with the camera already set. `shade` is the
// outline kind for the wireframes and the light selector for the textured forms. The frame wraps
// at the model's frame count; a Quake 2 model shows the pose halfway to the next frame.
void REN_DrawModel(mdl_s* m, int shade, float ax, float ay, float az, int frame, int x, int y, float z);
void REN_RenderModel(mdl_s* m, int shade, float ax, float ay, float az, int frame, int x, int y, float z,
                     int skin);
void REN_DrawModelQ2(dmdl_s* m, int shade, float ax, float ay, float az, int frame, int x, int y, float z);
void REN_RenderModelQ2(dmdl_s* m, dskindata_s* skin, int shade, float ax, float ay, float az, int frame,
                       int x, int y, float z);
