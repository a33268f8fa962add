#!/usr/bin/env bash
# Builds KORVAN and runs the benchmarks of the Windows build under Wine, on a private X
# display against the project's MariaDB server, in a database of their own
# (korvan_bench, or KORVAN_BENCH_DB: 50,000 members, dropped again at the end). Prints each figure beside
# its reference and the ratio of the two.
#   bash scripts/bench.sh          every figure
#   bash scripts/bench.sh idle     only the idle figures (the bare timer window, the login
#                                  and the main window), each twice
#   bash scripts/bench.sh skin     only the skin engine's figures (no database)
#   bash scripts/bench.sh startup  only the start-up figures and where their time goes
#                                  (a database without the members)
#   bash scripts/bench.sh png      only the PNG reader's figures (bench/png.sh: a native
#                                  build, against the system's libpng)
#   bash scripts/bench.sh requests the Wine server requests the 100-control form makes in
#                                  its first paint (its show and then the paint, each also
#                                  without the skin), a whole repaint and skin changes, step by
#                                  step and by kind of request, each after a warming round (no
#                                  database; counted from the server's request log, so the same
#                                  on a busy machine)
#   bash scripts/bench.sh startup-requests
#                                  the Wine server requests of the start-up, phase by
#                                  phase, the bare window's beside (a database without the
#                                  members; counted from the server's request log as above)
#
# Figures (each reference measured in the same run, since the machines are noisy):
#   start-up      start to the login window, against a bare Win32 window with one label,
#                 and against the login window's own windows made in plain Win32 (an
#                 application window, a timer window, the form with two edits and two
#                 status bars, its texts drawn in its paint: what the system alone charges
#                 for the windows the login window needs); then where the time goes
#                 (milliseconds since the process was created when the program's first
#                 line runs, after the application, the engine start, once the login
#                 window is made and on screen, after the other windows and after the
#                 login window's activation; the bare window's first line and shown
#                 window beside them), what comes before the first line
#                 (the libraries loaded and started, until the program's static
#                 constructors begin, then those constructors) with the sizes of both
#                 program files, the login window made, shown and painted, the engine
#                 start's slower steps,
#                 and the libraries KORVAN loads that the bare window does not, each with
#                 what it costs loaded on its own by the bare window (before its window;
#                 in brackets once its window is shown, what the library costs beyond the
#                 display driver and the theme, which a first window starts anyway), and
#                 when the bare window shows after loading them all (the display driver
#                 and the theme, which comctl32's start loads, counted once); the engine's
#                 step that takes the program's icons against its goal of 1 ms
#   idle login    CPU load while idle at the login window (the program and the
#                 wineserver), against a bare window with a 10 ms timer (goal: under 1%)
#   idle main     the same at the main window
#   fetch         select * from detail_kk (50,000 rows) through TZQuery.Open, against
#                 the mariadb command-line client fetching the same rows
#   layout        a 10,000-member list laid out into pages, against the goal of 1 s
#   page turn     turning a page in the print preview, against the goal of 50 ms
#   skin          the engine on the test skin: its load for all four scale steps from the
#                 folder and from the packed file; a large skin's (a generated stand-in of
#                 the largest real skins: 13 MB packed, 614 sections, a 4000 x 3000 master
#                 that its regions tile, twenty 1000 x 800 pictures) load with 96 PPI and
#                 each other step, and with all four, its time and the program's peak
#                 memory, and the same natively (the engine's Win32-free load, bench/skin_large.sh:
#                 each step's time, the peak of the skin's pixel total and the process's
#                 peak memory); and a skin change with a form of 100
#                 controls on the screen, against the goal of 100 ms (with the time the
#                 Wine server and the X server spent on the CPU and waiting for a core in
#                 the median round and the worst, which the program waits for); that form's first
#                 paint (skin applied, controls hooked) and its whole repaint, against the
#                 same form unskinned (goals: 1.5x and 1.2x; the first paint's ratio is the
#                 median of at least 60 pairs' ratios, the pairs taken in turns, with the
#                 range it lies in with 95% confidence), where their time goes, by step
#                 and by kind of control (combo, check box, radio, edit, the rest), how
#                 often the hooked controls asked their parent for its picture and the
#                 system for the focus window; what
#                 showing the form costs over the unskinned show (the skin applied and the
#                 controls hooked) against its goal of 6.8 ms, half the 13.6 ms it cost
#                 when the goal was set (26.1 ms against 12.5): the median difference of
#                 at least 100 pairs of shows taken in turns, with the range it lies in
#                 with 95% confidence beside, and what one Wine server request costs;
#                 1,000 sections each inheriting
#                 from the one before, parsed, against the goal of 50 ms
#   png           the engine's PNG reader against libpng on large images, each kind, into
#                 its own bitmap and into 32-bit rows (CPU time and elapsed), and on small
#                 files
set -euo pipefail
# KORVAN_BENCH_DB names another database (two benchmark runs side by side on one server).
export KORVAN_DB_NAME=${KORVAN_BENCH_DB:-korvan_bench}
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=scripts/setup.sh
source "$here/setup.sh"
korvan_traps

