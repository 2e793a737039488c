# Installs the Debian packages the build and the tests need; sourced by scripts/test and scripts/demo.
velmora_packages=(
  g++ cmake ninja-build make pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev libsuitesparse-dev
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev qt6-tools-dev qt6-l10n-tools
  libgl-dev libglu1-mesa-dev libgl1-mesa-dri xvfb xauth fonts-dejavu-core fonts-ipafont-gothic
  qt6-translations-l10n libqcustomplot-dev libnlopt-cxx-dev python3 python3-numpy python3-scipy
)

# What the clang builds need beyond them (scripts/test's sanitizer build, scripts/fuzz): clang 16
# with its fuzzer and sanitizer runtimes (the sources use std::source_location, which clang 14
# cannot compile with Debian 12's libstdc++).
velmora_clang_packages=(clang-16 libclang-rt-16-dev llvm-16)

velmora_install_clang_deps() {
  velmora_install_deps "${velmora_clang_packages[@]}"
}

# Installs the packages named (every package of the build and the tests when none is named).
velmora_install_deps() {
  local wanted=("$@")
  [ ${#wanted[@]} -eq 0 ] && wanted=("${velmora_packages[@]}")
  local missing=()
  local p
  for p in "${wanted[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The jobs every build, test run and fuzz run takes at once: VELMORA_JOBS, else the cores.
velmora_jobs() {
  if [ -n "${VELMORA_JOBS:-}" ]; then
    echo "$VELMORA_JOBS"
  else
    nproc 2>/dev/null || echo 4
  fi
}
