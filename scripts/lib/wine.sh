# shellcheck shell=sh
# Wine as the Windows build's programs and tests run in it. Plain sh: the Wine prefix script of
# the tests sources it too.

# Wine quiet, in the given prefix, and never offering to install Mono or Gecko: the programs need
# neither, and the prompts would wait for a click nobody gives.
wine_environment() {
  export WINEPREFIX="$1" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
}

# Runs a command, and every Wine process it starts, without address-space randomization where the
# system allows it. Debian's wine64 has no preloader to hold Windows' fixed addresses before its
# loader's heap is placed, at random within 1 GiB of the loader (wine64-preloader, a package apart,
# was not shown by scripts/wine-starts.sh to end the failures); about one start in 5,000 finds
# Windows' shared user data page (0x7ffe0000) taken by that heap and ends at once ("failed to map
# the shared user data"). A container that forbids the change runs the command as it is.
#   fixed_layout COMMAND...
fixed_layout() {
  if setarch -R true 2>/dev/null; then
    setarch -R "$@"
  else
    "$@"
  fi
}

# The prefix in WINEPREFIX is made once and reused by later runs.
make_prefix_once() {
  [ -d "$WINEPREFIX" ] || fixed_layout wineboot -i >/dev/null 2>&1
}

# Ventrel's windows were laid out for Arial's metrics; Liberation Sans has the same.
#   map_arial WINE...   the command that runs wine: `wine`, or `timeout 60 wine` for a bound
map_arial() {
  fixed_layout "$@" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ \
    /d 'Liberation Sans' /f >/dev/null 2>&1 </dev/null
}

# Starts the prefix's services now, so that the first program measured or tested does not wait
# for them.
start_wine_services() {
  fixed_layout wine cmd /c exit >/dev/null 2>&1 </dev/null || true
}

# One Wine server and its services for a whole test run: otherwise each test program starts them
# anew and waits for them to shut down, with ctest's pipe held open meanwhile.
keep_wine_server() {
  wineserver -k 2>/dev/null || true
  wineserver -w 2>/dev/null || true
  wineserver -p || echo "warning: no persistent Wine server; the Windows tests run slowly" >&2
  start_wine_services
}

# The Windows test suites' Wine, in the given prefix: made if missing, Arial mapped, one server
# kept running. A step that fails here leaves the suites to say what it broke.
wine_for_windows_tests() {
  wine_environment "$1"
  make_prefix_once || true
  map_arial wine || true
  keep_wine_server
}

# Qt's DLLs and MinGW's runtime for the Qt programs, as a WINEPATH value.
#   qt_wine_path QT_PREFIX
qt_wine_path() {
  printf 'Z:%s/bin;Z:%s;Z:%s' "$1" "$(mingw_dll_folder libstdc++-6.dll)" \
    "$(mingw_dll_folder libwinpthread-1.dll)"
}

# The folder of one of MinGW-w64's runtime DLLs.
mingw_dll_folder() {
  dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name="$1")"
}