MEMBERS=${KORVAN_BENCH_MEMBERS:-50000}
ROUNDS=${KORVAN_BENCH_ROUNDS:-5}
ONLY=${1:-}
case "$ONLY" in
  ''|idle|skin|png|startup|requests|startup-requests) ;;
  *) die "unknown argument '$ONLY' (usage: bash scripts/bench.sh [idle|skin|png|startup|requests|startup-requests])" ;;
esac
# KORVAN_BENCH_BIN: the bench programs of another build (old and new measured in turns).
BIN=${KORVAN_BENCH_BIN:-$KORVAN_BUILD/bench/win}
results=$KORVAN_LOGS/bench-results.txt
mkdir -p "$KORVAN_LOGS"
: >"$results"

winpath() { winepath -w "$1" 2>/dev/null; }
run() {  # runs a bench program under Wine; its "name value" lines go to the results
  local out
  out=$(wine "$@" 2>>"$KORVAN_LOGS/bench.log") || die "$(basename "$1") failed (log: $KORVAN_LOGS/bench.log)"
  printf '%s\n' "$out" | tr -d '\r' | tee -a "$results"
}
skin_figures() {
  say "the skin engine on the test skin, $ROUNDS rounds each"
  run "$BIN/bench_skin.exe" "$KORVAN_BUILD/tests/skin/core/test_skin" "$KORVAN_BUILD/tests/skin/forms/skins" "$ROUNDS"
  # The large skin, written once into the build tree (never committed), each set of steps
  # in a program of its own, whose peak memory is then the load's.
  local large=$KORVAN_BUILD/bench/large-skin steps
  say "the large skin (13 MB packed), each step with 96 and all four, $ROUNDS rounds each"
  python3 "$here/../tests/skin/data/make_large_skin.py" "$large"
  for steps in 96 96,120 96,144 96,192 96,120,144,192; do
    run "$BIN/bench_skin.exe" large "$large" "$steps" "$ROUNDS"
    # The engine's Win32-free load of the same steps alone: what the manager adds shows beside it.
    run "$BIN/bench_skin_large.exe" "Z:$large/Korvan Besar.asz" "$steps" "$ROUNDS"
  done
  say "the large skin natively (the engine's Win32-free load), the same steps, $ROUNDS rounds each"
  bash "$here/../bench/skin_large.sh" "$large" "$ROUNDS" | tee -a "$results"
}
skin_table() {  # the skin figures of the results, each beside its reference
  awk '
    { v[$1] = $2; if ($1 ~ /^skin_change_step_/ && !($1 in seen)) { seen[$1] = 1; steps[++nsteps] = $1 }
      if ($1 ~ /^skin_change_worst_step_/ && !($1 in wseen)) { wseen[$1] = 1; wsteps[++nwsteps] = $1 }
      if ($1 ~ /^skin_change_hidden_step_/ && !($1 in hseen)) { hseen[$1] = 1; hsteps[++nhsteps] = $1 }
      if ($1 ~ /^skin_form_split_show_step_/ && !($1 in sseen)) { sseen[$1] = 1; ssteps[++nssteps] = $1 } }
    # Ratio, when given, stands for the value over the reference (a median of ratios of pairs).
    function row(name, value, unit, refname, ref, refunit, goal, ratio) {
      printf "  %-34s %10.1f %-3s  %-28s %10.1f %-3s  %6.2fx   %s\n", name, value, unit, refname, ref, refunit,
             (ratio != "" ? ratio : ref > 0 ? value / ref : 0), goal
    }
    END {
      row("skin load, folder, 4 steps", v["skin_load_folder_ms"], "ms", "goal of a skin change", 100, "ms", "")
      row("skin load, packed, 4 steps", v["skin_load_packed_ms"], "ms", "the folder", v["skin_load_folder_ms"], "ms", "")
      nl = split("96 96_120 96_144 96_192 96_120_144_192", large, " ")
      for (i = 1; i <= nl; i++) {
        k = "skin_large_" large[i]
        if (!((k "_ms") in v)) continue
        step = large[i]; gsub("_", " + ", step)
        row("large skin, " step, v[k "_ms"], "ms", "test skin, packed, 4 steps", v["skin_load_packed_ms"], "ms", "")
        row("  its peak memory", v[k "_peak_mb"], "MB", "the program at start", v[k "_base_mb"], "MB", "")
        n = split(large[i], ppi, "_")
        for (j = 1; j <= n; j++)
          if ((k "_step_" ppi[j] "_ms") in v) printf "    step %-3s %10.1f ms\n", ppi[j], v[k "_step_" ppi[j] "_ms"]
      }
      for (i = 1; i <= nl; i++) {
        k = "skin_large_native_" large[i]
        if (!((k "_ms") in v)) continue
        step = large[i]; gsub("_", " + ", step)
        row("large skin natively, " step, v[k "_ms"], "ms", "under Wine", v["skin_large_" large[i] "_ms"], "ms", "")
        row("  the same load under Wine", v["skin_large_core_" large[i] "_ms"], "ms", "through the manager", v["skin_large_" large[i] "_ms"], "ms", "")
        row("  its peak memory", v[k "_peak_mb"], "MB", "its pictures at the peak", v[k "_pixels_peak_mb"], "MB", "")
        n = split(large[i], ppi, "_")
        for (j = 1; j <= n; j++)
          printf "    step %-3s %10.1f ms\n", ppi[j], v[k "_step_" ppi[j] "_ms"]
      }
      if ("skin_form_first_paint_ratio" in v)
        row(sprintf("form first paint (%d hooked)", v["skin_form_hooked"]), v["skin_form_first_paint_pairs_skinned_ms"],
            "ms", "unskinned form", v["skin_form_first_paint_pairs_plain_ms"], "ms", "<= 1.5x", v["skin_form_first_paint_ratio"])
      else
        row(sprintf("form first paint (%d hooked)", v["skin_form_hooked"]), v["skin_form_first_paint_ms"], "ms",
            "unskinned form", v["skin_form_first_paint_plain_ms"], "ms", "<= 1.5x")
      row("form repaint, skinned", v["skin_form_repaint_ms"], "ms", "unskinned form", v["skin_form_repaint_plain_ms"], "ms", "<= 1.2x")
      # Bench programs older than the pairs of shows: the difference of the split medians.
      showExtra = v["skin_form_split_show_ms"] - v["skin_form_split_plain_show_ms"]
      if ("skin_form_show_extra_ms" in v) showExtra = v["skin_form_show_extra_ms"]
      row("show: skin applied, hooked, extra", showExtra, "ms",
          "goal (half of 13.6 ms)", 6.8, "ms", "<= 1x")
      row("skin change, median of 15", v["skin_change_ms"], "ms", "goal", 100, "ms", "<= 1x")
      row("skin change, worst of 15", v["skin_change_worst_ms"], "ms", "goal", 100, "ms", "<= 1x")
      row("the same, 5 hidden forms beside", v["skin_change_hidden_ms"], "ms", "goal", 100, "ms", "<= 1x")
      row("the same, worst of 15", v["skin_change_hidden_worst_ms"], "ms", "goal", 100, "ms", "<= 1x")
      row("1,000 chained sections parsed", v["skin_chain_ms"], "ms", "goal", 50, "ms", "<= 1x")
      split("first paint: provider made|_provider_ms;first paint: shown, skin applied, controls hooked|_show_ms;" \
            "first paint: the controls, frame and erase|_frame_ms;" \
            "first paint: the controls, paint|_paint_ms;first paint: the rest (form, system)|_rest_ms", parts, ";")
      printf "\n  where the form paint goes (median ms, skinned and unskinned; clocked rounds of their own):\n"
      for (i = 1; i in parts; i++) {
        split(parts[i], p, "|")
        printf "    %-48s %8.1f  %8.1f\n", p[1], v["skin_form_split" p[2]], v["skin_form_split_plain" p[2]]
      }
      split("repaint: the controls, frame and erase|_repaint_frame_ms;repaint: the controls, paint|_repaint_paint_ms;" \
            "repaint: the rest (form, system)|_repaint_rest_ms", parts, ";")
      for (i = 1; i in parts; i++) {
        split(parts[i], p, "|")
        printf "    %-48s %8.1f  %8.1f\n", p[1], v["skin_form_split" p[2]], v["skin_form_split_plain" p[2]]
      }
      if ("skin_form_show_extra_pairs" in v)
      printf "    the show'"'"'s extra in %d pairs of rounds taken in turns (median ms; the median'"'"'s 95%% range; the" \
             " shows): %.1f (%.1f to %.1f; %.1f skinned, %.1f unskinned)\n", v["skin_form_show_extra_pairs"],
             v["skin_form_show_extra_ms"], v["skin_form_show_extra_low_ms"], v["skin_form_show_extra_high_ms"],
             v["skin_form_show_extra_skinned_ms"], v["skin_form_show_extra_plain_ms"]
      if ("skin_form_first_paint_pairs" in v)
      printf "    the first paint in %d pairs of rounds taken in turns (the median of the pairs'"'"' ratios; its 95%% range; the" \
             " first paints): %.2fx (%.2fx to %.2fx; %.1f ms skinned, %.1f ms unskinned)\n", v["skin_form_first_paint_pairs"],
             v["skin_form_first_paint_ratio"], v["skin_form_first_paint_ratio_low"], v["skin_form_first_paint_ratio_high"],
             v["skin_form_first_paint_pairs_skinned_ms"], v["skin_form_first_paint_pairs_plain_ms"]
      if ("skin_server_request_us" in v)
      printf "    one Wine server request costs %.1f us (an atom looked up; rounds of 1,000, median); the hooks make one or two per" \
             " control that the unskinned show does not (bash scripts/bench.sh requests)\n", v["skin_server_request_us"]
      printf "    the skinned show by its steps (median ms of the clocked rounds, the controls'"'"' own frame, erase and" \
             " paint left out as from the show'"'"'s figure; the controls hooked by class, with their count):\n     "
      for (i = 1; i <= nssteps; i++) {
        name = substr(ssteps[i], 27); hooked = "skin_form_split_show_hooked_" substr(name, 6)
        printf " %s %.2f", name, v[ssteps[i]]
        if (name ~ /^hook_/ && hooked in v) printf " (%d)", v[hooked]
      }
      printf "\n"
      printf "    the controls by kind, first paint (frame, erase and paint; skinned, unskinned):"
      nk = split("combo check_box radio edit other", kinds, " ")
      for (i = 1; i <= nk; i++)
        printf " %s %.1f/%.1f", kinds[i], v["skin_form_split_kind_" kinds[i] "_ms"], v["skin_form_split_plain_kind_" kinds[i] "_ms"]
      printf "\n    the controls by kind, repaint:"
      for (i = 1; i <= nk; i++)
        printf " %s %.1f/%.1f", kinds[i], v["skin_form_split_repaint_kind_" kinds[i] "_ms"],
               v["skin_form_split_plain_repaint_kind_" kinds[i] "_ms"]
      printf "\n"
      printf "\n  parent pictures asked for by the %d hooked controls (median): first paint %d, repaint %d\n",
             v["skin_form_hooked"], v["skin_form_parent_questions"], v["skin_form_repaint_parent_questions"]
      printf "  focus window asked for (median): first paint %d, repaint %d\n",
             v["skin_form_focus_questions"], v["skin_form_repaint_focus_questions"]
      printf "\n  the servers in a skin change, ms on the CPU (waiting for a core), median round and the worst:\n"
      nv = split("skin_change|the form alone;skin_change_hidden|5 hidden forms beside", variants, ";")
      for (i = 1; i <= nv; i++) {
        split(variants[i], p, "|")
        printf "    %-22s Wine server %.1f (%.1f), %.1f (%.1f); X server %.1f (%.1f), %.1f (%.1f)\n", p[2],
               v[p[1] "_server_ms"], v[p[1] "_server_wait_ms"], v[p[1] "_worst_server_ms"],
               v[p[1] "_worst_server_wait_ms"], v[p[1] "_x_ms"], v[p[1] "_x_wait_ms"],
               v[p[1] "_worst_x_ms"], v[p[1] "_worst_x_wait_ms"]
      }
      printf "  parent pictures asked for in a skin change (median): %d\n", v["skin_change_parent_questions"]
      printf "  focus window asked for in a skin change (median): %d\n", v["skin_change_focus_questions"]
      printf "  skin change steps (median ms):"
      for (i = 1; i <= nsteps; i++) printf " %s %.1f", substr(steps[i], 18), v[steps[i]]
      printf "\n  the worst round'"'"'s steps (ms):"
      for (i = 1; i <= nwsteps; i++) printf " %s %.1f", substr(wsteps[i], 24), v[wsteps[i]]
      printf "\n  the steps with 5 hidden forms beside (median ms):"
      for (i = 1; i <= nhsteps; i++) printf " %s %.1f", substr(hsteps[i], 25), v[hsteps[i]]
      printf "\n  messages in a skin change (form and controls, median): paint %d, frame %d, erase %d;" \
             " windows with one of them twice %d; left for the message loop after %d\n",
             v["skin_change_paint_messages"], v["skin_change_frame_messages"], v["skin_change_erase_messages"],
             v["skin_change_windows_painted_twice"], v["skin_change_messages_after"]
      printf "  a skin change'"'"'s frame, erase and paint by kind (ms; the form itself with other):"
      for (i = 1; i <= nk; i++) printf " %s %.1f", kinds[i], v["skin_change_kind_" kinds[i] "_ms"]
      printf "\n"
    }' "$results"
}

