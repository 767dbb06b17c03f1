# Shared by tools/run and tools/test: installs the Debian packages that are missing, then configures
# and builds. Sourced, not run.
set -euo pipefail
KVHT_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KVHT_BUILD=${KVHT_BUILD:-$KVHT_ROOT/build}
# Debug with tests and benchmarks for tools/test; tools/run asks for the optimized program alone.
KVHT_BUILD_TYPE=${KVHT_BUILD_TYPE:-Debug}
KVHT_CMAKE_OPTIONS=(${KVHT_CMAKE_OPTIONS[@]+"${KVHT_CMAKE_OPTIONS[@]}"})
KVHT_PACKAGES=(build-essential cmake ninja-build ccache pkgconf libgtest-dev libgmock-dev
  libbenchmark-dev qt6-base-dev qt6-translations-l10n libsqlcipher-dev fonts-dejavu-core xvfb
  xauth x11-utils libxcb-ewmh-dev libxss-dev libx11-dev libxcb-screensaver0-dev jwm xdotool
  imagemagick poppler-utils python3-icalendar sqlcipher faketime strace)

KVHT_PACKAGES+=(qt6-multimedia-dev libsodium-dev dex desktop-file-utils libical-dev)
kvht_install_missing() {
  local missing=()
  for p in "${KVHT_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installiere fehlende Pakete: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null
}

# Configures and builds; a failed step stops the calling script with the tool's own message, so no
# stale program or test binary is run after a broken build. Ninja shows its progress on one line.
kvht_build() {
  # Configure every time: new source files are found before the build, so moc sees new headers.
  if ! cmake -S "$KVHT_ROOT" -B "$KVHT_BUILD" -G Ninja -DCMAKE_BUILD_TYPE="$KVHT_BUILD_TYPE" \
    ${KVHT_CMAKE_OPTIONS[@]+"${KVHT_CMAKE_OPTIONS[@]}"} >/dev/null; then
    echo "Konfiguration fehlgeschlagen (siehe oben)." >&2
    exit 1
  fi
  echo "Baue in $KVHT_BUILD (der erste Bau dauert einige Minuten) …"
  if ! cmake --build "$KVHT_BUILD" --parallel "$(nproc)"; then
    echo "Bau fehlgeschlagen (Meldung des Compilers oben)." >&2
    exit 1
  fi
}
