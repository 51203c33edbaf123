// dlgfields.h -- the rows of a TFieldDialog's table: a control id and the buffer field it shows.
#pragma once
#include "ui/constructdlg.h"
#include <cstddef>

#define EDIT(T, id, field) {dlgfield_t::EDIT, id, offsetof(T, field), (int)sizeof(T::field), 0}
#define CHECK(T, id, field) {dlgfield_t::CHECK, id, offsetof(T, field), 0, 0}
#define COMBO(T, id, list, text) {dlgfield_t::COMBO, id, offsetof(T, list), (int)sizeof(T::text), offsetof(T, text)}
// A table and its row count, as TFieldDialog takes them.
#define FIELDS(table) table, (int)(sizeof(table) / sizeof(table[0]))
