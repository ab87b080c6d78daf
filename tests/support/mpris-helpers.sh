# Shell helpers of the tests that drive a running sonabel over its media-player interface on
# the session bus of DBUS_SESSION_BUS_ADDRESS. Sourced; every reply is read whole.

fail() { echo "FAIL: $*" >&2; exit 1; }

# Waits up to 60 s for a command to succeed (the machine may be loaded).
wait_for() {
  for _ in $(seq 600); do "$@" && return 0; sleep 0.1; done
  return 1
}

# METHOD ARGS...: a call to the running program's media-player interface.
mpris() {
  dbus-send --session --print-reply --dest=org.mpris.MediaPlayer2.sonabel /org/mpris/MediaPlayer2 "$@"
}

# Whether the player's PlaybackStatus is $1 ("Playing", "Paused", "Stopped").
status_is() {
  local reply
  reply=$(mpris org.freedesktop.DBus.Properties.Get string:org.mpris.MediaPlayer2.Player \
    string:PlaybackStatus 2>/dev/null) || return 1
  [[ "$reply" == *"\"$1\""* ]]
}

# Whether a sonabel holds its name on the bus.
on_bus() {
  local reply
  reply=$(dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
    org.freedesktop.DBus.NameHasOwner string:org.mpris.MediaPlayer2.sonabel 2>/dev/null) || return 1
  [[ "$reply" == *"boolean true"* ]]
}

# Runs PROGRAM (with the environment as set), plays FILE through the interface, stops it and
# quits it; fails unless the program ends with 0. Its output goes to LOG.
# Usage: play_and_quit PROGRAM FILE LOG [CHECK]: CHECK, when given, runs once it plays.
play_and_quit() {
  local program=$1 file=$2 log=$3 check=${4:-}
  "$program" > "$log" 2>&1 &
  local pid=$!
  wait_for on_bus || { cat "$log"; fail "$program did not come up on the bus"; }
  mpris org.mpris.MediaPlayer2.Player.OpenUri "string:file://$file" > /dev/null
  wait_for status_is Playing || { cat "$log"; fail "$program does not play $file"; }
  if [ -n "$check" ]; then "$check" || { cat "$log"; fail "$check"; }; fi
  mpris org.mpris.MediaPlayer2.Player.Stop > /dev/null
  wait_for status_is Stopped || fail "$program does not stop"
  mpris org.mpris.MediaPlayer2.Quit > /dev/null
  local rc=0
  wait "$pid" || rc=$?
  [ "$rc" -eq 0 ] || { cat "$log"; fail "$program ended with $rc"; }
}

# Writes a WAV file of a few seconds' tone to $1.
write_tone() {
  gst-launch-1.0 -q audiotestsrc num-buffers=400 ! wavenc ! filesink location="$1" > /dev/null
}