# The wineserver of the prefix delivers the program's messages and timers and answers its
# window requests: its load counts with the program's own, and the skin change reports the
# time it and the X server spent. (Wine's device and service processes keep a load of
# their own whether the program runs or not; they do not count.)
server_pids() {
  local pid
  KORVAN_BENCH_WINE_PIDS=
  for pid in $(pgrep wineserver || true); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
      KORVAN_BENCH_WINE_PIDS+="$pid "
    fi
  done
  export KORVAN_BENCH_WINE_PIDS KORVAN_BENCH_X_PID=${_xvfb_pid:-}
}
loaded_before_first_line() {  # the libraries a program loads, in order, by Wine's loader trace
  WINEDEBUG=+loaddll wine "$@" 2>&1 >/dev/null | tr -d '\r' |
    sed -n 's/.*Loaded L"\([^"]*\)".*/\1/p' | sed 's/.*\\//' | tr 'A-Z' 'a-z' | awk '!seen[$0]++'
}
startup_figures() {
  say "start-up: bare window, the login's windows in plain Win32 and KORVAN, $ROUNDS rounds each"
  local plain=()  # older builds have no plain login
  [ ! -f "$BIN/bench_bare_login.exe" ] ||
    plain=(bare_login "Bench bare login" "\"$(winpath "$BIN/bench_bare_login.exe")\"")
  run "$BIN/bench_startup.exe" "$ROUNDS" \
    bare "Bench bare window" "\"$(winpath "$BIN/bench_bare.exe")\"" "${plain[@]}" \
    korvan "Akses KORVAN 8.20" "\"$(winpath "$BIN/bench_korvan.exe")\" $KORVAN_DB_NAME start"
  local bare ours extra
  bare=$(loaded_before_first_line "$BIN/bench_bare.exe" phases)
  ours=$(loaded_before_first_line "$BIN/bench_korvan.exe" "$KORVAN_DB_NAME" phases)
  extra=$(grep -vxF -f <(printf '%s\n' "$bare") <<<"$ours" | grep -v '^bench_' | tr '\n' ' ' || true)
  printf 'startup_extra_libraries %s\n' "$(wc -w <<<"$extra")" | tee -a "$results"
  printf 'startup_file_kb_korvan %s\nstartup_file_kb_bare %s\n' "$(( $(stat -c %s "$BIN/bench_korvan.exe") / 1024 ))" \
    "$(( $(stat -c %s "$BIN/bench_bare.exe") / 1024 ))" | tee -a "$results"
  # In turns, as the start-up itself: the machine's load changes from minute to minute.
  say "where start-up time goes, and the libraries KORVAN loads and the bare window does not," \
      "each loaded on its own by the bare window; $ROUNDS rounds each, in turns"
  local alone=()
  # shellcheck disable=SC2206  # one argument per library
  [ -z "${extra// /}" ] || alone=(-- "$BIN/bench_bare.exe" libraries $extra -- "$BIN/bench_bare.exe" libraries-shown $extra)
  phases "$BIN/bench_bare.exe" phases -- "$BIN/bench_korvan.exe" "$KORVAN_DB_NAME" phases "${alone[@]}"
}
startup_table() {  # the start-up figures of the results
  awk '
    { v[$1] = $2; if ($1 ~ /^startup_step_/ && !($1 in seen)) { seen[$1] = 1; steps[++nsteps] = $1 }
      if ($1 ~ /^startup_library_/ && $1 !~ /^startup_library_shown_/ && !($1 in lseen)) { lseen[$1] = 1; libs[++nlibs] = $1 } }
    END {
      printf "  %-34s %10.1f %-3s  %-28s %10.1f %-3s  %6.2fx   %s\n", "start to the login window", v["startup_ms_korvan"], "ms",
             "bare Win32 window", v["startup_ms_bare"], "ms",
             (v["startup_ms_bare"] > 0 ? v["startup_ms_korvan"] / v["startup_ms_bare"] : 0), "<= 1.1x"
      if ("startup_ms_bare_login" in v)
      printf "  %-34s %10.1f %-3s  %-28s %10.1f %-3s  %6.2fx   %s\n", "the same", v["startup_ms_korvan"], "ms",
             "its windows in plain Win32", v["startup_ms_bare_login"], "ms",
             (v["startup_ms_bare_login"] > 0 ? v["startup_ms_korvan"] / v["startup_ms_bare_login"] : 0), ""
      printf "  %-34s %10.1f %-3s  %-28s %10.1f %-3s  %6.2fx   %s\n", "engine step \"application icons\"",
             v["startup_step_application_icons"], "ms", "goal", 1, "ms", v["startup_step_application_icons"], "<= 1x"
      printf "\n  start-up phases, ms since the process was created (bare window beside):\n"
      printf "    first line %.1f (%.1f), application %.1f, engine %.1f, login window shown %.1f (%.1f), other windows %.1f, activated %.1f\n",
             v["startup_phase_libraries"], v["startup_phase_bare_libraries"], v["startup_phase_application"],
             v["startup_phase_engine"], v["startup_phase_login"], v["startup_phase_bare_shown"], v["startup_phase_windows"],
             v["startup_phase_activated"]
      # Both lines need bench programs that report these phases (older builds do not).
      if ("startup_phase_static" in v)
      printf "    before the first line: libraries loaded and started %.1f (%.1f), static constructors %.1f (%.1f);" \
             " program file %d KB (%d KB)\n", v["startup_phase_static"], v["startup_phase_bare_static"],
             v["startup_phase_libraries"] - v["startup_phase_static"],
             v["startup_phase_bare_libraries"] - v["startup_phase_bare_static"], v["startup_file_kb_korvan"],
             v["startup_file_kb_bare"]
      if ("startup_phase_login_made" in v)
      printf "    the login window made %.1f, shown %.1f, painted %.1f\n",
             v["startup_phase_login_made"], v["startup_phase_login_visible"], v["startup_phase_login"]
      if ("startup_cpu_login" in v)
      printf "    CPU time of the process until the login window is painted %.1f (the bare window shown %.1f)\n",
             v["startup_cpu_login"], v["startup_cpu_bare_shown"]
      printf "    engine steps of 1 ms or more:"
      for (i = 1; i <= nsteps; i++)
        if (v[steps[i]] >= 1) printf " %s %.1f", substr(steps[i], 14), v[steps[i]]
      printf "\n    libraries loaded beyond the bare window'"'"'s (%d), ms each loaded on its own (and once the window is shown):",
             v["startup_extra_libraries"]
      for (i = 1; i <= nlibs; i++) {
        shown = "startup_library_shown_" substr(libs[i], 17)
        printf " %s %.1f", substr(libs[i], 17), v[libs[i]]
        if (shown in v) printf " (%.1f)", v[shown]
      }
      printf "\n    the bare window shown after loading them all first %.1f (%.1f without)\n",
             v["startup_phase_bare_shown_after_libraries"], v["startup_phase_bare_shown"]
    }' "$results"
}

