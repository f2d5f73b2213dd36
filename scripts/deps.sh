#!/bin/sh
# Installs the Debian packages that building and testing need, or says how to.
# Usage: scripts/deps.sh build|test|deb|fuzz
set -eu
packages="g++ cmake make pkg-config libncurses-dev"
# A Debian package needs dpkg-shlibdeps for its library dependencies; the tests build one and
# check the manual page with groff; one test serves a directory with Samba; DOS programs run in
# DOSBox.
case "${1:-build}" in
test)
  packages="$packages clang-format libgtest-dev libgmock-dev tmux ncurses-term attr groff-base"
  packages="$packages dpkg-dev kitty-terminfo"
  packages="$packages samba smbclient"
  packages="$packages dosbox"
  ;;
deb) packages="$packages dpkg-dev" ;;
fuzz) packages="$packages clang libclang-rt-dev" ;;
esac
missing=""
for p in $packages; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" = 0 ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q && apt-get install -y -q$missing
else
  echo "trelm needs these Debian packages:$missing"
  if command -v sudo >/dev/null 2>&1; then
    echo "Run: sudo apt-get install -y$missing"
  else
    echo "Run: su -c 'apt-get install -y$missing'"
  fi
  exit 1
fi
