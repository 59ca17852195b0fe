# shellcheck shell=bash
# Sourced by every script (after `cd` to the repository): the one place for what they share.
#   Packages      each target's Debian packages; one check and one install of them, for
#                 every architecture; the versions of everything installed, to compare
#   Sources       Debian's source packages: the deb-src set-up and the download
#   Cross builds  a library built for another system (Windows, the web) from the Debian
#                 source of the version this machine has, once, into a cache outside the
#                 repository keyed by that version and the build recipe's hash
#   Display       a private Xvfb, ended when the script exits
#   End to end    the end-to-end checks of one target, chosen by their CTest labels
# Sourcing it only sets root (the repository) and reads this machine's architecture.

[ -z "${varnel_lib_loaded:-}" ] || return 0
varnel_lib_loaded=1
root=$PWD # the repository

# stamp WHAT: a progress line with the time.
stamp() { echo "== $(date +%T) $*"; }

# at_exit COMMAND: runs COMMAND when the script exits, the latest registered first.
exit_commands=()
at_exit() {
  exit_commands=("$1" "${exit_commands[@]}")
  trap run_exit_commands EXIT
}
run_exit_commands() {
  local command
  for command in "${exit_commands[@]}"; do eval "$command"; done
}

# --- Packages ---------------------------------------------------------------------------------
# What each target needs, to build, run, test and (release) package and prove. A command
# installs every list it will use before its first build: an install between two builds can
# upgrade what the first one was built against (apt upgrades this machine's own libc6 with a
# newer arm64 one). A name:arch package is that architecture's.
packages_linux=(
  g++ cmake ninja-build pkg-config
  libsdl2-dev libepoxy-dev libgl-dev libgl1-mesa-dri libegl-mesa0
  libpng-dev zlib1g-dev # pictures from files (the picture library; varnel itself loads none)
  libvorbis-dev libogg-dev # Ogg Vorbis: the sound library (varnel plays none), the clicker's music
  patch                 # Debian's fixes applied to libpng's source (cross and fuzz builds)
  unifont
  libgtest-dev libbenchmark-dev libstb-dev
  xvfb xdotool x11-utils x11-xkb-utils xkb-data imagemagick libx11-dev openbox
  clang libclang-rt-14-dev # the fuzz preset: clang with libFuzzer and its sanitizer runtimes
  valgrind                 # scripts/valgrind
  shellcheck               # the test scripts.shellcheck: every script checked
)
# The mingw-w64 cross compiler with posix threads, Wine, meson (libepoxy's build).
packages_windows=(g++-mingw-w64-x86-64-posix wine wine64 meson)
# Emscripten; headless Chromium and what the check's Python needs (its pictures, decoded and
# compared fast).
packages_web=(emscripten chromium python3-websocket python3-numpy python3-pil)
# The cross toolchain, the arm64 libraries the build links and the render suite loads (Mesa's
# arm64 driver through SDL's EGL), qemu, and arch-test (mmdebstrap's arm64 roots).
packages_arm64=(
  crossbuild-essential-arm64 qemu-user-static arch-test
  libsdl2-dev:arm64 libepoxy-dev:arm64 libgl-dev:arm64 libgtest-dev:arm64
  libpng-dev:arm64 zlib1g-dev:arm64 libvorbis-dev:arm64 libogg-dev:arm64
  libgl1-mesa-dri:arm64 libegl-mesa0:arm64
)
# The release's packaging, checks and proofs.
packages_release=(lintian appstream dpkg-dev patchelf mmdebstrap diffoscope-minimal nsis)

native_arch=$(dpkg --print-architecture)

# installed_packages: every package installed, as name:arch, one a line.
installed_packages() {
  dpkg-query -W -f='${db:Status-Status} ${Package}:${Architecture}\n' | awk '$1 == "installed" { print $2 }'
}