if [ "$ONLY" = png ]; then
  setup_packages
  bash "$here/../bench/png.sh"
  exit 0
fi

if [ "$ONLY" = skin ]; then
  korvan_setup bench_skin
  xvfb_start $(seq 92 140)
  wine_keep_server
  wine_window_manager off
  server_pids
  skin_figures
  echo
  say "figures"
  printf "  %-34s %14s  %-28s %14s  %7s   %s\n" "figure" "value" "reference" "" "ratio" "goal"
  skin_table
  exit 0
fi

logging_server() {  # a Wine server of our own that logs every request into the file $1
  wine_stop
  korvan_on_exit wine_stop
  wineserver -p -d1 2>"$1"  # back once it listens: the next Wine process finds it
  wine cmd /c exit </dev/null >/dev/null 2>&1 || die "Wine does not start (prefix $WINEPREFIX)"
  wine_window_manager off
}

if [ "$ONLY" = requests ]; then
  korvan_setup bench_skin
  xvfb_start $(seq 92 140)
  trace=$KORVAN_LOGS/bench-requests.log
  logging_server "$trace"
  say "the 100-control form's Wine server requests, by step"
  run "$BIN/bench_skin.exe" "$KORVAN_BUILD/tests/skin/core/test_skin" "$KORVAN_BUILD/tests/skin/forms/skins" requests
  wine_stop
  # The bench's marks are atom lookups named "korvan-bench:STEP"; the requests of the
  # thread that made them count for the step marked last.
  tr -d '\r' <"$trace" | awk '
    match($0, /^[0-9a-f]+: find_atom\(.*L"korvan-bench:[^"]*"/) {
      tid = substr($0, 1, index($0, ":") - 1)
      s = substr($0, index($0, "korvan-bench:") + 13); step = substr(s, 1, index(s, "\"") - 1)
      if (!(step in n)) order[++steps] = step
      n[step] += 0; next
    }
    tid != "" && index($0, tid ": ") == 1 && $0 !~ /\) = / && match($0, /^[0-9a-f]+: [a-z_0-9]+\(/) {
      if (step == "" || step == "idle" || step == "end") next
      name = substr($0, RSTART + length(tid) + 2, RLENGTH - length(tid) - 3)
      n[step]++; kind[step "|" name]++
    }
    END {
      printf "\n  Wine server requests of the 100-control form, by step (after a warming round):\n"
      for (i = 1; i <= steps; i++) if (order[i] != "idle" && order[i] != "end") {
        printf "    %-40s %6d  ", order[i], n[order[i]]
        m = 0; delete top
        for (k in kind) if (index(k, order[i] "|") == 1) top[++m] = sprintf("%06d %s", kind[k], substr(k, length(order[i]) + 2))
        asort(top); out = ""
        for (j = m; j > 0 && j > m - 4; j--) { split(top[j], p, " "); out = out sprintf(" %s %d", p[2], p[1] + 0) }
        print out
      }
    }'
  exit 0
fi

case "$ONLY" in
  startup) korvan_setup bench_startup bench_bare bench_bare_login bench_korvan ;;
  startup-requests) korvan_setup bench_bare bench_korvan ;;
  *) korvan_setup ;;
