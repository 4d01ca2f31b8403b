#!/usr/bin/env bash
# Installs what the build and the tests need (Debian packages) and configures build/. Idempotent.
set -euo pipefail
cd "$(dirname "$0")"

# The checked builds (make sanitize, make fuzz) take clang with its sanitizer and fuzzer runtimes
# and LLVM's symbolizer for their reports; the window tests drive Xvfb with xdotool; the text
# font's check draws it again with FreeType from DejaVu Sans Mono. The build checks the manual
# pages with man and groff; packaging/check-install validates the desktop entry and metainfo,
# makes the Debian package (dpkg-shlibdeps) and checks it with lintian. make web builds with
# Emscripten, and its test plays the page in chromium.
packages=(build-essential cmake ninja-build pkg-config googletest libgtest-dev libgmock-dev
          libbenchmark-dev libpng-dev libsdl2-dev ffmpeg xvfb xauth tmux xdotool procps
          clang-14 libclang-rt-14-dev llvm-14 libfreetype-dev fonts-dejavu-core
          man-db groff-base desktop-file-utils appstream dpkg-dev lintian emscripten chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "setup.sh: these packages are missing and installing them needs root: ${missing[*]}" >&2
      exit 1
    fi
    sudo="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq </dev/null
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
fi

if [ ! -f build/build.ninja ]; then
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
fi
