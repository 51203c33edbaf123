// eclass.h -- `EntityClass`, one "/*QUAKED" entity definition, and `EntityClassList`, all of them.
#pragma once
#include "core/game.h"
#include "core/wintypes.h"

struct mdl_s;
struct dmdl_s;
struct dskindata_s;

const int MAX_ENTITY_CLASSES = 8192;
const int MAX_FLAG_NAMES = 8;

class EntityClass {
public:
  EntityClass();
  ~EntityClass();
  EntityClass(const EntityClass&) = delete;
  EntityClass& operator=(const EntityClass&) = delete;

  char* classname;     // owned
  int esize;           // 1: point entity with the fixed box below; 0: brush entity
  float mins[3], maxs[3];
  COLORREF color;      // red in the low byte
  char* comments;      // owned, CR LF line ends
  char flagnames[MAX_FLAG_NAMES][32];
  int q2_model;        // the class's model is a Quake 2 model
  int current_frame, frame_count;
  int current_skin, skin_count;
  bool show_model;     // false when the model list marks the class "hide"
  mdl_s* mdl;          // owned, with its parts
  dmdl_s* dmdl;        // owned, with its parts
  bool skins_in_pak;   // the Quake 2 model's skins are read from its pak
  dskindata_s* skin;   // the Quake 2 model's converted skin, owned

  // Fills the class from the definition at text ("/*QUAKED ..."); file and line name it in
  // reports. False when the header was cut short (the class keeps what was read).
  bool initFromText(const char* text, const char* file, int line);

  const char* getclassname() { return classname; }
  int getesize() { return esize; }
  float* getmins() { return mins; }
  float* getmaxs() { return maxs; }
  COLORREF drawColor() { return color; }
  const char* getcomments() { return comments; }
  // The name of spawnflag bit n (0..7); null with a report for any other n.
  const char* getflagName(int n);

  // Models. Problems go through EntityError; each loader gives null on failure.
  mdl_s* LoadMDLFromPak(const char* model, const char* pak);
  dmdl_s* LoadMDLFromQ2Pak(const char* model, const char* pak);
  dmdl_s* LoadMDLFromQ2MDL(const char* path);
  // Reads, converts and attaches skin number `skin` of the model (or the file skinPath).
  void InitModelTexture(EntityClass* target, dmdl_s* model, const char* pak, int skin,
                        const char* skinPath);
  // Take a loaded model, with its frame and skin counts.
  void setModel(mdl_s* m);
  void setModelQ2(dmdl_s* m);

private:
  void freeModels();
};

class EntityClassList {
public:
  EntityClassList();
  ~EntityClassList();
  EntityClassList(const EntityClassList&) = delete;
  EntityClassList& operator=(const EntityClassList&) = delete;

  EntityClass* default_class;  // "UNKNOWN_CLASS", given for any unknown name
  const char* source_directory;
  int count;
  EntityClass* table[MAX_ENTITY_CLASSES];
  bool sorted;
  game_id_t game;  // whose models the model list names; set before the list is read

  // Reads every definition file that entity_file names in the directory, then makes the default
  // class.
  void initForSourceDirectory(const char* directory);
  void scanDirectory();
  // The model list file of the game: class name, model, pak and visibility word in fours.
  void scanModels();
  // Reads every definition of every file the pattern finds in the source directory.
  void scanFile(const char* pattern);
  // Adds a class in file order, or by name without letter case when sorted; owns it afterwards.
  void insertEC(EntityClass* ec);
  // The first class of exactly that name; the default class when there is none.
  EntityClass* classForName(const char* name);
  int indexOf(EntityClass* ec);
  EntityClass* objectAt(int i);
};

extern EntityClassList* entity_classes_i;
// Set by the first definition or model problem of the run.
extern bool anyErrors;

// A problem in a definition or model file: every one is logged with its place; the first of the
// run is also shown in a warning box with the caption.
void EntityError(const char* caption, const char* format, ...) __attribute__((format(printf, 2, 3)));