# installed_name PACKAGE [INSTALLED]: the package as dpkg names the one installed,
# PACKAGE:<architecture>: the architecture its name states (libsdl2-dev:arm64), else this
# machine's own or "all". Status 1 when it is not installed. Looked up in INSTALLED
# (installed_packages' list) when given, else asked of dpkg. Every query names its
# architecture: a bare name answers once for each architecture installed.
installed_name() {
  local name=${1%%:*} arch arches="$native_arch all"
  case $1 in *:*) arches=${1##*:} ;; esac
  for arch in $arches; do
    if [ $# -gt 1 ]; then
      grep -qxF "$name:$arch" <<<"$2" || continue
    else
      [ "$(dpkg-query -W -f='${Status}' "$name:$arch" 2>/dev/null)" = "install ok installed" ] || continue
    fi
    echo "$name:$arch"
    return 0
  done
  return 1
}
installed() { installed_name "$1" >/dev/null; }

# package_version PACKAGE [FIELD]: the installed package's version (or another of its
# fields, such as source:Version).
package_version() {
  local name
  name=$(installed_name "$1") || { echo "the Debian package $1 is not installed" >&2; return 1; }
  dpkg-query -W -f="\${${2:-Version}}" "$name"
}

# words_of FILE...: the files' words, one a line, without their # comments (lists of packages).
words_of() { sed 's/#.*//' "$@" | tr -s ' \t' '\n\n' | sed '/^$/d'; }

# apt_get ARGUMENT...: apt-get without questions, waiting for another's lock (a shared machine).
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"; }

need_root() {
  [ "$(id -u)" -eq 0 ] || { echo "$1 (run as root)" >&2; exit 1; }
}

# install_packages PACKAGE...: installs those missing, adding dpkg's architecture for any
# other architecture named. Nothing when all are there.
install_packages() {
  local missing=() arches=() have p arch
  have=$(installed_packages)
  for p; do installed_name "$p" "$have" >/dev/null || missing+=("$p"); done
  [ ${#missing[@]} -gt 0 ] || return 0
  need_root "missing packages: ${missing[*]}"
  for p in "${missing[@]}"; do
    case $p in *:*) arches+=("${p##*:}") ;; esac
  done
  for arch in $(printf '%s\n' "${arches[@]}" | sort -u); do
    grep -qx "$arch" <<<"$(dpkg --print-foreign-architectures)" || dpkg --add-architecture "$arch"
  done
  echo "installing: ${missing[*]}"
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  # A font package can rewrite its font folder after fontconfig built its caches; every X
  # client then rescans the fonts when it starts (a window manager's start takes several
  # times longer).
  if command -v fc-cache >/dev/null; then fc-cache; fi
}

# install_for TARGET...: every package of those targets (linux windows web arm64 release, or
# all).
install_for() {
  local target list=()
  for target; do
    case $target in
      linux) list+=("${packages_linux[@]}") ;;
      windows) list+=("${packages_windows[@]}") ;;
      web) list+=("${packages_web[@]}") ;;
      arm64) list+=("${packages_arm64[@]}") ;;
      release) list+=("${packages_release[@]}") ;;
      all) install_for linux windows web arm64 release; return ;;
      *) echo "no such target: $target" >&2; exit 2 ;;
    esac
  done
  install_packages "${list[@]}"
}

# package_versions: every package installed on this machine, one "name:arch version" a line,
# sorted.
package_versions() {
  dpkg-query -W -f='${db:Status-Status} ${Package}:${Architecture} ${Version}\n' |
    awk '$1 == "installed" { print $2, $3 }' | LC_ALL=C sort
}

# changed_packages BEFORE AFTER: names, one a line, each package whose version differs
# between two package_versions files, or that is in one only; status 1 if any.
changed_packages() {
  local changes
  changes=$(LC_ALL=C join -a 1 -a 2 -e '(none)' -o 0,1.2,2.2 "$1" "$2" |
    awk '$2 != $3 { print $1 ": " $2 " -> " $3 }')
  [ -z "$changes" ] && return 0
  echo "$changes"
  return 1
}

# --- Debian's source packages -------------------------------------------------------------
# debian_sources: a deb-src twin of each of the machine's apt entries, unless it has one:
# source packages come from the archive the machine already uses.
debian_sources() {
  grep -Eqs '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' \
    /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources && return 0
  need_root "no deb-src entry in the apt sources"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    sed -E 's/^Types:.*/Types: deb-src/' "$f" >"/etc/apt/sources.list.d/varnel-src-$(basename "$f")"
  done
  if [ -f /etc/apt/sources.list ]; then
    sed -nE 's/^[[:space:]]*deb[[:space:]]/deb-src /p' /etc/apt/sources.list \
      >/etc/apt/sources.list.d/varnel-src.list
  fi
  apt_get update -qq
}

