#!/usr/bin/env bash
# Whole-process start-up of build/sonabel to its first shown window, on a private X server, in
# four homes: an empty one, one whose current play list (the library root's .Play) holds
# 100,000 entries, one whose library holds 20,000 play-list folders, and one whose last folder
# (LastDir of the settings) holds 300,000 files. For each: the median time to the first shown
# window over several runs, its ratio to the empty start-up, and the resident memory (and peak)
# a few seconds after the start, when the lists have filled.
#
#   bench/startup.sh [build] [other-build]
# With a second build folder (say one of main), its program runs in turn with the first on the
# same homes, and its figures are printed beside.
set -euo pipefail
build=${1:-build}
progs=("$(realpath "$build/sonabel")")
[ -n "${2:-}" ] && progs+=("$(realpath "$2/sonabel")")
runs=${STARTUP_RUNS:-9}
settleSeconds=${STARTUP_SETTLE_SECONDS:-4}

work=$(mktemp -d)
numberFile=$work/display
xvfb=""
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display itself and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$numberFile" ] && break; sleep 0.05; done
[ -s "$numberFile" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$numberFile")"

# The homes' large parts are made once and shared by the runs (a start reads them and writes
# nothing there: the program is stopped before it could save). Files are empty: a start reads
# names, not contents.
echo "making the homes (100,000 listed files, 20,000 folders, a folder of 300,000 files)..."
python3 - "$work" <<'EOF'
import os, sys
work = sys.argv[1]
lib = lambda home: os.path.join(work, home, "share/Kestrane/Sonabel/PlayList")

# 100,000 entries over 100 folders of 1,000 files each.
music = os.path.join(work, "music")
paths = []
for d in range(100):
    folder = os.path.join(music, "Artist %03d" % d)
    os.makedirs(folder)
    for t in range(1000):
        p = os.path.join(folder, "Track %04d.mp3" % t)
        open(p, "w").close()
        paths.append(p)
os.makedirs(lib("list"))
with open(os.path.join(lib("list"), ".Play"), "w") as f:
    f.write("[Main]\nTitle=Everything\nCount=%d\n\n[Items]\n" % len(paths))
    f.writelines("%d=%s\n" % (i, p) for i, p in enumerate(paths))
    f.write("\n[Time]\n")
    f.writelines("%d=%d\n" % (i, 180000 + i % 60000) for i in range(len(paths)))
    f.write("\n[Descr]\n")
    f.writelines("%d=%s\n" % (i, os.path.basename(p)[:-4]) for i, p in enumerate(paths))

# 20,000 play-list folders: 200 first-level folders with 99 below each (200 + 19,800).
for a in range(200):
    for b in range(99):
        os.makedirs(os.path.join(lib("library"), "Artist %03d" % a, "Album %02d" % b))

# A last folder of 300,000 files.
big = os.path.join(work, "big")
os.makedirs(big)
for i in range(300000):
    open(os.path.join(big, "Track %06d.mp3" % i), "w").close()
for home in ("empty", "dir"):
    os.makedirs(os.path.join(work, home, "share"))
EOF

# One start of program $1 in home $2: prints the milliseconds to its first shown window and,
# with $3 set, the resident memory and its peak (KiB) after settleSeconds.
startOnce() {
  local prog=$1 home=$2 memory=${3:-} config
  config=$(mktemp -d -p "$work")
  if [ "$home" = dir ]; then
    mkdir -p "$config/Kestrane"
    printf '[Main]\nLastDir=%s/big/\n' "$work" >"$config/Kestrane/Sonabel.conf"
  fi
  local start end pid
  start=$(date +%s%N)
  HOME=$config XDG_CACHE_HOME=$work/cache XDG_CONFIG_HOME=$config XDG_DATA_HOME=$work/$home/share \
    DBUS_SESSION_BUS_ADDRESS=disabled: "$prog" >/dev/null 2>"$config.err" &
  pid=$!
  # xdotool's own --sync waits in half-second steps; poll finely instead.
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "sonabel exited before showing its window:" >&2; cat "$config.err" >&2; exit 1; }
    sleep 0.005
  done
  end=$(date +%s%N)
  local line="$(( (end - start) / 1000000 ))"
  if [ -n "$memory" ]; then
    sleep "$settleSeconds"
    line="$line $(awk '/VmRSS/ {r=$2} /VmHWM/ {h=$2} END {print r, h}' "/proc/$pid/status")"
  else
    sleep 0.3
  fi
  kill "$pid"; wait "$pid" 2>/dev/null || true
  rm -rf "$config" "$config.err"
  echo "$line"
}

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
mib() { echo "$(( $1 / 1024 )).$(( ($1 % 1024) * 10 / 1024 ))"; }

# The very first start builds GStreamer's plugin registry in the cache folder; it is reported on
# its own, and every later start finds the registry.
for p in "${!progs[@]}"; do
  echo "program $((p + 1)): ${progs[$p]}"
  echo "  first start with an empty cache folder: $(startOnce "${progs[$p]}" empty) ms"
done

declare -A medianOf
for home in empty list library dir; do
  declare -A times=()
  memoryLine=()
  for i in $(seq "$runs"); do
    for p in "${!progs[@]}"; do
      if [ "$i" -eq "$runs" ]; then
        read -r ms rss hwm <<<"$(startOnce "${progs[$p]}" "$home" memory)"
        memoryLine[$p]="resident $(mib "$rss") MiB, peak $(mib "$hwm") MiB ${settleSeconds} s after the start"
      else
        ms=$(startOnce "${progs[$p]}" "$home")
      fi
      times[$p]="${times[$p]:-} $ms"
    done
  done
  case $home in
    empty) what="empty home" ;;
    list) what="current list of 100,000 entries" ;;
    library) what="library of 20,000 folders" ;;
    dir) what="last folder of 300,000 files" ;;
  esac
  echo "$what:"
  for p in "${!progs[@]}"; do
    # shellcheck disable=SC2086
    m=$(median ${times[$p]})
    medianOf[$home,$p]=$m
    ratio=$(awk -v a="$m" -v b="${medianOf[empty,$p]}" 'BEGIN {printf "%.2f", a / b}')
    echo "  program $((p + 1)): first shown window after ${m} ms median over ${runs} runs (${ratio}x the empty start; all:${times[$p]}); ${memoryLine[$p]}"
  done
  unset times
done
