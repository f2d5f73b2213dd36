#!/bin/sh
# The Debian package, made from a configured build: dpkg installs it into a scratch root whose
# package database starts as a copy of this system's, so the declared dependencies must be met
# by what is installed, and must name the shared C, curses and terminal libraries; trelm
# --version runs from there; then dpkg removes it again.
# Usage: deb_install_test.sh BUILD_DIRECTORY VERSION
set -eu
build=$1
version=$2
if [ "$(id -u)" != 0 ]; then
    echo "skipped: dpkg installs a package only as root"
    exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
    echo "$1"
    [ -f "$scratch/log" ] && cat "$scratch/log"
    exit 1
}

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/log" 2>&1 ||
    fail "cpack could not make the package"
deb=$(ls "$scratch"/out/trelm_"$version"_*.deb) || fail "no trelm_${version}_*.deb made"
# The C library, curses and its terminal library are shared, so their security fixes reach
# the program: each is a dependency.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libncursesw6 libtinfo6; do
    case ", $depends," in
    *", $library "* | *", $library,"*) ;;
    *) fail "the package does not declare $library: '$depends'" ;;
    esac
done

root="$scratch/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
cp /var/lib/dpkg/status "$root/var/lib/dpkg/status"
dpkg --root="$root" --log=/dev/null -i "$deb" >"$scratch/log" 2>&1 || fail "dpkg -i failed"
[ -f "$root/usr/share/man/man1/trelm.1" ] || fail "the manual page is not installed"
shown=$("$root/usr/bin/trelm" --version) || fail "the installed trelm --version failed"
[ "$shown" = "trelm $version" ] || fail "the installed trelm --version said '$shown'"

dpkg --root="$root" --log=/dev/null -r trelm >"$scratch/log" 2>&1 || fail "dpkg -r failed"
[ ! -e "$root/usr/bin/trelm" ] || fail "dpkg -r left the program behind"
echo "installed, ran and removed $(basename "$deb") (Depends: $depends)"
