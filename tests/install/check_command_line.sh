#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# vantoro's command line: --help and --version print and exit 0 without a display (1 when
# they cannot be written); any other option or argument is refused with status 2 before a
# window opens; without a display the program says so and exits with status 3.
#   check_command_line.sh VANTORO VERSION
set -uo pipefail
vantoro=$1 version=$2
fail() { echo "FAIL: $*"; exit 1; }
unset DISPLAY WAYLAND_DISPLAY
export QT_QPA_PLATFORM=offscreen

for arg in --version -v; do
  out=$(env -u QT_QPA_PLATFORM "$vantoro" "$arg") || fail "$arg exited $?"
  [ "$out" = "vantoro $version" ] || fail "$arg printed '$out'"
done
for arg in --help -h; do
  out=$(env -u QT_QPA_PLATFORM "$vantoro" "$arg") || fail "$arg exited $?"
  grep -q -- '--version' <<<"$out" || fail "$arg does not list --version: $out"
done
for args in "--foo" "-m" "extra" "--version-x"; do
  # shellcheck disable=SC2086
  err=$(timeout 10 "$vantoro" $args 2>&1 >/dev/null)
  status=$?
  [ "$status" -eq 2 ] || fail "'$args' exited $status, not 2"
  grep -q "vantoro --help" <<<"$err" || fail "'$args' gave no hint: $err"
done
echo "--help and --version print and exit; other options and arguments are refused"

# --help and --version that cannot be written end with status 1, as vantoro-calc's do.
for arg in --help --version; do
  timeout 10 "$vantoro" "$arg" >/dev/full 2>/dev/null
  status=$?
  [ "$status" -eq 1 ] || fail "$arg into /dev/full exited $status, not 1"
  err=$(timeout 10 "$vantoro" "$arg" 2>&1 >&-)
  status=$?
  [ "$status" -eq 1 ] || fail "$arg with standard output closed exited $status, not 1"
  grep -q "standard output is closed" <<<"$err" || fail "$arg with standard output closed said: $err"
done

# An argument's control bytes are escaped in the message, as vantoro-calc escapes them.
err=$(timeout 10 "$vantoro" $'--x\e[2J' 2>&1 >/dev/null)
[ $? -eq 2 ] || fail "an option with control bytes was not refused with status 2"
grep -q $'\e' <<<"$err" && fail "a raw escape byte reached standard error: $err"
grep -qF 'x\x1B[2J' <<<"$err" || fail "the option is not shown escaped: $err"

# No display: a plain message naming the variable tried and vantoro-calc, status 3, no abort.
# (Only where Qt's X11 plugin is installed: without it Qt tries no display at all.)
if ls /usr/lib/*/qt6/plugins/platforms/libqxcb.so >/dev/null 2>&1; then
  ulimit -c 0
  for display in "" ":59"; do
    if [ -z "$display" ]; then
      err=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 "$vantoro" 2>&1)
      status=$?
      variable="DISPLAY is not set"
    else
      err=$(env -u WAYLAND_DISPLAY DISPLAY=$display QT_QPA_PLATFORM=xcb timeout 20 "$vantoro" 2>&1)
      status=$?
      variable="\"$display\" named by DISPLAY"
    fi
    [ "$status" -eq 3 ] || fail "without a display (DISPLAY='$display') vantoro exited $status, not 3: $err"
    grep -qF "no display could be opened" <<<"$err" || fail "no plain message without a display: $err"
    grep -qF "$variable" <<<"$err" || fail "the message does not name the variable tried: $err"
    grep -qF "vantoro-calc" <<<"$err" || fail "the message does not point to vantoro-calc: $err"
    grep -q "Reinstalling" <<<"$err" && fail "Qt's own abort text was shown: $err"
  done
fi
echo "output failures give status 1, arguments are escaped, no display gives status 3"
