#!/bin/sh
# Shows trelm's first screen as the README has it: the program runs in an 80x25 tmux pane over a
# small home directory, and the pane's text replaces the block between the "first screen"
# markers in README.md. With --check the README is left alone and the script fails when its
# block is not what the program shows (the free space of the disk aside).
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

$tmux new-session -d -x 80 -y 25 -s readme -c "$home" \
    "env LANG=C.UTF-8 TRELM_DRIVES='C=$home,label=HOME' '$binary'; sleep 600"
tries=0
until $tmux capture-pane -p -t readme | grep -q 'Quit$'; do
    tries=$((tries + 1))
    [ "$tries" -lt 100 ] || { echo "capture-screen: trelm did not show its screen" >&2; exit 1; }
    sleep 0.1
done
$tmux capture-pane -p -t readme > "$work/screen.txt"
$tmux send-keys -t readme q

if [ "$check" = yes ]; then
    mask='s/disk left: *[0-9]*M/disk left:#M/'
    awk '/^<!-- \/first screen -->$/ { inside = 0 } inside && !/^```$/ { print }
         /^<!-- first screen -->$/ { inside = 1 }' README.md | sed "$mask" > "$work/readme.txt"
    sed "$mask" "$work/screen.txt" > "$work/shown.txt"
    if ! diff -u "$work/readme.txt" "$work/shown.txt"; then
        echo "capture-screen: README.md's first screen is not what trelm shows;" \
            "run scripts/capture-screen.sh" >&2
        exit 1
    fi
    exit 0
fi

awk -v screen="$work/screen.txt" '
    /^<!-- first screen -->$/ { print; print "```"; while ((getline line < screen) > 0) print line; print "```"; skip = 1; next }
    /^<!-- \/first screen -->$/ { skip = 0 }
    !skip { print }
' README.md > "$work/README.md"
cat "$work/README.md" > README.md
cat "$work/screen.txt"
