#!/usr/bin/env bash
# scripts/setup.sh on stand-ins of the machine it looks at: the account, the
# installed packages, the locales there and sudo, each a program of the
# test's own on PATH that notes what it was asked. Setup stops for what the
# tests need only (a package, the comma-decimal locale) and says what is
# missing; an ordinary user on a machine with all of that gets through
# without root or sudo. Nothing of the machine's own is changed.
set -euo pipefail
source_dir=${1:?the checkout}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# A stand-in that answers as told; one that acts on the machine notes its
# words in $work/asked.
stand_in() {  # name, script
  printf '#!/bin/bash\n%s\n' "$2" >"$work/bin/$1"
  chmod +x "$work/bin/$1"
}
acting_stand_in() {  # name, script
  stand_in "$1" "echo \"$1 \$*\" >>\"$work/asked\"; $2"
}

# One machine: $1 the user's number, $2 the locales there, $3 the packages
# missing (words), $4 sudo: none, or refuses (asks for a password it is not given).
machine() {
  rm -rf "${work:?}/bin" "${work:?}/asked"
  mkdir -p "$work/bin"
  : >"$work/asked"
  stand_in id "[ \"\$1\" = -u ] && echo $1"
  # The named locales, then as many others as a machine with every locale
  # lists, a line at a time: more than a pipe holds, so a reader that stops
  # at its first match leaves the lister writing into a closed pipe.
  stand_in locale "[ \"\$1\" = -a ] && { printf 'C\\nC.utf8\\nPOSIX\\n%s\\n' $2; for i in {1..6000}; do echo \"xx_\$i.utf8\"; done; }"
  stand_in dpkg-query "for p in $3; do [ \"\${!#}\" != \"\$p\" ] || exit 1; done; printf 'install ok installed'"
  acting_stand_in apt-get "exit 0"
  acting_stand_in locale-gen "exit 0"
  acting_stand_in tee "cat >/dev/null"
  [ "$4" != refuses ] || acting_stand_in sudo "[ \"\$1\" != -n ] || { echo 'sudo: a password is required' >&2; exit 1; }; exec \"\$@\""
  for tool in grep env cat; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done
}

# Runs setup on the machine: $1 the case, $2 the exit wanted, $3 words its
# output must hold, $4 a pattern of what it may not ask for ("" for none).
expect() {
  local case=$1 want=$2 words=$3 forbidden=$4 status=0
  PATH=$work/bin /bin/bash "$source_dir/scripts/setup.sh" >"$work/said" 2>&1 || status=$?
  if [ "$status" -ne "$want" ] || { [ -n "$words" ] && ! grep -qF -- "$words" "$work/said"; } ||
     { [ -n "$forbidden" ] && grep -qE -- "$forbidden" "$work/asked"; }; then
    echo "FAILED: $case: setup ended with $status (wanted $want), saying:"
    sed 's/^/    /' "$work/said"
    echo "  and asking:"
    sed 's/^/    /' "$work/asked"
    failures=$((failures + 1))
  else
    echo "ok: $case"
  fi
}

all="de_DE.utf8 fr_FR.utf8"
machine 1000 "de_DE.utf8" "" none
expect "an ordinary user without sudo, every package and the German locale there, the French one not" \
  0 "fr_FR.UTF-8 was not made" "^(apt-get|locale-gen|tee|sudo)"
machine 1000 "$all" "" none
expect "an ordinary user without sudo on a machine set up" 0 "" "^(apt-get|locale-gen|tee|sudo)"
machine 1000 "de_DE.utf8" "" refuses
expect "an ordinary user whose sudo asks for a password, the French locale not there" \
  0 "fr_FR.UTF-8 was not made" "^(apt-get|locale-gen|sudo [^-])"
machine 1000 "$all" "xdotool potrace" none
expect "an ordinary user without sudo, two packages missing" 1 "xdotool potrace" "^(apt-get|sudo)"
machine 1000 "fr_FR.utf8" "" none
expect "an ordinary user without sudo, the German locale not there" 1 "de_DE.UTF-8 is missing" "^(locale-gen|tee|sudo)"
machine 0 "fr_FR.utf8" "potrace" none
expect "root, a package and the German locale missing" 0 "" ""
if ! grep -q "^apt-get install .*potrace" "$work/asked" || ! grep -q "^locale-gen" "$work/asked"; then
  echo "FAILED: root: the package or the locale was not made:"
  sed 's/^/    /' "$work/asked"
  failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
