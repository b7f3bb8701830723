# Sourced by scripts/setup.sh and scripts/test.sh: whether a locale is there.

# Whether the locale $1 (de_DE, say) is there in UTF-8. The list is read to
# its end before it is searched: grep -q stops at its first match, and a
# lister still writing then ends on a broken pipe, which pipefail would take
# for a missing locale.
has_locale() {
  local all
  all=$(locale -a 2>/dev/null) || true
  grep -qix "$1\.utf-\?8" <<<"$all"
}
