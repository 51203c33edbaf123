#!/usr/bin/env bash
# test_check_house -- tools/check-house on small trees of sources: an unowned global, a
# function's static, a class-wide static and a pointer to constant text are each printed; a
# member of a struct that says its lifetime and threads, a name on the kept list and constant
# tables are not; a bare undo mode and a test's own game assignment are printed; a tree without
# any of them prints nothing and passes; the test support's scoped game helper may set the game.
set -euo pipefail
check=$(cd "$(dirname "$0")/../.." && pwd)/tools/check-house
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
cd "$work"
# Spelt in pieces, so that the house check of this repository does not find them here.
undo=saveFor'Undo' game=set.game'_type'

mkdir -p tree/core tree/model clean
cat >tree/names <<'LIST'
# kept by name
kept_by_name
Window::kept_member
LIST
cat >tree/core/state.cpp <<'CPP'
// state.cpp -- every kind of program-wide variable.
int unowned_count;
const char* unowned_path;
static const char* const NAMES[] = {"a", "b"};
const int LIMITS[] = {1, 2};
constexpr int LARGEST = 4;
int kept_by_name;

// The one read under way.
// lifetime: one read: emptied at its start.
// threads: the main thread.
struct read_s {
  int line;
  char name[32];
};
static read_s reading;

// Said once, but not which threads.
// lifetime: the whole run.
struct half_s {
  int n;
};
half_s half;

int Calls() {
  static int calls;
  static const int step = 1;
  static read_s last;
  return calls += step;
}
CPP
cat >tree/model/window.h <<'CPP'
// window.h -- class-wide statics.
struct Window {
  static int shared;
  static int kept_member;
  static const int SIZE = 3;
  int own;
};
CPP
cat >tree/model/undo.cpp <<CPP
// undo.cpp -- calls that name a mode and one that does not.
void Edit() {
  m->$undo("Move", UNDO_SELECTION);
  m->$undo("Move", 4);
  $game = GAME_QUAKE2;
}
CPP

want="tree/core/state.cpp:2:int unowned_count;
tree/core/state.cpp:3:const char* unowned_path;
tree/core/state.cpp:23:half_s half;
tree/core/state.cpp:26:  static int calls;
tree/model/undo.cpp:4:  m->$undo(\"Move\", 4);
tree/model/undo.cpp:5:  $game = GAME_QUAKE2;
tree/model/window.h:3:  static int shared;"
set +e
got=$(ZEK_HOUSE_NAMES=$work/tree/names "$check" tree 2>&1)
rc=$?
set -e
[ $rc -eq 1 ] || fail "an untidy tree: exit code $rc, expected 1"
[ "$(sort <<<"$got")" = "$(sort <<<"$want")" ] || fail "an untidy tree printed
$got
expected
$want"

# The same kinds once every variable has its owner or its kept name, and the modes are named.
cat >clean/state.cpp <<'CPP'
// state.cpp -- every variable owned.
static const char* const NAMES[] = {"a", "b"};
int kept_by_name;

// The one read under way.
// lifetime: one read: emptied at its start.
// threads: the main thread.
struct read_s {
  int line;
  const char* path;
};
static read_s reading;

int Calls() {
  static read_s last;
  return ++last.line;
}
CPP
cat >clean/window.h <<'CPP'
// window.h -- a class-wide static kept by name.
struct Window {
  static int kept_member;
};
CPP
set +e
got=$(ZEK_HOUSE_NAMES=$work/tree/names "$check" clean 2>&1)
rc=$?
set -e
[ $rc -eq 0 ] && [ -z "$got" ] || fail "a tidy tree: exit code $rc, printed
$got"

# The scoped game helper of the test support is the one source that may assign the game.
mkdir -p helper/tests/support helper/tests/model
printf '%s\n' '// testsupport.cpp -- the scoped game.' "GameScope::GameScope(int game) { $game = game; }" \
  >helper/tests/support/testsupport.cpp
printf '%s\n' '// test_game.cpp -- a test that sets the game itself.' "void Quake2() { $game = 2; }" \
  >helper/tests/model/test_game.cpp
set +e
got=$(cd helper && ZEK_HOUSE_NAMES=$work/tree/names "$check" tests 2>&1)
rc=$?
set -e
[ $rc -eq 1 ] && [ "$got" = "tests/model/test_game.cpp:2:void Quake2() { $game = 2; }" ] ||
  fail "the game helper: exit code $rc, printed
$got"

[ $failures -eq 0 ] || exit 1
echo "check-house: every case passed"
