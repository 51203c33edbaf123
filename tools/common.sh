# common.sh -- shared by tools/run and tools/test: set-up, configure and build, Wine and a display.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZEK_BUILD:-$here/build}
export ZEK_DEPS=${ZEK_DEPS:-$here/.deps}
export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LIBGL_ALWAYS_SOFTWARE=1

started_pids=()
cleanup() {
  [ -n "${WINEPREFIX:-}" ] && [ ${#started_pids[@]} -gt 0 ] && wineserver -k 2>/dev/null || true
  for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
trap cleanup EXIT

configure_and_build() { # extra cmake args...
  "$here/tools/setup"
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw64.cmake" -DZEK_DEPS="$ZEK_DEPS" "$@"
  fi
  cmake --build "$build" -j"$(nproc)"
}

# A private Xvfb display, unless $DISPLAY is given and wanted.
start_display() {
  local n
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    # With GLX for Wine's OpenGL (Mesa draws it in software: LIBGL_ALWAYS_SOFTWARE above).
    Xvfb ":$n" -screen 0 1280x1024x24 +extension GLX -nolisten tcp >/dev/null 2>&1 &
    started_pids+=($!)
    export DISPLAY=":$n"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  done
  echo "could not start Xvfb" >&2
  return 1
}

# The Wine prefix is made once; a persistent wineserver makes every later start fast.
start_wine() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot -i >/dev/null 2>&1 || true
    # Unmanaged windows: destroying a visible window takes milliseconds instead of seconds.
    wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 || true
    wineserver -w || true
  fi
  wineserver -p
  local pid
  pid=$(pgrep -n -x wineserver -U "$(id -u)" || true)
  [ -n "$pid" ] && started_pids+=("$pid")
  # The prefix's own services start with its first program: start them here, detached from
  # the pipes of any test, which would otherwise stay open until they end.
  wine cmd /c exit >/dev/null 2>&1 </dev/null || true
}

# The native build of the portable libraries: clang with ASan and UBSan (no recovery) and
# libFuzzer coverage, its tests run by CTest and its fuzz targets for a bounded time.
native=$build/native
configure_and_build_native() {
  if [ ! -f "$native/build.ninja" ]; then
    CC=clang-14 CXX=clang++-14 cmake -S "$here" -B "$native" -G Ninja -DZEK_TESTS=ON \
      -DZEK_SANITIZE=ON -DZEK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  cmake --build "$native" -j"$(nproc)"
}

# Each fuzz target for $1 seconds, all at once; new inputs go to the build's own corpus folder,
# the seeds in fuzz/corpus are only read. The map reader runs a second time with inputs up to
# 8 KB, long enough to hold whole entities with their brushes, at full length from the start
# (the fuzzer would otherwise grow its inputs slowly over a run this short).
run_fuzzers() {
  local seconds=$1 status=0 pids=() names=() f name seeds run limit
  for f in "$native"/fuzz-bin/fuzz_* "$native"/bin/fuzz_*; do
    [ -x "$f" ] || continue
    name=$(basename "$f")
    seeds=()
    [ -d "$here/fuzz/corpus/${name#fuzz_}" ] && seeds=("$here/fuzz/corpus/${name#fuzz_}")
    for limit in "" $([ "$name" = fuzz_mapfile ] && echo 8192); do
      run=$name${limit:+-$limit}
      mkdir -p "$native/fuzz-corpus/$run" "$native/fuzz-logs"
      "$f" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
        ${limit:+-max_len=$limit -len_control=0} -artifact_prefix="$native/fuzz-logs/$run-" "$native/fuzz-corpus/$run" \
        "${seeds[@]}" >"$native/fuzz-logs/$run.log" 2>&1 &
      pids+=($!)
      names+=("$run")
    done
  done
  local i
  for i in "${!pids[@]}"; do
    if wait "${pids[$i]}"; then
      echo "fuzz: ${names[$i]} ran ${seconds} s without a finding"
    else
      echo "fuzz: ${names[$i]} FAILED; its log:" >&2
      tail -n 60 "$native/fuzz-logs/${names[$i]}.log" >&2
      status=1
    fi
  done
  return $status
}