# fetch_source PACKAGE WORK: downloads the source of the installed binary package PACKAGE, at
# exactly its version, into the fresh folder WORK and unpacks its upstream tarball there
# (Debian's changes are packaging; the builds need none of them, and the archive may no
# longer serve every part of an older package). When the archive no longer serves that
# version whole (a security update superseded, or a mirror without it), another Debian version
# of the same upstream version gives the same tarball, and Debian's changes beside it (see
# debian_patches). Prints the unpacked tree.
fetch_source() {
  local source version work=$2 orig upstream other
  source=$(package_version "$1" source:Package)
  version=$(package_version "$1" source:Version)
  debian_sources
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get source --download-only -qq "$source=$version" >/dev/null 2>apt.log) || true
  upstream=$(sed -E 's/^[0-9]+://; s/-[^-]*$//' <<<"$version")
  for other in $(apt-cache showsrc "$source" 2>/dev/null | sed -n 's/^Version: //p'); do
    [ -z "$(find "$work" -maxdepth 1 -name '*.debian.tar.*')" ] || break
    [ "$(sed -E 's/^[0-9]+://; s/-[^-]*$//' <<<"$other")" = "$upstream" ] || continue
    (cd "$work" && apt-get source --download-only -qq "$source=$other" >/dev/null 2>>apt.log) || true
  done
  orig=$(find "$work" -maxdepth 1 -name '*.orig.tar.*' | head -n 1)
  if [ -z "$orig" ]; then
    cat "$work/apt.log" >&2
    echo "cannot fetch the source of $source $version" >&2
    return 1
  fi
  tar -xf "$orig" -C "$work"
  find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1
}

# debian_patches SOURCE: applies Debian's own patches (debian/patches/series, from the
# Debian changes fetch_source downloaded beside the tree) to the tree SOURCE, for a library
# whose Debian version carries security fixes its upstream version lacks (libpng, which
# reads whatever file a player's folder holds). Status 1 when they are missing or one fails.
debian_patches() {
  local folder debian patch
  folder=$(dirname "$1")
  debian=$(find "$folder" -maxdepth 1 -name '*.debian.tar.*' | head -n 1)
  [ -n "$debian" ] || { echo "no Debian changes beside $1" >&2; return 1; }
  tar -xf "$debian" -C "$folder"
  [ -f "$folder/debian/patches/series" ] || return 0
  sed 's/#.*//' "$folder/debian/patches/series" | while read -r patch _; do
    [ -z "$patch" ] || patch -d "$1" -p1 -s --no-backup-if-mismatch <"$folder/debian/patches/$patch" || exit 1
  done
}

# --- Libraries built for another system ---------------------------------------------------
# cross_target TARGET TOOLCHAIN...: the system the next libraries are built for: its cache
# folder, and what identifies its toolchain (files and packages, whose contents and versions
# go into every library's cache key). The caller then sets cross_configure, the command that
# configures a CMake project for it (such as "emcmake cmake"), and cross_meson, meson's
# arguments for it.
cross_target() {
  cross_cache=${XDG_CACHE_HOME:-$HOME/.cache}/varnel/$1
  cross_configure=(cmake)
  cross_meson=()
  shift
  local what
  cross_toolchain=
  for what; do
    if [ -f "$what" ]; then
      cross_toolchain+=$(cat "$what")
    else
      cross_toolchain+="$what $(package_version "$what")"
    fi
  done
}

# cache_key PACKAGE RECIPE: the installed package's source version and the hash of how it is
# built (the recipe, the functions it calls and the target's toolchain), so that a new
# version or a changed recipe builds afresh.
cache_key() {
  local version hash
  version=$(package_version "$1" source:Version)
  hash=$({ declare -f "$2" cmake_library meson_library; echo "$cross_toolchain"; } | sha256sum | cut -c1-12)
  echo "$version-$hash"
}

# cross_library NAME PACKAGE RECIPE: the library NAME built for the current target from the
# Debian source of the installed PACKAGE by the function RECIPE SOURCE BUILD PREFIX, once,
# into the target's cache; sets cross_prefix. A build counts once marked complete, so that an
# interrupted one is made again; older builds of NAME go.
cross_library() {
  local name=$1 package=$2 recipe=$3 work old src
  cross_prefix=$cross_cache/$name-$(cache_key "$package" "$recipe")
  [ -f "$cross_prefix/.complete" ] && return 0
  stamp "$name $(package_version "$package" source:Version) for $(basename "$cross_cache"), once"
  work=$cross_cache/work/$name
  src=$(fetch_source "$package" "$work")
  rm -rf "$cross_prefix"
  if ! "$recipe" "$src" "$work/build" "$cross_prefix" >"$work.log" 2>&1; then
    tail -n 40 "$work.log" >&2
    echo "building $name failed; its log: $work.log" >&2
    exit 1
  fi
  rm -rf "$work" "$work.log"
  rmdir "$cross_cache/work" 2>/dev/null || true
  touch "$cross_prefix/.complete"
  for old in "$cross_cache/$name"-[0-9]*; do
    [ "$old" = "$cross_prefix" ] || rm -rf "$old"
  done
}

