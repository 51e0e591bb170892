# Sourced: sets up Debian's Emscripten for a build folder ($1). Debian freezes its cache of
# system libraries; a private configuration points Emscripten at a writable copy inside the
# build folder, so nothing outside it changes.
web_build=$(mkdir -p "$1" && cd "$1" && pwd)
em_root=/usr/share/emscripten
mkdir -p "$web_build/emscripten"
if [[ ! -d "$web_build/emscripten/cache" ]]; then
  cp -r "$em_root/cache" "$web_build/emscripten/cache.tmp"
  mv "$web_build/emscripten/cache.tmp" "$web_build/emscripten/cache"
fi
cat >"$web_build/emscripten/config" <<CFG
EMSCRIPTEN_ROOT = '$em_root'
LLVM_ROOT = '/usr/bin'
BINARYEN_ROOT = '/usr'
NODE_JS = '$(command -v node)'
FROZEN_CACHE = False
CACHE = '$web_build/emscripten/cache'
PORTS = '$web_build/emscripten/ports'
LLVM_ADD_VERSION = '14'
CLANG_ADD_VERSION = '14'
CFG
export EM_CONFIG="$web_build/emscripten/config"
export EM_CACHE="$web_build/emscripten/cache"
# The optimiser's JavaScript passes need acorn, which Debian keeps among its node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Node 20 refuses the threads flag emcmake passes and its fetch breaks the output's loader.
export RAVU_NODE="$(command -v node);--no-experimental-fetch"
