# Shared by ./play, ./check and .ci/run: the Debian packages the project builds
# with, and the configure-and-build step. Sourced, not run.

WILDSCOPE_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The build tree ./play and ./check use; override to keep several apart.
WILDSCOPE_BUILD_DIR="${WILDSCOPE_BUILD_DIR:-$WILDSCOPE_ROOT/build}"
JOBS="$(nproc)"

# Everything the build, the tests and the benchmarks need, in one place.
WILDSCOPE_PACKAGES=(
    build-essential cmake pkg-config
    libglm-dev libsdl2-dev libbullet-dev libopenal-dev
    libfreetype-dev fonts-dejavu-core libpng-dev
    # OpenGL in software (llvmpipe) for the offscreen renderer of screenshots and tests.
    libgl1-mesa-dri libegl-mesa0
    libgtest-dev libgmock-dev libbenchmark-dev
    # clang and its runtimes for CI's sanitizer tree and the libFuzzer targets.
    clang libclang-rt-dev
)

# Installs the missing packages when run as root; otherwise prints the line that
# would and stops, so nothing half-builds against a missing library.
ensure_packages() {
    if ! command -v dpkg-query >/dev/null; then
        echo "wildscope: dpkg-query not found; this build expects Debian or a derivative" >&2
        exit 1
    fi
    local missing=() package
    for package in "${WILDSCOPE_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$package")
        fi
    done
    ((${#missing[@]} == 0)) && return 0

    if ((EUID == 0)); then
        echo "wildscope: installing ${missing[*]}" >&2
        export DEBIAN_FRONTEND=noninteractive
        apt-get update
        apt-get install -y --no-install-recommends "${missing[@]}"
    else
        echo "wildscope: missing Debian packages; install them with:" >&2
        echo "  sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
        exit 1
    fi
}

# build_tree DIR [CMAKE_OPTION...]: configures DIR when it has no cache yet or when
# options are given, then builds it incrementally on every core. Build output goes
# to stderr so that a script's `print` and `dump` lines alone reach stdout.
build_tree() {
    local dir="$1"
    shift
    if [[ ! -f "$dir/CMakeCache.txt" || $# -gt 0 ]]; then
        cmake -S "$WILDSCOPE_ROOT" -B "$dir" "$@" >&2
    fi
    cmake --build "$dir" -j "$JOBS" >&2
}

# run_tests DIR [CTEST_OPTION...]: every test of the tree; ctest prints the summary
# and fails when a test does.
run_tests() {
    local dir="$1"
    shift
    ctest --test-dir "$dir" --output-on-failure -j "$JOBS" "$@"
}
