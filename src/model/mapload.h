// mapload.h -- the state of the map load in progress: the file's name, what it has counted and
// whether it met something to tell.
#pragma once

// The load in progress; one read at a time.
extern char loadName[260];
extern long ent_count;
extern long numsb;
extern bool loadMessageGiven;
extern int nument;
extern bool wasBad;
