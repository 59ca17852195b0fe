#!/usr/bin/env bash
# Checks scripts/lib.sh's package bookkeeping against a faked dpkg: the release's comparison of
# the packages under its two builds, the architecture of a package query, the cache key of a
# library built for another system, and the refusal of an unknown target.
set -euo pipefail
cd "$(dirname "$0")/../.."
fake=$(mktemp -d)
trap 'rm -rf "$fake"' EXIT

# A dpkg that answers from $fake/status ("<status> <name>:<arch> <version>" lines), on amd64.
mkdir "$fake/bin"
cat >"$fake/bin/dpkg" <<'SH'
#!/bin/sh
case $1 in
  --print-architecture) echo amd64 ;;
  --print-foreign-architectures) cat "$FAKE_STATUS.foreign" 2>/dev/null ;;
  --add-architecture) echo "$2" >>"$FAKE_STATUS.foreign" ;;
esac
SH
printf '#!/bin/sh\n' >"$fake/bin/fc-cache"
cat >"$fake/bin/dpkg-query" <<'SH'
#!/bin/sh
# dpkg-query -W -f=FORMAT [NAME:ARCH]
format=$2 package=$3
if [ -z "$package" ]; then cat "$FAKE_STATUS"; exit 0; fi
line=$(grep "^installed $package " "$FAKE_STATUS") || exit 1
case $format in
  *'{Status}'*) printf 'install ok installed' ;;
  *'{Version}'*) printf '%s' "${line##* }" ;;
esac
SH
chmod +x "$fake/bin/dpkg" "$fake/bin/dpkg-query" "$fake/bin/fc-cache"
export PATH="$fake/bin:$PATH" FAKE_STATUS=$fake/status
. scripts/lib.sh

failures=0
expect() { # WHAT EXPECTED ACTUAL
  if [ "$2" != "$3" ]; then
    printf 'FAILED: %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
    failures=$((failures + 1))
  fi
}
# run COMMAND...: "<its exit status> <its output>" in $ran.
run() { local status=0 output; output=$("$@" 2>&1) || status=$?; ran="$status $output"; }

cat >"$fake/status" <<'LIST'
installed libc6:amd64 2.36-9+deb12u14
installed libc6:arm64 2.36-9+deb12u14
installed zlib1g:amd64 1:1.2.13.dfsg-1
config-files libold:amd64 1.0
installed fonts-unifont:all 1:15.0.01-2
LIST
package_versions >"$fake/before"
expect "package_versions lists the installed packages, sorted, without the removed one's remains" \
  "$(printf '%s\n' 'fonts-unifont:all 1:15.0.01-2' 'libc6:amd64 2.36-9+deb12u14' \
    'libc6:arm64 2.36-9+deb12u14' 'zlib1g:amd64 1:1.2.13.dfsg-1')" "$(cat "$fake/before")"

package_versions >"$fake/again"
run changed_packages "$fake/before" "$fake/again"
expect "nothing changed: no package named" "0 " "$ran"

# Between the builds, an arm64 install upgrades the machine's own libc6 and adds a package.
sed -i 's/^installed libc6:amd64 .*/installed libc6:amd64 2.36-9+deb12u15/' "$fake/status"
echo "installed libsdl2-dev:arm64 2.26.5+dfsg-1" >>"$fake/status"
sed -i '/zlib1g/d' "$fake/status"
package_versions >"$fake/after"
run changed_packages "$fake/before" "$fake/after"
expect "a changed, an added and a removed package are each named, nothing else" \
  "1 $(printf '%s\n' 'libc6:amd64: 2.36-9+deb12u14 -> 2.36-9+deb12u15' \
    'libsdl2-dev:arm64: (none) -> 2.26.5+dfsg-1' 'zlib1g:amd64: 1:1.2.13.dfsg-1 -> (none)')" "$ran"

# A query names its architecture: the name's own, else this machine's or all.
expect "a bare name: this machine's" "libc6:amd64" "$(installed_name libc6)"
expect "an arch-independent package" "fonts-unifont:all" "$(installed_name fonts-unifont)"
expect "the architecture the name states" "libsdl2-dev:arm64" "$(installed_name libsdl2-dev:arm64)"
run installed libsdl2-dev
expect "installed for arm64 only is not installed for this machine" "1 " "$ran"
expect "a package's version" "2.36-9+deb12u15" "$(package_version libc6)"

# The cache key: the source version, then a hash of the recipe and the target's toolchain.
package_version() { echo "${fake_version:-2.26.5+dfsg-1}"; }
recipe() { cmake_library "$@" -DSDL_STATIC=ON; }
cross_toolchain="gcc 12"
key=$(cache_key libsdl2-dev recipe)
expect "the key begins with the version" "2.26.5+dfsg-1-" "${key%"${key##*-}"}"
expect "the same inputs, the same key" "$key" "$(cache_key libsdl2-dev recipe)"
changed=$(fake_version=2.26.6+dfsg-1 cache_key libsdl2-dev recipe)
[ "$changed" != "$key" ] || expect "another version, another key" "not $key" "$changed"
changed=$(cross_toolchain="gcc 13" cache_key libsdl2-dev recipe)
[ "$changed" != "$key" ] || expect "another toolchain, another key" "not $key" "$changed"
recipe() { cmake_library "$@" -DSDL_STATIC=OFF; }
changed=$(cache_key libsdl2-dev recipe)
[ "$changed" != "$key" ] || expect "another recipe, another key" "not $key" "$changed"

# Only what is missing is installed, each of another architecture once dpkg has it.
apt_get() { echo "apt-get $*" >>"$fake/apt"; }
need_root() { :; }
install_packages libc6 libsdl2-dev:arm64 fonts-unifont libepoxy-dev:arm64 g++ zlib1g:arm64
expect "apt-get installs the missing packages, and only those" \
  "$(printf '%s\n' 'apt-get update -qq' \
    'apt-get install -y -qq --no-install-recommends libepoxy-dev:arm64 g++ zlib1g:arm64')" \
  "$(cat "$fake/apt")"
expect "dpkg has the arm64 architecture, added once" arm64 "$(cat "$fake/status.foreign")"
rm "$fake/apt"
install_packages libc6 libsdl2-dev:arm64
expect "nothing missing: apt-get is not run" "" "$(cat "$fake/apt" 2>/dev/null)"

run install_for linux windos
expect "an unknown target stops the install, named" "2 no such target: windos" "$ran"

[ "$failures" = 0 ] || exit 1
echo "scripts/lib.sh: every check passed"