esac
db_start
db_provision
db_recreate
korvan_on_exit "db_client -e 'DROP DATABASE IF EXISTS \`$KORVAN_DB_NAME\`' >/dev/null 2>&1"
db_load_schema
db_load_seed

[[ "$ONLY" = startup* ]] && MEMBERS=0
say "filling $KORVAN_DB_NAME with $MEMBERS members"
[ "$MEMBERS" -eq 0 ] || db_client "$KORVAN_DB_NAME" <<SQL
SET SESSION max_recursive_iterations = $MEMBERS + 10;
INSERT INTO detail_kk(nik, nij, nama_dpn, nama_blkg, nama_gabung, tmpt_lahir, tgl_lahir, alamat, no_hp,
                      tgl_input, sts_kel, sex, sekpel, pelkat, baptis, tgl_baptis, sidi, nikah, pekerjaan,
                      email, sts_hidup, foto, username)
WITH RECURSIVE s(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM s WHERE n < $MEMBERS)
SELECT CONCAT('KK-', LPAD(n DIV 4, 6, '0')), CONCAT('NJ-', LPAD(n DIV 4, 6, '0'), '.', LPAD(n, 5, '0')),
       CONCAT('Warga', n), IF(n % 3 = 0, NULL, 'Sitompul'), CONCAT('Warga', n, ' Sitompul Ñusantara'),
       'Jakarta', DATE_ADD('1940-01-01', INTERVAL n % 25000 DAY),
       CONCAT('Jl. Selvaran No. ', n, ', Kelurahan Barisan, Jakarta Timur'), CONCAT('0812', LPAD(n, 8, '0')),
       '2020-05-17', IF(n % 4 = 1, 'Kepala Keluarga', 'Anak'), IF(n % 2 = 0, 'L', 'P'), LPAD(n % 12, 2, '0'),
       IF(n % 2 = 0, 'PKB', 'PKP'), 'Ya', IF(n % 5 = 0, NULL, '1990-06-01'), 'Ya', IF(n % 2 = 0, 'Ya', 'Tidak'),
       'Karyawan', CONCAT('warga', n, '@contoh.id'), 'Hidup',
       IF(n % 100 = 0, REPEAT(UNHEX('FFD8FFE000104A464946'), 300), NULL), 'admin'
