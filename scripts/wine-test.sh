#!/bin/sh
# The launcher of the Windows test programs (CTest runs each one through it).
# scripts/test.sh gives every test that runs at one time a display of its own: a
# private Xvfb with a Wine prefix and wineserver of its own, handed out by CTest as
# the resource "display" whose id is the display's number. Without that resource
# (a test program started by hand, or listing its tests) Wine runs as set up by the
# caller.
case "${CTEST_RESOURCE_GROUP_0_DISPLAY:-}" in
  id:*)
    n=${CTEST_RESOURCE_GROUP_0_DISPLAY#id:}
    n=${n%%,*}
    if [ -n "${KORVAN_TEST_SLOTS:-}" ]; then
      DISPLAY=:$n WINEPREFIX=$KORVAN_TEST_SLOTS/$n
      export DISPLAY WINEPREFIX
    fi
    ;;
esac
# Listing a program's tests happens once, before any test runs, and a failed
# listing loses every test of that program. Wine now and then fails to start a
# program at all (no output, exit status 1), so a listing is tried up to three
# times; a test run is not, as CTest repeats a failed test itself.
case " $* " in
  *" --gtest_list_tests "*)
    for try in 1 2 3; do
      if out=$(wine "$@"); then
        [ -n "$out" ] && { printf '%s\n' "$out"; exit 0; }
      fi
      echo "wine-test.sh: listing the tests of $1 failed (try $try)" >&2
      sleep 2
    done
    exit 1
    ;;
esac
exec wine "$@"
