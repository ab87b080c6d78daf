#!/usr/bin/env bash
# Whole-process start-up of build/sonabel to its first shown window, on a private X server:
# the median of several runs, and the resident memory once the window is up.
set -euo pipefail
build=${1:-build}
prog=$(realpath "$build/sonabel")
runs=${STARTUP_RUNS:-9}

# Xvfb picks a free display itself and writes its number once it accepts clients.
numberFile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numberFile" >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null || true; rm -f "$numberFile"' EXIT
for _ in $(seq 100); do [ -s "$numberFile" ] && break; sleep 0.05; done
[ -s "$numberFile" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -1 "$numberFile")"

# Every start after the first finds GStreamer's plugin registry in the cache; the very first
# start builds it. The runs share one cache folder and a fresh home otherwise; the first run,
# which builds the cache, is reported on its own.
cache=$(mktemp -d)
times=()
rss=0
first=""
for i in $(seq 0 "$runs"); do
  home=$(mktemp -d)
  start=$(date +%s%N)
  HOME=$home XDG_CACHE_HOME=$cache XDG_CONFIG_HOME=$home/.config XDG_DATA_HOME=$home/.local/share \
    DBUS_SESSION_BUS_ADDRESS=disabled: "$prog" >/dev/null 2>"$home.err" &
  pid=$!
  # xdotool's own --sync waits in half-second steps; poll finely instead.
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do
    kill -0 "$pid" 2>/dev/null || { echo "sonabel exited before showing its window:" >&2; cat "$home.err" >&2; exit 1; }
    sleep 0.005
  done
  end=$(date +%s%N)
  ms=$(( (end - start) / 1000000 ))
  if [ "$i" -eq 0 ]; then first=$ms; else times+=("$ms"); fi
  sleep 0.3
  rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  rm -rf "$home"
done
rm -rf "$cache"
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
echo "start-up to first shown window: median ${median} ms over ${runs} runs (all: ${times[*]})"
echo "first start with an empty cache folder: ${first} ms"
echo "resident memory after start: $((rss / 1024)).$(( (rss % 1024) * 10 / 1024 )) MB"
