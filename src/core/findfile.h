// findfile.h -- the runtime's file search: the names that a wildcard pattern matches.
#pragma once

// Called once per found name (the file part only) and whether it is a directory.
typedef void (*sys_found_fn)(const char* name, bool directory, void* data);

// Searches a pattern whose last component may hold * and ? ("dir\\*.qc"); letter case does not
// count. True when anything was found.
bool Sys_FindFiles(const char* pattern, sys_found_fn found, void* data);
