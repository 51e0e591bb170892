#!/usr/bin/env bash
# Builds the C libraries the browser build links (SDL2 and its image, font and sound
# libraries with what they need) for WebAssembly, from Debian's own source
# packages, into one static prefix. The prefix is kept in a cache folder named after the
# libraries' versions, so a second run only checks that it is there.
# Usage: build-libs.sh BUILD_DIR   (prints the prefix's path last)
# Expects the toolchain set up by env.sh (sourced here).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(mkdir -p "$1" && cd "$1" && pwd)
source "$here/env.sh" "$build"

# Source packages, each with the binary package whose version names it: the cache key is
# made of those versions, so it is known before any source is fetched.
packages=(libsdl2 libsdl2-image libsdl2-ttf libsdl2-mixer freetype harfbuzz libpng1.6 zlib
          libogg libvorbis)
binaries=(libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev libfreetype-dev
          libharfbuzz-dev libpng-dev zlib1g-dev libogg-dev libvorbis-dev)
versions=()
for i in "${!packages[@]}"; do
  v=$(apt-cache policy "${binaries[$i]}" 2>/dev/null | awk '/Candidate:/{print $2; exit}' || true)
  versions+=("${packages[$i]}=${v:-?}")
done
key=$(printf '%s\n' "${versions[@]}" "emcc=$(emcc -dumpversion)" "recipe=$(sha1sum "$0" | cut -c1-12)" |
      sha1sum | cut -c1-16)
prefix="$build/libs/$key"
if [[ -f "$prefix/.done" ]]; then
  echo "$prefix"
  exit 0
fi
echo "web libraries: building into $prefix" >&2
start=$(date +%s)

src="$build/libs/src"
mkdir -p "$src" "$build/libs/apt"
apt_opts=(-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=/dev/null
          -o "Dir::Etc::sourcelist=$build/libs/apt/src.sources"
          -o "Dir::State::Lists=$build/libs/apt/lists" -o "Dir::Cache=$build/libs/apt/cache")
fetch_sources() {
  # A deb-src entry for the archive and suite the machine installs its packages from, kept
  # in the build folder: the machine's own apt set-up stays as it is.
  local list codename
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  list=$(grep -lsE "^Suites: *$codename( |\$)" /etc/apt/sources.list.d/*.sources | head -n1 || true)
  mkdir -p "$build/libs/apt/lists/partial" "$build/libs/apt/cache/archives/partial"
  if [[ -n "$list" ]]; then
    # The first stanza naming the release itself (not its security or update suites).
    awk -v c="$codename" 'BEGIN{RS=""; ORS="\n\n"} $0 ~ "Suites: *" c "( |\n|$)" {print; exit}' "$list" |
      sed 's/^Types: *deb$/Types: deb-src/' >"$build/libs/apt/src.sources"
  else
    local line
    line=$(grep -hsE "^deb [^ ]+ $codename " /etc/apt/sources.list | head -n1)
    read -r _ uri suite comps <<<"$line"
    printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: %s\n' "$uri" "$suite" "${comps:-main}" \
      >"$build/libs/apt/src.sources"
  fi
  apt-get "${apt_opts[@]}" -q update >&2
  (cd "$src" && apt-get "${apt_opts[@]}" -q source --download-only "${packages[@]}" >&2)
}
# The versions above come from the machine's binary lists, which may lack source entries:
# ask the private list once sources are known.
if ! ls "$src"/*.dsc >/dev/null 2>&1; then fetch_sources; fi

unpack() {  # name → source folder
  local dsc dir
  dsc=$(ls "$src"/"$1"_*.dsc | head -n1)
  dir="$src/$1"
  if [[ ! -d "$dir" ]]; then
    dpkg-source --no-check -x "$dsc" "$dir" >&2
  fi
  echo "$dir"
}

obj="$build/libs/obj/$key"
rm -rf "$prefix" "$obj"
mkdir -p "$prefix" "$obj"
jobs=${RAVU_JOBS:-$(nproc)}
cm() {  # cmake project in $1, built in its own folder, installed into the prefix
  local name=$1 dir=$2
  shift 2
  emcmake cmake -S "$dir" -B "$obj/$name" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$RAVU_NODE" -DCMAKE_POLICY_DEFAULT_CMP0074=NEW \
    "$@" >"$obj/$name.log" 2>&1 || { tail -40 "$obj/$name.log" >&2; return 1; }
  cmake --build "$obj/$name" -j "$jobs" >>"$obj/$name.log" 2>&1 ||
    { tail -40 "$obj/$name.log" >&2; return 1; }
  cmake --install "$obj/$name" >>"$obj/$name.log" 2>&1
  echo "  $name done" >&2
}
export PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig:$prefix/share/pkgconfig"
export PKG_CONFIG_PATH=

# zlib's CMake wants the Windows files Debian's tarball leaves out: its configure instead.
z=$(unpack zlib)
(cd "$z" && CFLAGS="-O2" emconfigure ./configure --static --prefix="$prefix" >/dev/null &&
  emmake make -j "$jobs" libz.a >/dev/null && emmake make install >/dev/null) >&2
echo "  zlib done" >&2

cm libpng "$(unpack libpng1.6)" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" \
  -DZLIB_INCLUDE_DIR="$prefix/include"
cm ogg "$(unpack libogg)" -DINSTALL_DOCS=OFF -DBUILD_TESTING=OFF
cm vorbis "$(unpack libvorbis)" -DOGG_ROOT="$prefix"
cm freetype "$(unpack freetype)" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_ZLIB=OFF -DFT_REQUIRE_ZLIB=ON -DZLIB_ROOT="$prefix" \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
cm harfbuzz "$(unpack harfbuzz)" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
  -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF
cm sdl2 "$(unpack libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
  -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
cm sdl2_image "$(unpack libsdl2-image)" "${sdl[@]}" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF \
  -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF \
  -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
  -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF \
  -DSDL2IMAGE_XV=OFF
cm sdl2_ttf "$(unpack libsdl2-ttf)" "${sdl[@]}" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON \
  -DSDL2TTF_SAMPLES=OFF
cm sdl2_mixer "$(unpack libsdl2-mixer)" "${sdl[@]}" -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2MIXER_VORBIS=VORBISFILE -DSDL2MIXER_VORBIS_VORBISFILE_SHARED=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_WAVE=ON -DSDL2MIXER_CMD=OFF

printf '%s\n' "${versions[@]}" >"$prefix/versions.txt"
touch "$prefix/.done"
# Only the current build is kept: older prefixes and every object folder go.
find "$build/libs" -mindepth 1 -maxdepth 1 -name '????????????????' ! -name "$key" -exec rm -rf {} +
rm -rf "$build/libs/obj"
echo "web libraries: built in $(( $(date +%s) - start )) s" >&2
echo "$prefix"