FROM s;
-- No daily recomputation at the main-window figure's login.
INSERT INTO check_update_pelkat(tgl) VALUES (CURDATE());
SQL

mapfile -t displays < <(seq 92 140)
xvfb_start "${displays[@]}"

if [ "$ONLY" = startup-requests ]; then
  trace=$KORVAN_LOGS/bench-startup-requests.log
  logging_server "$trace"
  say "start-up's Wine server requests: the bare window and KORVAN, once to warm up, then $ROUNDS rounds each"
  for (( r = 0; r <= ROUNDS; r++ )); do
    wine "$BIN/bench_bare.exe" phases >/dev/null 2>>"$KORVAN_LOGS/bench.log"
    wine "$BIN/bench_korvan.exe" "$KORVAN_DB_NAME" phases >/dev/null 2>>"$KORVAN_LOGS/bench.log"
  done
  wine_stop
  # A process's requests are those of its first thread and of the threads its threads
  # made. The program marks each phase's end ("static" where its static constructors
  # begin, "step NAME" where an engine step begins); a phase's requests are those between
  # its mark and the one before, the marks' own lookups left out. The warming round is
  # left out; each phase's median over the rounds is shown, and the kinds of request it
  # made most in the last round.
  tr -d '\r' <"$trace" | awk -v rounds="$ROUNDS" '
    !match($0, /^[0-9a-f]+: /) { next }
    { t = substr($0, 1, RLENGTH - 2); rest = substr($0, RLENGTH + 1) }
    rest ~ /^new_thread\(\) = 0 / {
      if (match(rest, /tid=[0-9a-f]+/)) {
        c = substr(rest, RSTART + 4, RLENGTH - 4)
        if (t in proc) proc[c] = proc[t]; else delete proc[c]
      }
      next
    }
    rest ~ /\) = / { next }
    rest ~ /^init_first_thread\(/ {
      proc[t] = t; n[t] = 0; from[t] = "(process created)"; nseg[t] = 0; prog[t] = ""
      for (k in kind) if (index(k, t "|") == 1) delete kind[k]
    }
    !(t in proc) || rest !~ /^[a-z_0-9]+\(/ { next }
    {
      p = proc[t]; name = substr(rest, 1, index(rest, "(") - 1)
      if (t == p && name == "find_atom" && index(rest, "L\"korvan-bench:")) {
        s = substr(rest, index(rest, "korvan-bench:") + 13); to = substr(s, 1, index(s, "\"") - 1)
        label = from[p] ~ /^step / ? from[p] : (from[p] == "(process created)" ? "libraries loaded and started" : \
                (to == "startup_phase_libraries" || to == "startup_phase_bare_libraries" ? "static constructors" : to))
        seg[p, ++nseg[p]] = label; cnt[p, nseg[p]] = n[p]
        if (to ~ /bare/) prog[p] = "bare"; else if (to ~ /^startup_phase_/) prog[p] = "korvan"
        if (to == "startup_phase_activated" || to == "startup_phase_bare_shown") {
          r = ++runs[prog[p]]
          if (r > 1) {
            for (i = 1; i <= nseg[p]; i++) {
              key = prog[p] "|" seg[p, i]
              if (!(key in seen)) { seen[key] = 1; order[prog[p], ++norder[prog[p]]] = seg[p, i] }
              v[key, r - 1] = cnt[p, i]
              top[key] = ""
              m = 0; delete kinds
              for (k in kind) if (index(k, p "|" i "|") == 1) kinds[++m] = sprintf("%06d %s", kind[k], substr(k, length(p "|" i "|") + 1))
              asort(kinds)
              for (j = m; j > 0 && j > m - 4; j--) { split(kinds[j], q, " "); top[key] = top[key] sprintf(" %s %d", q[2], q[1] + 0) }
            }
          }
          delete proc[p]
        }
        from[p] = to; n[p] = 0; next
      }
      n[p]++; kind[p "|" (nseg[p] + 1) "|" name]++
    }
    function median(key, rr,   a, i, m) {
      m = 0; for (i = 1; i <= rr; i++) if ((key, i) in v) a[++m] = v[key, i]
      if (m == 0) return 0
      asort(a); return (m % 2) ? a[(m + 1) / 2] : (a[m / 2] + a[m / 2 + 1]) / 2
    }
    END {
      split("korvan|KORVAN to the login window and on;bare|the bare window", progs, ";")
      for (g = 1; g in progs; g++) {
        split(progs[g], pp, "|"); total = 0
        printf "\n  Wine server requests of start-up, %s (median of %d rounds; the kinds made most):\n", pp[2], runs[pp[1]] - 1
        for (i = 1; i <= norder[pp[1]]; i++) {
          key = pp[1] "|" order[pp[1], i]; m = median(key, runs[pp[1]] - 1); total += m
          printf "    %-40s %7d %s\n", order[pp[1], i], m, top[key]
        }
        printf "    %-40s %7d\n", "all", total
      }
    }'
  exit 0
fi
wine_keep_server
wine_window_manager off


median() {  # the median of the numbers on standard input
  sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
phases() {  # runs programs' phases modes (command lines split by --) in turns, ROUNDS times;
            # the median of each phase goes to the results
  local cmds=() cur='' arg out name
  for arg in "$@" --; do
    if [ "$arg" = -- ]; then
      [ -z "$cur" ] || cmds+=("$cur")
      cur=''
    else
      cur+=" $(printf '%q' "$arg")"
    fi
  done
  out=$(for (( r = 0; r < ROUNDS; r++ )); do
          for cur in "${cmds[@]}"; do eval "wine $cur" 2>>"$KORVAN_LOGS/bench.log" | tr -d '\r'; done
        done)
  for name in $(printf '%s\n' "$out" | awk '!seen[$1]++ { print $1 }'); do
    printf '%s %s\n' "$name" "$(printf '%s\n' "$out" | awk -v n="$name" '$1 == n { print $2 }' | median)"
  done | tee -a "$results"
}

if [ "$ONLY" != idle ]; then startup_figures; fi
if [ "$ONLY" = startup ]; then
  echo
  say "figures"
  startup_table
  exit 0
fi
server_pids
# The idle figures alone are measured twice, since one quiet minute can be an accident.
for (( r = 0; r < (${#ONLY} ? 2 : 1); r++ )); do
  say "idle at a bare window with a 10 ms timer"
  run "$BIN/bench_timer.exe" 2 20
  say "idle at the login window"
  run "$BIN/bench_korvan.exe" "$KORVAN_DB_NAME" login 2 20
  say "idle at the main window"
  run "$BIN/bench_korvan.exe" "$KORVAN_DB_NAME" main 2 20
done
if [ "$ONLY" = idle ]; then exit 0; fi
say "fetching every member through TZQuery.Open"
run "$BIN/bench_fetch.exe" "$KORVAN_DB_NAME" "$ROUNDS"
say "fetching every member with the mariadb client"
times=()
for (( r = 0; r < ROUNDS + 1; r++ )); do
  t0=$(date +%s%N)
  db_client --batch "$KORVAN_DB_NAME" -e 'select * from detail_kk' >/dev/null
  t1=$(date +%s%N)
  (( r == 0 )) || times+=($(( (t1 - t0) / 1000 )))  # the first round warms the server's cache
done
median_us=$(printf '%s\n' "${times[@]}" | median)
printf 'client_fetch_ms %.3f\n' "$(awk -v u="$median_us" 'BEGIN { print u / 1000 }')" | tee -a "$results"
say "report layout and preview"
run "$BIN/bench_report.exe" "$KORVAN_DB_NAME" 3
skin_figures

echo
say "figures"
awk '
  { v[$1] = $2 }
  function row(name, value, unit, refname, ref, refunit, goal) {
    printf "  %-34s %10.1f %-3s  %-28s %10.1f %-3s  %6.2fx   %s\n", name, value, unit, refname, ref, refunit,
           (ref > 0 ? value / ref : 0), goal
  }
  END {
    printf "  %-34s %14s  %-28s %14s  %7s   %s\n", "figure", "value", "reference", "", "ratio", "goal"
    timer = v["idle_cpu_timer"] + v["idle_cpu_timer_wine"]
    row("CPU idle at the login window", v["idle_cpu_login"] + v["idle_cpu_login_wine"], "%", "window, 10 ms timer", timer, "%", "< 1 %")
    row("CPU idle at the main window", v["idle_cpu_main"] + v["idle_cpu_main_wine"], "%", "window, 10 ms timer", timer, "%", "< 1 %")
    row(sprintf("select * from detail_kk (%d rows)", v["fetch_rows"]), v["fetch_ms"], "ms", "mariadb client", v["client_fetch_ms"], "ms", "<= 2x")
    row(sprintf("layout of %d rows (%d pages)", v["report_rows"], v["report_pages"]), v["report_layout_ms"], "ms", "goal", 1000, "ms", "<= 1x")
    row("page turn in the preview", v["page_turn_ms"], "ms", "goal", 50, "ms", "<= 1x")
  }' "$results"
startup_table
echo
skin_table
if [ -z "$ONLY" ]; then
  echo
  say "the PNG reader against libpng"
  bash "$here/../bench/png.sh"
fi
