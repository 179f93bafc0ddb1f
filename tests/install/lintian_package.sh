#!/usr/bin/env bash
# Checks the Debian packages that build_package.sh left in <folder> with lintian: an
# error fails, warnings are shown.
#
#   lintian_package.sh <folder>
set -euo pipefail
folder=$1

if ! command -v lintian >/dev/null; then
    echo "lintian_package.sh: lintian is missing; install the packages of scripts/setup" >&2
    exit 1
fi
packages=("$folder"/corvane_*_amd64.deb "$folder"/corvane-dev_*_all.deb)
for package in "${packages[@]}"; do
    [ -f "$package" ] || { echo "lintian_package.sh: $package is missing" >&2; exit 1; }
done
lintian --fail-on error --tag-display-limit 0 --display-level '>=warning' "${packages[@]}"
echo "lintian_package.sh: no error in ${packages[*]##*/}"
