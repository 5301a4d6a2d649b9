#!/bin/sh
# Runs a test; a test on the display (LX_OWN_DISPLAY, or a run at another UI scale) gets an X
# server of its own, so tests that drive the pointer and keyboard can run side by side instead of
# taking turns on one shared display. The server picks its own free number (-displayfd).
if [ -z "${LX_OWN_DISPLAY}${LX_UI_SCALED}" ] || ! command -v Xvfb >/dev/null 2>&1 ||
   [ -z "${DISPLAY}${LX_REQUIRE_DISPLAY}" ]; then
  exec "$@"
fi
dir=$(mktemp -d) || exit 1
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
server=$!
while [ ! -s "$dir/display" ]; do
  if ! kill -0 "$server" 2>/dev/null; then cat "$dir/log" >&2; rm -rf "$dir"; exit 1; fi
  sleep 0.05
done
DISPLAY=":$(head -n1 "$dir/display")"
export DISPLAY
unset XAUTHORITY
"$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$dir"
exit "$status"
