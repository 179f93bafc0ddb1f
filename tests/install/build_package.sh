#!/usr/bin/env bash
# Builds the Debian packages as users get them: a Release build of its own in
# <folder>/build, kept small (the program, its drivers and what they install; no tests,
# no benchmarks), then cpack, which leaves corvane_<version>_amd64.deb and
# corvane-dev_<version>_all.deb in <folder>. A build folder left by an earlier run is
# built incrementally. CMAKE_CXX_COMPILER_LAUNCHER and CMAKE_C_COMPILER_LAUNCHER in the
# environment (ccache, say) are used when set.
#
#   build_package.sh <source folder> <folder>
set -euo pipefail
source=$1
folder=$2

for tool in cpack dpkg-shlibdeps; do
    if ! command -v "$tool" >/dev/null; then
        echo "build_package.sh: $tool is missing; install the packages of scripts/setup" >&2
        exit 1
    fi
done

mkdir -p "$folder"
rm -f "$folder"/*.deb
cmake -S "$source" -B "$folder/build" -DCMAKE_BUILD_TYPE=Release \
    -DCORVANE_BUILD_TESTS=OFF -DCORVANE_BUILD_BENCHMARKS=OFF >"$folder/configure.log"
cmake --build "$folder/build" -j"$(nproc)" >"$folder/build.log" || {
    tail -n 50 "$folder/build.log" >&2
    exit 1
}
(cd "$folder/build" && cpack -B "$folder" >"$folder/cpack.log") || {
    cat "$folder/cpack.log" >&2
    exit 1
}
ls "$folder"/*.deb
