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
exec wine "$@"
