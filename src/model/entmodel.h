// entmodel.h -- the models of entity classes: Quake .mdl and Quake 2 .md2 records and skins.
#pragma once

struct mdl_vertex_s {
  unsigned char v[3];
  unsigned char normal;  // index into the 162 light normals
};

struct mdl_skin_s {
  int group;              // 0: a single skin
  int count;
  float* intervals;       // count values; a single skin has one 0
  unsigned char** images; // count images of skinwidth x skinheight bytes (three times that in SiN mode)
};

struct mdl_stvert_s {
  int onseam, s, t;
};

struct mdl_triangle_s {
  int facesfront;
  int vertindex[3];
};

struct mdl_frameheader_s {
  mdl_vertex_s bboxmin, bboxmax;
  char name[16];
};

struct mdl_frame_s {
  int type;               // 0: a single frame
  int count;
  mdl_vertex_s bboxmin, bboxmax;  // of a frame group; zero for a single frame
  mdl_frameheader_s* headers;
  float* intervals;       // count values; a single frame has one 0
  mdl_vertex_s** verts;   // count arrays of numverts vertices
};

// One Quake model.
struct mdl_s {
  float scale[3];
  float scale_origin[3];
  int numskins;
  mdl_skin_s* skins;
  int numverts;
  mdl_stvert_s* stverts;
  int numtris;
  mdl_triangle_s* triangles;
  int numframes;
  mdl_frame_s* frames;
  int skinwidth, skinheight;
  unsigned texture_id, list_id;  // made by the 3D view
};

// One Quake 2 model, its parts as in the file.
struct dmdl_s {
  char** skin_names;      // num_skins names of 64 characters; null when there are none
  int num_skins;
  int num_glcmds;
  int* glcmds;
  int num_frames;
  unsigned char* frames;  // num_frames x framesize bytes: scale, translate, name[16], vertices
  int framesize;
  int skinwidth, skinheight;
  float skin_scale_s, skin_scale_t;
  unsigned texture_id, list_id;  // made by the 3D view
};

// The converted skin of a Quake 2 model: game palette indexes.
struct dskindata_s {
  int width, height;
  unsigned char* pixels;
};

// Free every part; the record itself is deleted by the caller.
void FreeModel(mdl_s* m);
void FreeModelQ2(dmdl_s* m);
// The text after the last slash or backslash.
void removedirs(const char* path, char* out, int size);
// Whether a path named by a game file stays inside the program's folders: relative, without
// ".." and without a drive or host prefix.
bool ModelPathAllowed(const char* path);

// The Quake model in bytes of a .mdl file; null when the file is not one or lies about its size.
mdl_s* ParseMDL(const unsigned char* data, int length);
// The Quake 2 model in bytes of a .md2 file; null when it is not one or lies.
dmdl_s* ParseMD2(const unsigned char* data, int length);
// Decodes an 8-bit PCX image: a new[] block of width x height palette indexes, and a pointer to
// the 768-byte palette inside data; null when the file is not one.
unsigned char* DecodePCX(const unsigned char* data, int length, int* width, int* height,
                         const unsigned char** palette);
// The skin of a Quake 2 model from PCX bytes: resampled to powers of two (2 to 256) in game
// palette colours; null with a report for a skin under 2 pixels or a bad file.
dskindata_s* ConvertSkin(const unsigned char* data, int length, dmdl_s* model, const char* file);
