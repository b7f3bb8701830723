#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the application need.
# Names are real package names (no virtual ones), so on a machine already set up
# the check finds them all and nothing needs the network or root.
# Safe to run more than once. It stops only for what the tests need: a
# missing package or the comma-decimal locale, when it cannot be had (as root,
# or through sudo); the French locale, which no test needs, it makes only
# where it can without asking.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git ccache clang libclang-rt-14-dev lld
  qt6-base-dev qt6-base-dev-tools libqt6printsupport6 qt6-svg-dev
  libgl-dev libxkbcommon-dev
  libgraphicsmagick++1-dev graphicsmagick
  zlib1g-dev libdeflate-dev libtinyxml-dev libboost-regex-dev libzip-dev libcurl4-openssl-dev
  libsane-dev sane-utils libsane1
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-utils x11-apps xdotool xclip fonts-dejavu-core gdb
  # The window check on a desktop frames its windows with a real window manager,
  # and reads the frames it made from the X server.
  openbox libxcb1-dev
  dbus-daemon at-spi2-core python3-pyatspi gir1.2-atspi-2.0
  # Printed vector pages are rendered back from PDF for comparison.
  poppler-utils
  python3-ezdxf
  # Traced outlines are checked against an independent tracer.
  potrace
  # Exported SVG is rendered and validated by independent tools in the tests.
  librsvg2-bin libxml2-utils
  # The 3D mapping and N3D rendering benchmarks' peer (cv::remap); benchmark only.
  libopencv-dev
  # Printing hands jobs to the print spooler through its library; the tests
  # start their own spooler with the README's cups-pdf queue, whose backend
  # there is their own and writes PDF files with Ghostscript.
  libcups2-dev cups cups-client printer-driver-cups-pdf ghostscript
  # The CI run's check of the machine's own spooler listens to its job events.
  cups-ipp-utils
  # Number texts are tested once more under a locale whose decimal separator
  # is a comma (scripts/test.sh).
  locales
)

# Runs a command as root: itself when it is root, else through sudo. Fails,
# running nothing, when it is neither and sudo is not there; with -n, sudo
# may not ask for a password.
as_root() {
  local quietly=()
  [ "$1" != -n ] || { quietly=(-n); shift; }
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null 2>&1; then
    sudo "${quietly[@]}" "$@"
  else
    return 127
  fi
}

can_be_root() { [ "$(id -u)" -eq 0 ] || command -v sudo >/dev/null 2>&1; }

missing=()
for p in "${packages[@]}"; do
  [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" == *"install ok installed"* ]] || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  if ! can_be_root; then
    echo "setup.sh: these packages are missing, and installing them needs root (sudo is not there):" >&2
    echo "  ${missing[*]}" >&2
    echo "as root: apt-get install ${missing[*]}" >&2
    exit 1
  fi
  as_root apt-get update
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

case ${BASH_SOURCE[0]} in */*) scripts=${BASH_SOURCE[0]%/*} ;; *) scripts=. ;; esac
# shellcheck source=scripts/locales.sh
source "$scripts/locales.sh"

# Lists the locales in /etc/locale.gen, so that a later locale-gen keeps
# them, and generates them; $1 is as_root's -n or "".
make_locales() {
  local how=$1 locale_name
  shift
  for locale_name in "$@"; do
    if ! grep -qx "$locale_name UTF-8" /etc/locale.gen 2>/dev/null; then
      # shellcheck disable=SC2086 # no word at all when sudo may ask
      echo "$locale_name UTF-8" | as_root $how tee -a /etc/locale.gen >/dev/null || return 1
    fi
  done
  # shellcheck disable=SC2086
  as_root $how locale-gen
}

# The comma-decimal locale of the test command's second run (scripts/test.sh).
if ! has_locale de_DE; then
  if ! can_be_root; then
    echo "setup.sh: the locale de_DE.UTF-8 is missing, under which the test command runs the cases of" >&2
    echo "tests/comma-locale-cases.txt once more, and making it needs root (sudo is not there): as root," >&2
    echo "add the line \"de_DE.UTF-8 UTF-8\" to /etc/locale.gen and run locale-gen" >&2
    exit 1
  fi
  make_locales "" de_DE.UTF-8
fi
# French, whose spooler and file dialogs speak otherwise: a person runs the
# suite under it too, but no test needs it.
if ! has_locale fr_FR && ! { can_be_root && make_locales -n fr_FR.UTF-8; }; then
  echo "setup.sh: the locale fr_FR.UTF-8 was not made (that needs root); no test needs it"
fi