# cmake_library SOURCE BUILD PREFIX OPTION...: configures for the target, builds and installs
# a release build of a CMake project.
cmake_library() {
  local source=$1 build=$2 prefix=$3
  shift 3
  "${cross_configure[@]}" -S "$source" -B "$build" -G Ninja -Wno-dev \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@"
  cmake --build "$build" -j "$(nproc)"
  cmake --install "$build"
}

# meson_library SOURCE BUILD PREFIX OPTION...: the same for a meson project, static.
meson_library() {
  local source=$1 build=$2 prefix=$3
  shift 3
  meson setup "$build" "$source" "${cross_meson[@]}" --prefix "$prefix" --libdir lib \
    --buildtype release --default-library static "$@"
  meson compile -C "$build" -j "$(nproc)"
  meson install -C "$build"
}

# --- A program's packaging --------------------------------------------------------------------
# read_game SCRIPT PACKAGING FIELD...: the fields of the packaging folder's file game (what
# each holds: packaging/game) as variables, a field the file leaves out empty. Stops, naming
# SCRIPT, when the file is missing or one of the FIELDs given is empty (or, for screenshot,
# names no file).
read_game() {
  local script=$1 packaging=$2 field missing=()
  shift 2
  [ -f "$packaging/game" ] || { echo "$script: $packaging has no file game" >&2; exit 2; }
  # shellcheck disable=SC2034 # the callers' fields
  program='' built='' id='' data='' icons='' screenshot='' libraries='' title=''
  # shellcheck source=packaging/game
  . "$packaging/game"
  for field; do
    if [ -z "${!field}" ] || { [ "$field" = screenshot ] && [ ! -f "$screenshot" ]; }; then
      missing+=("$field")
    fi
  done
  [ ${#missing[@]} -eq 0 ] || { echo "$script: $packaging/game names no ${missing[*]}" >&2; exit 2; }
}

# --- A private display ------------------------------------------------------------------------
# start_xvfb [WIDTHxHEIGHT]: an Xvfb (1280x1024 unless given) that picks a free display number
# itself and writes it to fd 3 once it accepts clients; sets display (":N") and xvfb_pid; ended
# by stop_xvfb or the script's exit.
# -noreset: without it Xvfb resets when its last client leaves, and a client connecting
# during the reset fails.
start_xvfb() {
  stop_xvfb
  xvfb_dir=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 "${1:-1280x1024}x24" -nolisten tcp -noreset \
    3>"$xvfb_dir/display" 2>"$xvfb_dir/xvfb.log" &
  xvfb_pid=$!
  [ -n "${xvfb_at_exit:-}" ] || { at_exit stop_xvfb; xvfb_at_exit=1; }
  local deadline=$((SECONDS + 30))
  until grep -qs . "$xvfb_dir/display"; do
    if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$xvfb_pid" 2>/dev/null; then
      cat "$xvfb_dir/xvfb.log" >&2
      echo "Xvfb did not start" >&2
      exit 1
    fi
    sleep 0.1
  done
  # shellcheck disable=SC2034 # the callers' DISPLAY
  display=":$(head -n 1 "$xvfb_dir/display")"
}

stop_xvfb() {
  if [ -n "${xvfb_pid:-}" ]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  fi
  [ -z "${xvfb_dir:-}" ] || rm -rf "$xvfb_dir"
  xvfb_pid='' xvfb_dir=''
}

# --- End to end -----------------------------------------------------------------------------
# e2e_filter LABEL: the end-to-end checks that say they run on LABEL (their CTest labels in
# tests/e2e/CMakeLists.txt), as a GoogleTest filter. Needs the Linux build's e2e_tests.
e2e_filter() {
  local filter
  filter=$(ctest --test-dir "$root/build" -N -L "^$1\$" | sed -n 's/^ *Test *#[0-9]*: e2e\.//p' | paste -sd:)
  [ -n "$filter" ] || { echo "no end-to-end check is labelled $1" >&2; return 1; }
  echo "$filter"
}

# run_e2e LABEL FOLDER PROGRAM [NAME=VALUE...]: the Linux build's end-to-end checks labelled
# LABEL, driving PROGRAM (a command that runs the program to test), with the variables
# given; a failing check saves its screenshots in FOLDER. Status 1 if any failed.
run_e2e() {
  local label=$1 folder=$2 program=$3 filter
  shift 3
  filter=$(e2e_filter "$label") || return 1
  mkdir -p "$folder"
  if ! (cd "$folder" && env VARNEL_E2E_PROGRAM="$program" "$@" "$root/build/tests/e2e/e2e_tests" \
    --gtest_filter="$filter" --gtest_brief=1); then
    echo "the end-to-end checks of the $label program failed (screenshots: $folder)" >&2
    return 1
  fi
}
