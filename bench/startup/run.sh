#!/usr/bin/env bash
# The window's start-up and memory, one run each on the release build: how long after launch
# the first frame is shown, and the peak resident memory of a window run and of a headless run
# of $LEXORA_RUN_SECONDS (default 5). Without a display it runs under Xvfb (xvfb-run).
# $LEXORA_BUILD_DIR picks the release build, $LEXORA_WINDOW the window's size (WxH, the game's
# own by default); its network services point at closed loopback ports, so nothing leaves the
# machine.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${LEXORA_BUILD_DIR:-$root/build/release}"
seconds="${LEXORA_RUN_SECONDS:-5}"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target lexora >/dev/null
game="${LEXORA_GAME:-$build/app/lexora}"

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
export LEXORA_DATA_DIR="$data" LEXORA_NTP_SERVER=127.0.0.1 LEXORA_NTP_PORT=9 \
  LEXORA_IP_INFO_URL=http://127.0.0.1:9/ LEXORA_CONNECTIVITY_URL=http://127.0.0.1:9/
size=()
if [ -n "${LEXORA_WINDOW:-}" ]; then size=(--window "$LEXORA_WINDOW"); fi
x=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then x=(xvfb-run -a -s "-screen 0 1280x1024x24"); fi

"${x[@]}" bash -c 'LEXORA_LAUNCH_NS=$(date +%s%N) exec "$0" --seconds 1 "$@"' "$game" "${size[@]}" 2>&1 | grep "first frame" || true
window_kb=$("${x[@]}" /usr/bin/time -f %M "$game" --seconds "$seconds" "${size[@]}" 2>&1 >/dev/null | tail -1)
headless_kb=$(/usr/bin/time -f %M "$game" --headless --seconds "$seconds" 2>&1 >/dev/null | tail -1)
echo "peak RSS, ${seconds} s window run: $((window_kb / 1024)) MB"
echo "peak RSS, ${seconds} s headless run: $((headless_kb / 1024)) MB"
