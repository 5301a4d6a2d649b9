#!/bin/sh
# Runs a test with a per-user folder of its own (XDG_CONFIG_HOME, where the registry and the data
# folder live), so that no test reads or writes the user's, nor one that another test left; a
# test may still point it elsewhere itself. A test on the display (LX_OWN_DISPLAY, or a run at
# another UI scale) also gets an X server of its own, so tests that drive the pointer and keyboard
# can run side by side instead of taking turns on one shared display. The server picks its own
# free number (-displayfd).
dir=$(mktemp -d) || exit 1
mkdir "$dir/config" || exit 1
XDG_CONFIG_HOME="$dir/config"
export XDG_CONFIG_HOME
server=
if [ -n "${LX_OWN_DISPLAY}${LX_UI_SCALED}" ] && command -v Xvfb >/dev/null 2>&1 &&
   [ -n "${DISPLAY}${LX_REQUIRE_DISPLAY}" ]; then
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
  server=$!
  while [ ! -s "$dir/display" ]; do
    if ! kill -0 "$server" 2>/dev/null; then cat "$dir/log" >&2; rm -rf "$dir"; exit 1; fi
    sleep 0.05
  done
  DISPLAY=":$(head -n1 "$dir/display")"
  export DISPLAY
  unset XAUTHORITY
fi
"$@"
status=$?
if [ -n "$server" ]; then
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
fi
rm -rf "$dir"
exit "$status"
