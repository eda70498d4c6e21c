#!/bin/sh
# Installs the Debian packages that building and testing need, when any is missing.
# Run as root (as CI is) or with sudo available; does nothing when all are present.
set -eu
need="cmake g++ make pkg-config libgtest-dev libgmock-dev libbenchmark-dev libvterm-dev groff-base man-db git clang libclang-rt-14-dev"
missing=""
for p in $need; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "installing:$missing"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq || true
# shellcheck disable=SC2086
$sudo apt-get install -y -qq --no-install-recommends $missing
