#!/usr/bin/env bash
# Builds KORVAN, starts its database and runs the program under Wine.
#   bash scripts/run.sh            keeps the database korvan when it exists
#   bash scripts/run.sh --new-demo drops it first and loads the demonstration data anew
# With an X display ($DISPLAY) the program runs there until you close it.
# Without one the script starts a private Xvfb, waits for the login window,
# saves a screenshot of it to build/screenshot-login.png and ends.
# The database korvan is created and filled with the seed and demonstration
# data only when it does not exist yet (or has no tables); existing data is
# kept, and only tables missing from an existing database are added.
set -euo pipefail
NEW_DEMO=0
case "${1:-}" in
  '') ;;
  --new-demo) NEW_DEMO=1 ;;
  *) printf '[korvan] ERROR: unknown argument %s (usage: bash scripts/run.sh [--new-demo])\n' "$1" >&2; exit 2 ;;
esac
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=scripts/setup.sh
source "$here/setup.sh"
korvan_traps

LOGIN_CAPTION="Akses KORVAN 8.20"
# xdotool takes a regular expression: the brackets are escaped.
MAIN_CAPTION='Sistem Informasi Manajemen Selvaran \[KORVAN\]'
EXE=$KORVAN_BUILD/app/KORVAN.exe
SHOT=$KORVAN_BUILD/screenshot-login.png
MAIN_SHOT=$KORVAN_BUILD/screenshot-main.png

# A display that does not answer would only show after the build and the database:
# say so before any of that (the check needs the X tools, so packages come first).
if [ -n "${DISPLAY:-}" ]; then
  setup_packages
  if ! display_answers "$DISPLAY"; then
    warn "the X display in DISPLAY ($DISPLAY) does not answer: is its X server running, and may this user open it?"
    warn "to run KORVAN without a display, leave DISPLAY unset: env -u DISPLAY bash scripts/run.sh"
    warn "(it then starts a private X display, logs in with the demo account and saves screenshots in build/)"
    die "nothing was built or started"
  fi
fi

# Only the program: the tests and the native build are test.sh's.
korvan_setup KORVAN
db_start
db_provision
if [ "$NEW_DEMO" = 1 ]; then
  db_recreate
fi
# db_provision has made sure the database exists: a new one has no tables.
if [ "$(db_table_count)" = 0 ]; then
  say "new database $KORVAN_DB_NAME: loading the schema, the seed and the demonstration data"
  db_load_schema
  db_load_seed
  db_load_demo
else
  say "database $KORVAN_DB_NAME exists: keeping its data, adding missing tables only"
  db_load_schema
fi

if [ ! -f "$EXE" ]; then
  die "$EXE is missing: the build made no KORVAN.exe yet (the program is not in the source tree so far)"
fi

cd "$(dirname "$EXE")"
if [ -n "${DISPLAY:-}" ]; then
  say "running KORVAN on display $DISPLAY (log in with admin / admin); close it to end"
  korvan_on_exit wine_stop
  wine_keep_server
  if x_window_manager_runs; then
    wine_window_manager on
  else
    say "no window manager on $DISPLAY: Wine places and frames the windows itself"
    wine_window_manager off
  fi
  # In the background and waited for, so that Ctrl-C ends the script (and,
  # through its clean-up, the program) at once.
  wine "$EXE" </dev/null 2>>"$KORVAN_LOGS/app.log" &
  rc=0
  wait $! || rc=$?
  say "KORVAN ended (exit code $rc; Wine's messages: $KORVAN_LOGS/app.log)"
  # A failed start-up leaves its reason as the program's last "KORVAN:" line.
  [ "$rc" = 0 ] || grep -a '^KORVAN: ' "$KORVAN_LOGS/app.log" | tail -n 1 >&2 || true
  exit "$rc"
fi

say "no \$DISPLAY: starting a private X display for a screenshot of the login window"
xvfb_start 91 92 93 94 95
korvan_on_exit wine_stop
wine_keep_server
wine_window_manager off
wine "$EXE" </dev/null >>"$KORVAN_LOGS/app.log" 2>&1 &
app=$!
# Wait for the login window, or for the program to end before showing it.
found=$KORVAN_LOGS/login-window.id
timeout 120 xdotool search --sync --onlyvisible --name "^${LOGIN_CAPTION}\$" >"$found" 2>/dev/null &
finder=$!
wait -n "$finder" "$app" || true
if kill -0 "$finder" 2>/dev/null; then
  kill "$finder" 2>/dev/null; wait "$finder" 2>/dev/null || true
  die "KORVAN.exe ended before its login window showed (log: $KORVAN_LOGS/app.log)"
fi
win=$(head -n 1 "$found")
[ -n "$win" ] || die "the window \"$LOGIN_CAPTION\" did not appear within 120 s (log: $KORVAN_LOGS/app.log)"
say "the login window is up (X window $win)"
# Wine paints after the window shows: take pictures until two in a row agree.
screenshot() {
  local prev='' cur
  for _ in $(seq 40); do
    cur=$(x_screen_sum)
    [ "$cur" = "$prev" ] && break
    prev=$cur
    sleep 0.25
  done
  x_screenshot "$1"
  say "screenshot: $1"
}
screenshot "$SHOT"

# Log in with the demonstration account, as a user would.
say "logging in as admin"
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool type --delay 20 "admin"
xdotool key Tab
xdotool type --delay 20 "admin"
xdotool key Return
# The first login of a day asks to confirm the daily recomputation first.
main=
for _ in $(seq 120); do
  main=$(xdotool search --onlyvisible --name "^${MAIN_CAPTION}" 2>/dev/null | head -n 1 || true)
  [ -n "$main" ] && break
  info=$(xdotool search --onlyvisible --name "^Information\$" 2>/dev/null | head -n 1 || true)
  if [ -n "$info" ]; then
    xdotool windowfocus --sync "$info" 2>/dev/null || true
    xdotool key Return
  fi
  kill -0 "$app" 2>/dev/null || die "KORVAN.exe ended during the login (log: $KORVAN_LOGS/app.log)"
  sleep 0.5
done
[ -n "$main" ] || die "the main window did not appear after logging in as admin (log: $KORVAN_LOGS/app.log)"
say "logged in: the main window is up (X window $main)"
# The dashboard fills its charts from timers (the bars after 1 s, the pie after 3 s),
# and its clock changes every second: give the charts their time, then settle.
sleep 3.5
screenshot "$MAIN_SHOT"

# Leave as a user would: closing the main window logs out, closing the login window ends
# the program. The account is then free again (not marked as logged in).
say "logging out and closing KORVAN"
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key alt+F4
korvan_wait_for 30 sh -c "! xdotool search --onlyvisible --name '^${MAIN_CAPTION}' >/dev/null 2>&1" ||
  die "the main window did not close on Alt+F4 (log: $KORVAN_LOGS/app.log)"
xdotool windowfocus --sync "$win" 2>/dev/null || true
xdotool key alt+F4
korvan_wait_for 30 _gone "$app" || die "KORVAN did not end when its login window was closed with Alt+F4"
_await_end "$app" 1
state=$(db_client -N -e "SELECT COALESCE(active,'') FROM \`user\` WHERE username='admin'" "$KORVAN_DB_NAME" 2>/dev/null || true)
[ "$state" = T ] || die "KORVAN ended but left the admin account marked '$state' (T: logged out)"
say "KORVAN ended; the admin account is free again (mark T)"
