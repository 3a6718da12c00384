#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# check_release.sh SOURCE_DIR VERSION
# The project's version is the one the packaging's changelog releases (its newest entry,
# without the Debian revision) and the one the manual pages name.
set -uo pipefail
source=$1 version=$2
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

changelog=$source/debian/changelog
packaged=$(sed -n '1s/^vantoro (\([^)]*\)) .*/\1/p' "$changelog")
[ -n "$packaged" ] || fail "the first line of debian/changelog names no version of vantoro: $(head -1 "$changelog")"
[ "${packaged%-*}" = "$version" ] || fail "debian/changelog releases $packaged, the project is $version"
for page in vantoro vantoro-calc; do
  th=$(sed -n '/^\.TH /{p;q}' "$source/man/$page.1")
  grep -qF "\"$page $version\"" <<<"$th" || fail "man/$page.1 names another version: $th"
done
[ "$failures" -eq 0 ] && echo "version $version: debian/changelog ($packaged) and the manual pages agree"
exit $((failures > 0))
