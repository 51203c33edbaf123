# common.sh -- shared by tools/run, tools/test and tools/wine-env: set-up, build, Wine and a display.
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${ZEK_BUILD:-$here/build}
export ZEK_DEPS=${ZEK_DEPS:-$here/.deps}
export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LIBGL_ALWAYS_SOFTWARE=1

# Every script says which step failed: `step` names the one under way.
me=$(basename "$0")
step="starting"
started_pids=()
started_wineserver=
cleanup() {
  local rc=$?
  [ $rc -eq 0 ] || echo "$me: FAILED while $step (exit code $rc)" >&2
  # The server of this prefix, if this script started it: whatever still runs in the prefix ends.
  [ -z "$started_wineserver" ] || wineserver -k 2>/dev/null || true
  for pid in "${started_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  exit $rc
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

configure() { # tools/setup's argument ("" or --windows), then extra cmake args...
  local what=$1; shift
  step="setting up (tools/setup $what)"
  "$here/tools/setup" $what
  # Beside the build, not the set-up: wineboot would slow the libraries' builds, which the
  # configuration waits for.
  start_prefix
  if [ ! -f "$build/build.ninja" ]; then
    step="configuring the build in $build (cmake)"
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw64.cmake" -DZEK_DEPS="$ZEK_DEPS" "$@" >/dev/null
  fi
}

# The two programs and the files installed beside them: what tools/run starts.
build_programs() {
  configure --windows -DZEK_TESTS=ON
  step="building zekedit and zekconv in $build"
  cmake --build "$build" -j"$(nproc)" --target zekedit zekconv install_tree
}

# Everything: the programs, the tests and the benchmarks.
build_everything() {
  configure "" -DZEK_TESTS=ON
  step="building the programs and the tests in $build"
  cmake --build "$build" -j"$(nproc)"
}

# A private Xvfb display, unless $DISPLAY is given and wanted.
start_display() {
  local n
  step="starting a private Xvfb display"
  for n in $(seq 90 140); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    # With GLX for Wine's OpenGL (Mesa draws it in software: LIBGL_ALWAYS_SOFTWARE above).
    Xvfb ":$n" -screen 0 1280x1024x24 +extension GLX -nolisten tcp >/dev/null 2>&1 &
    started_pids+=($!)
    export DISPLAY=":$n"
    for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
  done
  echo "$me: could not start Xvfb on any display from :90 to :140" >&2
  return 1
}

# The Wine prefix is made once. wineboot takes about as long as building the programs, so
# start_prefix starts it beside the set-up and the build, and start_wine waits for it.
prefix_pid=
make_prefix() {
  wineboot -i || true
  # Unmanaged windows: destroying a visible window takes milliseconds instead of seconds.
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f || true
  wineserver -w || true
}
start_prefix() {
  [ -f "$WINEPREFIX/system.reg" ] || [ -n "$prefix_pid" ] && return 0
  mkdir -p "$WINEPREFIX"
  make_prefix >"$build/wineprefix.log" 2>&1 </dev/null &
  prefix_pid=$!
}

# A persistent wineserver makes every later start fast. The server is the prefix's own:
# `wineserver` with this WINEPREFIX reaches it, whatever its process is named.
start_wine() {
  start_prefix
  if [ -n "$prefix_pid" ]; then
    step="making the Wine prefix $WINEPREFIX (wineboot, once; its log: $build/wineprefix.log)"
    wait "$prefix_pid"
    prefix_pid=
    [ -f "$WINEPREFIX/system.reg" ] || { echo "$me: wineboot made no prefix in $WINEPREFIX" >&2; return 1; }
  fi
  step="starting the Wine server of $WINEPREFIX"
  local rc=0
  wineserver -p || rc=$?
  if [ $rc -eq 0 ]; then
    started_wineserver=1
  elif [ $rc -eq 2 ]; then
    # Already running: another script's, or left behind by one that was killed. Used, not stopped.
    echo "$me: the Wine server of $WINEPREFIX is already running; using it" \
      "(stop it with: WINEPREFIX=$WINEPREFIX wineserver -k)" >&2
  else
    return $rc
  fi
  # The prefix's own services start with its first program: start them here, detached from
  # the pipes of any test, which would otherwise stay open until they end.
  step="starting the services of $WINEPREFIX"
  wine cmd /c exit >/dev/null 2>&1 </dev/null || true
}

# The native build of the portable libraries: clang with ASan and UBSan (no recovery) and
# libFuzzer coverage, its tests run by CTest and its fuzz targets for a bounded time.
native=$build/native
configure_and_build_native() {
  if [ ! -f "$native/build.ninja" ]; then
    step="configuring the native sanitizer build in $native (cmake)"
    CC=clang-14 CXX=clang++-14 cmake -S "$here" -B "$native" -G Ninja -DZEK_TESTS=ON \
      -DZEK_SANITIZE=ON -DZEK_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZEK_DEPS="$ZEK_DEPS" >/dev/null
  fi
  step="building the native sanitizer build in $native"
  cmake --build "$native" -j"$(nproc)"
}

# Each fuzz target for $1 seconds, all at once; new inputs go to the build's own corpus folder,
# the seeds in fuzz/corpus are only read. The map reader runs a second time with inputs up to
# 8 KB, long enough to hold whole entities with their brushes, at full length from the start
# (the fuzzer would otherwise grow its inputs slowly over a run this short).
run_fuzzers() {
  step="fuzzing"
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
