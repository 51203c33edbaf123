#!/usr/bin/env bash
# test_setup_sources -- tools/setup's look-up of the Debian archive in copies of apt folders:
# the one-line sources.list and a deb822 .sources file each get their deb-src twin, an existing
# deb-src entry is kept as it is, and a folder without a Debian archive fails saying what to add.
set -euo pipefail
setup=$(cd "$(dirname "$0")/../.." && pwd)/tools/setup
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }

apt_folder() { # name: a fresh apt folder under the work folder
  mkdir -p "$work/$1/sources.list.d"
  echo "$work/$1"
}

# name, expected deb-src stanzas (Types/URIs/Suites/Components/Signed-By joined by '|')
check_added() {
  local dir=$work/$1 want=$2 got out
  out=$("$setup" --deb-src "$dir" 2>&1) || { fail "$1: exit code $?: $out"; return; }
  grep -q "adding $dir/sources.list.d/zek-src.sources" <<<"$out" || fail "$1: does not say what it adds: $out"
  got=$(awk 'BEGIN { RS = ""; FS = "\n" } { line = $1; for (i = 2; i <= NF; i++) line = line "|" $i; print line }' \
    "$dir/sources.list.d/zek-src.sources")
  [ "$got" = "$want" ] || fail "$1: wrote
$got
expected
$want"
  # A second run finds the entry it wrote and adds nothing.
  out=$("$setup" --deb-src "$dir" 2>&1) || fail "$1: second run failed: $out"
  grep -q "already names a deb-src entry" <<<"$out" || fail "$1: second run: $out"
}

one=$(apt_folder one-line)
cat >"$one/sources.list" <<'LIST'
# written by the installer
deb http://deb.debian.org/debian/ bookworm main non-free-firmware

deb [arch=amd64 signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://security.debian.org/debian-security bookworm-security main
# deb cdrom:[Debian GNU/Linux 12]/ bookworm main
deb https://packages.example.org/apt stable main
LIST
check_added one-line "Types: deb-src|URIs: http://deb.debian.org/debian/|Suites: bookworm|Components: main non-free-firmware
Types: deb-src|URIs: http://security.debian.org/debian-security|Suites: bookworm-security|Components: main|Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"

d822=$(apt_folder deb822)
cat >"$d822/sources.list.d/debian.sources" <<'LIST'
Types: deb
# a snapshot of the archive
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://deb.debian.org/debian-backports
Suites: bookworm-backports
Components: main
Enabled: no
LIST
cat >"$d822/sources.list.d/other.sources" <<'LIST'
Types: deb
URIs: https://packages.example.org/node
Suites: nodistro
Components: main
LIST
check_added deb822 "Types: deb-src|URIs: http://deb.debian.org/debian|Suites: bookworm bookworm-updates|Components: main|Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg"

have=$(apt_folder has-deb-src)
printf 'deb http://deb.debian.org/debian bookworm main\ndeb-src http://deb.debian.org/debian bookworm main\n' >"$have/sources.list"
out=$("$setup" --deb-src "$have" 2>&1) || fail "has-deb-src: exit code $?: $out"
[ ! -e "$have/sources.list.d/zek-src.sources" ] || fail "has-deb-src: added an entry beside an existing deb-src"

none=$(apt_folder none)
printf 'deb https://packages.example.org/apt stable main\n' >"$none/sources.list"
if out=$("$setup" --deb-src "$none" 2>&1); then
  fail "none: succeeded without a Debian archive"
else
  grep -q "no Debian archive found in $none/sources.list" <<<"$out" || fail "none: says $out"
  grep -q "FAILED while looking up the Debian sources" <<<"$out" || fail "none: does not name the step: $out"
fi

[ "$failures" -eq 0 ] && echo "setup's source look-up: all cases passed"
exit "$failures"
