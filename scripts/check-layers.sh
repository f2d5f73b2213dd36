#!/bin/sh
# Fails when a source file includes against the layer order: startup; fileops and run side by
# side (neither uses the other); windows; screen; dos; platform. Only dos/ and main.cpp reach
# platform/, only platform/ includes POSIX and extended-attribute headers, and only
# platform/terminal/ includes curses.
set -eu
cd "$(dirname "$0")/.."

# The folders each folder may include, itself among them.
allowed() {
    case "$1" in
    startup) echo "startup fileops run windows screen dos" ;;
    fileops) echo "fileops windows screen dos" ;;
    run) echo "run windows screen dos" ;;
    windows) echo "windows screen dos" ;;
    screen) echo "screen dos" ;;
    dos) echo "dos platform" ;;
    platform) echo "platform" ;;
    main.cpp) echo "startup platform" ;;
    *) echo "" ;;
    esac
}

host_headers='unistd\.h|fcntl\.h|dirent\.h|signal\.h|spawn\.h|termios\.h|pwd\.h|grp\.h|poll\.h|iconv\.h|langinfo\.h|sys/[a-z_/]+\.h|attr/[a-z_]+\.h'
curses_headers='n?curses[a-z_]*\.h|ncursesw/[a-z_]+\.h|term\.h|termcap\.h'

check_file() {
    file=$1
    relative=${file#src/}
    folder=${relative%%/*}
    permitted=$(allowed "$folder")
    if [ -z "$permitted" ]; then
        echo "$file: the folder $folder/ has no place in the layer order"
        return
    fi
    grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" | while IFS= read -r line; do
        number=${line%%:*}
        target=$(echo "$line" | sed 's/.*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/')
        target_folder=${target%%/*}
        [ "$target_folder" = "$target" ] && continue
        case " $permitted " in
        *" $target_folder "*) ;;
        *) echo "$file:$number: includes \"$target\"; $folder may include only: $permitted" ;;
        esac
    done
    if [ "$folder" != platform ]; then
        grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($host_headers)>" "$file" |
            sed "s|^\([0-9]*\):.*<\(.*\)>.*|$file:\1: includes <\2>; only platform/ includes host headers|"
    fi
    case "$relative" in
    platform/terminal/*) ;;
    *)
        grep -nE "^[[:space:]]*#[[:space:]]*include[[:space:]]*<($curses_headers)>" "$file" |
            sed "s|^\([0-9]*\):.*<\(.*\)>.*|$file:\1: includes <\2>; only platform/terminal/ includes curses|"
        ;;
    esac
}

report=$(find src -name '*.cpp' -o -name '*.h' | sort | while IFS= read -r file; do
    check_file "$file"
done)
if [ -n "$report" ]; then
    echo "$report"
    echo "Layer order broken (startup; fileops and run side by side; windows; screen; dos; platform)."
    exit 1
fi
