#!/usr/bin/env bash
# Compiler launcher for the build: ccache with paths hashed relative to this
# checkout, so a clone in another folder hits what this one compiled.
# Precompiled headers (GCC's .gch, clang's .pch) are not byte-identical from one
# build to the next, so ccache must not hash them: beside each one we write a
# checksum of what it was made from (the command and every header it read, with
# this checkout's folder taken out), and ccache hashes that instead.
# With --warnings-fail first, a compile that prints a warning fails and its
# output is removed, so the next build compiles it again (and fails again).
set -uo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# A unit the cache does not hold is compiled at once, and its entry is made from
# the headers the compiler's dependency file lists (depend mode): otherwise
# every miss first ran the preprocessor over the unit and the precompiled
# headers' text to hash its output, 0.2 to 0.5 s a unit, a tenth of a build
# with an empty cache (the CI's). What the cache already holds is found alike.
export CCACHE_DEPEND=1
export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1 CCACHE_PCH_EXTSUM=1
export CCACHE_SLOPPINESS="pch_defines,time_macros,include_file_mtime,include_file_ctime"
# Big enough for both builds of a CI run (gcc and the sanitizers) and a few
# branches beside them: a smaller cache evicts the first build while the
# second one runs, and the next run compiles everything again.
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-12G}"
warnings_fail=0
if [ "${1:-}" = --warnings-fail ]; then
  warnings_fail=1
  shift
fi

output="" depfile=""
previous=""
for arg in "$@"; do
  case "$previous" in
    -o) output=$arg ;;
    -MF) depfile=$arg ;;
  esac
  previous=$arg
done

# clang takes its precompiled header by absolute path behind -Xclang, where
# ccache's base folder does not reach: named relative to the build folder,
# every unit that uses it compiles alike in any clone. (The header's own
# compile keeps its paths: a header made in another clone names that clone's
# files.)
case "$output" in
  *.gch | *.pch) ;;
  *)
    up=""
    rest=${PWD#"$root"}
    while [ -n "$rest" ] && [ "$rest" != / ]; do
      up="../$up"
      rest=${rest%/*}
    done
    args=()
    previous=""
    for arg in "$@"; do
      if [ "$previous" = -Xclang ] && [ "$PWD" != "${PWD#"$root"/}" ] && [ "$arg" != "${arg#"$root"/}" ]; then
        arg="$up${arg#"$root"/}"
      fi
      args+=("$arg")
      previous=$arg
    done
    set -- "${args[@]}"
    ;;
esac

if [ "$warnings_fail" -eq 1 ]; then
  messages=$(mktemp)
  ccache "$@" 2>"$messages"
  status=$?
  cat "$messages" >&2
  if [ "$status" -eq 0 ] && grep -q 'warning:' "$messages"; then
    echo "cached-compile: warnings fail this build (WARNINGS_FAIL=1): ${output:-the compile}" >&2
    [ -n "$output" ] && rm -f "$output"
    status=1
  fi
  rm -f "$messages"
else
  ccache "$@"
  status=$?
fi
[ "$status" -eq 0 ] || exit "$status"
case "$output" in
  *.gch | *.pch) ;;
  *) exit 0 ;;
esac
[ -f "$depfile" ] || { echo "cached-compile: no dependency file for $output" >&2; exit 1; }

# Header names one per line: drop the rule's target and the line continuations.
headers=$(sed -e 's/^[^:]*://' -e 's/\\$//' "$depfile" | tr -s ' \t' '\n\n' | sed '/^$/d' | sort -u)
{
  printf '%s\n' "$@" | sed "s#$root#.#g"
  while IFS= read -r header; do
    printf '%s ' "${header#"$root"/}"
    sha1sum <"$header"
  done <<<"$headers"
} | sha256sum | cut -d' ' -f1 >"$output.sum.tmp" && mv "$output.sum.tmp" "$output.sum"
