#!/bin/sh
# Shows trelm's screens as the README has them: the program runs in tmux panes over a small home
# directory, and each pane's text replaces the block between its markers in README.md: the first
# screen (80x25), and the bottom of the screen with the pointer on a long name on an 80x26
# terminal and on an 80x25 one with TRELM_HOSTNAMES=1. The home directory is shown as /home/me.
# With --check the README is left alone and the script fails when a block is not what the
# program shows (the free space of the disk aside).
# Usage: scripts/capture-screen.sh [--check] [binary]   (default: build/trelm)
set -eu
cd "$(dirname "$0")/.."
check=no
if [ "${1:-}" = "--check" ]; then
    check=yes
    shift
fi
binary=${1:-build/trelm}
[ -x "$binary" ] || make build
binary=$(cd "$(dirname "$binary")" && pwd)/$(basename "$binary")

work=$(mktemp -d)
tmux="tmux -S $work/tmux -f /dev/null"
trap '$tmux kill-server 2>/dev/null || true; rm -rf "$work"' EXIT INT TERM

home="$work/home"
mkdir -p "$home/Documents" "$home/Music" "$home/Pictures" "$home/projects" "$home/bin"
printf 'export EDITOR=vi\n' > "$home/.profile"
printf 'milk\nbread\n' > "$home/todo.txt"
head -c 5000 /dev/zero > "$home/notes.txt"
head -c 23000 /dev/zero > "$home/My Report.txt"
head -c 180000 /dev/zero > "$home/holiday-1989.jpg"
head -c 1200 /dev/zero > "$home/backup.sh"
find "$home" -exec touch -h -d '1989-05-03 14:30' {} +

# capture NAME COLUMNSxROWS SETTINGS LAST_ROWS WANTED [KEY...]: runs trelm with the settings,
# presses the keys, waits until the pane holds WANTED and keeps its last LAST_ROWS rows (0: all).
capture() {
    name=$1 columns=${2%x*} rows=${2#*x} settings=$3 last=$4 wanted=$5
    shift 5
    $tmux new-session -d -x "$columns" -y "$rows" -s "$name" -c "$home" \
        "env LANG=C.UTF-8 $settings TRELM_DRIVES='C=$home,label=HOME' '$binary'; sleep 600"
    wait_for "$name" 'Quit$'
    [ $# -eq 0 ] || $tmux send-keys -t "$name" "$@"
    wait_for "$name" "$wanted"
    $tmux capture-pane -p -t "$name" | sed "s|$home|/home/me|g" > "$work/all.txt"
    if [ "$last" -eq 0 ]; then cp "$work/all.txt" "$work/$name.txt"; else
        tail -n "$last" "$work/all.txt" > "$work/$name.txt"; fi
    $tmux send-keys -t "$name" q
}

wait_for() {
    tries=0
    until $tmux capture-pane -p -t "$1" | grep -q "$2"; do
        tries=$((tries + 1))
        [ "$tries" -lt 100 ] || { echo "capture-screen: trelm did not show '$2'" >&2; exit 1; }
        sleep 0.1
    done
}

to_holiday="Down Down Down Down Down Down"
capture first-screen 80x25 "" 0 'Quit$'
# shellcheck disable=SC2086
capture host-names-below 80x26 "" 4 'holiday-1989.jpg' $to_holiday
# shellcheck disable=SC2086
capture host-names-on-row-23 80x25 TRELM_HOSTNAMES=1 3 'holiday-1989.jpg' $to_holiday
blocks="first-screen host-names-below host-names-on-row-23"

# The lines of README.md between the markers of a block, without the fence.
readme_block() {
    marker=$(echo "$1" | tr '-' ' ')
    awk -v start="<!-- $marker -->" -v end="<!-- /$marker -->" '
        $0 == end { inside = 0 } inside && !/^```$/ { print } $0 == start { inside = 1 }' README.md
}

if [ "$check" = yes ]; then
    mask='s/disk left: *[0-9]*M/disk left:#M/'
    status=0
    for block in $blocks; do
        readme_block "$block" | sed "$mask" > "$work/readme.txt"
        sed "$mask" "$work/$block.txt" > "$work/shown.txt"
        if ! diff -u "$work/readme.txt" "$work/shown.txt"; then
            echo "capture-screen: README.md's $block block is not what trelm shows;" \
                "run scripts/capture-screen.sh" >&2
            status=1
        fi
    done
    exit $status
fi

for block in $blocks; do
    marker=$(echo "$block" | tr '-' ' ')
    awk -v screen="$work/$block.txt" -v start="<!-- $marker -->" -v end="<!-- /$marker -->" '
        $0 == start { print; print "```"; while ((getline line < screen) > 0) print line; print "```"; skip = 1; next }
        $0 == end { skip = 0 }
        !skip { print }
    ' README.md > "$work/README.md"
    cat "$work/README.md" > README.md
done
cat "$work/first-screen.txt"
