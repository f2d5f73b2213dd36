#!/bin/sh
# Fails when a source file includes against the layer order: startup; fileops and run side by
# side (neither uses the other); windows; screen; dos; platform. Only dos/ and main.cpp reach
# platform/, only platform/ includes POSIX and extended-attribute headers, and only
# platform/terminal/ includes curses. Inside platform/files/ the rooms keep an order of their own:
# the door (files, searches) above all; entries and handles side by side with the state they
# share; paths; tables; names; and the ground every room stands on (the shared words, the host
# error table, the critical-error hook).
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

# The rank of a file of platform/files/ in the order of its rooms, 1 at the top; empty when it
# has none.
room_rank() {
    case "$1" in
    files.h | files.cpp | searches.h | searches.cpp) echo 1 ;;
    entries/* | handles/* | state.h | search_list.h) echo 2 ;;
    paths/*) echo 3 ;;
    tables/*) echo 4 ;;
    names/*) echo 5 ;;
    vocabulary.h | host_errors.h | host_errors.cpp | critical.h | critical.cpp) echo 6 ;;
    *) echo "" ;;
    esac
}

rooms='door; entries and handles; paths; tables; names; ground'

check_room() {
    file=$1
    relative=${file#src/platform/files/}
    rank=$(room_rank "$relative")
    if [ -z "$rank" ]; then
        echo "$file: has no place in the order of the rooms of platform/files/ ($rooms)"
        return
    fi
    grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"platform/files/' "$file" | while IFS= read -r line; do
        number=${line%%:*}
        target=$(echo "$line" | sed 's/.*#[[:space:]]*include[[:space:]]*"platform\/files\/\([^"]*\)".*/\1/')
        target_rank=$(room_rank "$target")
        if [ -z "$target_rank" ] || [ "$target_rank" -lt "$rank" ]; then
            echo "$file:$number: includes \"platform/files/$target\" from a room above it ($rooms)"
        fi
    done
}

report=$(find src -name '*.cpp' -o -name '*.h' | sort | while IFS= read -r file; do
    check_file "$file"
done
find src/platform/files -name '*.cpp' -o -name '*.h' | sort | while IFS= read -r file; do
    check_room "$file"
done)
if [ -n "$report" ]; then
    echo "$report"
    echo "Layer order broken (startup; fileops and run side by side; windows; screen; dos; platform;"
    echo "in platform/files/: $rooms)."
    exit 1
fi
